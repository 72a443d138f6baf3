/*
 * Sets up a horizontal dimension as item 52 with dimMode 3 and its own property sheet, leaving the
 * geometry to the base class.
 */
#include "gvcaditem52_slopesearchdim.h"

#include "gvcaditemregistry.h"
#include "gvslopelinetools.h"

GV_REGISTER_CAD_ITEM(52, new GvCadItem52_SlopeSearchDim(nullptr));

GvCadItem52_SlopeSearchDim::GvCadItem52_SlopeSearchDim(QGraphicsView* view)
    : GvCadItem6_DimX(view)
{
    itemType = 52;
    itemName = QString::fromUtf8("稳定计算搜索范围");
    dimMode = 3;
    makeProperty();
}

void GvCadItem52_SlopeSearchDim::makeProperty()
{
    gvslope::makeSearchRangeSheet(*this);
}
