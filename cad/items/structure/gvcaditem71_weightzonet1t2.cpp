/*
 * Weighs a block whose thickness differs between top and bottom, and registers it as type 71. The
 * base class drives it through the overrides: one adds the two width entries, and the others read
 * them back from the sheet on each call, so no copy of a width is held here.
 */
#include "gvcaditem71_weightzonet1t2.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvweightblock.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(71, new GvCadItem71_WeightZoneT1T2(nullptr));

namespace {

const QString kTop = QString::fromUtf8("顶宽(m)");
const QString kBottom = QString::fromUtf8("底宽(m)");

} // namespace

GvCadItem71_WeightZoneT1T2::GvCadItem71_WeightZoneT1T2(QGraphicsView* view)
    : GvCadItem70_WeightZone(view)
{
    itemType = 71;
    setItemName(QString::fromUtf8("自重块"));
    // A virtual call made in the base constructor cannot reach this class's addThickness, so the
    // sheet is built here.
    makeProperty();
}

bool GvCadItem71_WeightZoneT1T2::weigh(const QList<QPointF>& polygon, double gamma, double& w,
                                        QPointF& centroid) const
{
    const GvWeightBlock::Weight b = GvWeightBlock::tapered(polygon, gamma, gvloaditem::sheetNumber(props, kTop),
                                                           gvloaditem::sheetNumber(props, kBottom));
    w = b.weight;
    centroid = b.centroid;
    return b.hasCentroid;
}

QString GvCadItem71_WeightZoneT1T2::blockFault() const
{
    const QString outline = GvCadItem70_WeightZone::blockFault();
    if (!outline.isEmpty())
        return outline;
    // One width of 0 passes, since the block is then a wedge; an outline fault is reported first.
    if (gvloaditem::sheetNumber(props, kTop) == 0 && gvloaditem::sheetNumber(props, kBottom) == 0)
        return QString::fromUtf8("顶宽(m)和底宽(m)均为0");
    return QString();
}

QPainterPath GvCadItem71_WeightZoneT1T2::centroidSymbol(QPointF c, double w) const
{
    const double t1 = gvloaditem::sheetNumber(props, kTop);
    const double t2 = gvloaditem::sheetNumber(props, kBottom);
    if (t1 == t2)
        return GvCadItem70_WeightZone::centroidSymbol(c, w);
    // The narrow side w long, the wide one 2w; upside down when the top is wider.
    const double s = t1 < t2 ? 1.0 : -1.0;
    // Scene y grows downward, so s = 1 puts the narrow side up. With c (0,0) and w 1 it runs from
    // (0,-1) to (1,-1).
    return path_polyline({QPointF(c.x(), c.y() - s * w), QPointF(c.x() + w, c.y() - s * w),
                          QPointF(c.x() + w, c.y() + s * w), QPointF(c.x() - w, c.y() + s * w)},
                         true);
}

void GvCadItem71_WeightZoneT1T2::addThickness()
{
    const gvitem::SheetAdder add{props};
    add("顶宽(m)", 1.0, PropertyData::RealProperty);
    add("底宽(m)", 1.0, PropertyData::RealProperty);
}
