/*
 * Configures the horizontal dimension as a dashed range marker and takes its whole sheet from the
 * shared helper gvslope::makeSearchRangeSheet().
 */
#include "gvcaditem58_slopesearchdimnot.h"

#include "gvcaditemregistry.h"
#include "gvslopelinetools.h"

GV_REGISTER_CAD_ITEM(58, new GvCadItem58_SlopeSearchDimNot(nullptr));

GvCadItem58_SlopeSearchDimNot::GvCadItem58_SlopeSearchDimNot(QGraphicsView* view)
    : GvCadItem6_DimX(view)
{
    itemType = 58;
    itemName = QString::fromUtf8("稳定计算:不搜索范围");
    dimMode = 4;
    makeProperty();
    penStyle = Qt::DashLine;
}

void GvCadItem58_SlopeSearchDimNot::makeProperty()
{
    gvslope::makeSearchRangeSheet(*this);
}
