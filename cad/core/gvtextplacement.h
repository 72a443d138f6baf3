#pragma once

#include "gvcad2d_export.h"

#include <QPointF>
#include <QString>

class QGraphicsTextItem;

// Puts text into a child text item so that it shows at `height` scene units
// whatever the font or the zoom, turned by `angle` degrees.
// vAlign: 0 text stands on the anchor, 1 roughly centred on it.
// hAlign: 0 begins, 1 centred, 2 ends at the anchor.
GVCAD2D_EXPORT void placeTextItem(QGraphicsTextItem *item, const QPointF &anchor,
                                  const QString &text, double height, double angle,
                                  int vAlign, int hAlign);

// Places text on the segment a-b, read from its left end and turned to its
// direction. align: 0 begins at the left end, 1 centred, 2 ends at the right end.
GVCAD2D_EXPORT void placeTextAlongLine(QGraphicsTextItem *item, const QPointF &a,
                                       const QPointF &b, const QString &text,
                                       double height, int vAlign, int align);
