#pragma once
// Result graphs of a water-network run as graph items of the drawing:
// lines along reaches and time histories at measuring points.
#include "gvwaternetdriver_export.h"
#include "gvwnstates.h"

#include <QList>

class GvCadItem;

class GVWATERNETDRIVER_EXPORT GvWNResultItems
{
public:
    // One graph per found reach name and drawn quantity, names outer,
    // quantities inner: a single-curve graph for one line, a multi-curve
    // graph for several. Unknown names and quantities are skipped. The
    // caller owns the items.
    static QList<GvCadItem*> makePostItems(GvWNStates& states, postCommand cmd);
    // Level ("水位") and discharge ("流量") histories at the measuring
    // points of the request, over every stored state.
    static QList<GvCadItem*> makePostItems_tLine(GvWNStates& states, postCommand cmd);
    // The levels of reach 0 over job step 1 as one multi-curve graph,
    // put into states.postItems (earlier items there are not deleted).
    static void postMakeItem96(GvWNStates& states, double x, double y, double w, double h);
};
