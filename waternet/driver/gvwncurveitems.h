#pragma once
// The network's curves as graph items of the curve drawing, and back.
// Loading this library makes GvWNCurves::fromItemsByteArray (and so the
// data base reader) rebuild curves from the drawing.
#include "gvwaternetdriver_export.h"
#include "gvwncurves.h"

#include <QByteArray>
#include <QList>

class GvCadItem;

class GVWATERNETDRIVER_EXPORT GvWNCurveItems
{
public:
    // One new single-curve graph item per curve, in list order; the caller
    // owns them.
    static QList<GvCadItem*> toAbItems(const GvWNCurves& curves);
    // Replaces the curves by the single-curve graphs of an item tree, in
    // order. Other items are left out; a graph without a name is skipped
    // with a warning in the message pane and the result 1. A damaged tree
    // keeps the curves before the damage and gives -1; otherwise 0.
    static int fromItemsByteArray(GvWNCurves& curves, const QByteArray& bytes);
};
