/*
 * Turns value segments drawn beside a structure into one segment load of type 10 and leaves the
 * drawing to the parent item. One rule set guards the factor and the width: the sheet, each
 * rebuild and each edit share one record of accepted numbers, and the load is computed only after
 * the rules are checked again. Nodes stay in scene coordinates with y down; only the load gets
 * them with y up.
 */
#include "gvcaditem61_seepload.h"

#include "gvbcload.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvslopelinetools.h"
#include "loadonsegs.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(61, new GvCadItem61_SeepLoad(nullptr));

namespace {

const gvloaditem::NumberRules& seepRules()
{
    using gvloaditem::Bound;
    static const gvloaditem::NumberRules rules{{"分项系数", Bound::Positive}, {"作用宽度(m)", Bound::Positive}};
    return rules;
}

} // namespace

GvCadItem61_SeepLoad::GvCadItem61_SeepLoad(QGraphicsView* view) : GvCadItem60_valueSegments(view)
{
    itemType = 61;
    setItemName(QString::fromUtf8("渗透压力荷载"));
    loadStyle = true;
    // The parent's constructor cannot reach this override, so the sheet is filled again here.
    makeProperty();
}

void GvCadItem61_SeepLoad::makeBcLoad(GvBcLoad* load)
{
    if (!load)
        return;
    // 1. A factor or width that is no number: no uplift rather than a
    //    wrong one.
    const QString bad = gvloaditem::brokenRule(*this, seepRules());
    if (!bad.isEmpty()) {
        gvloaditem::refuseLoad(load, bad + QStringLiteral(",扬压力不能计算"));
        return;
    }
    // 2. The segments in model coordinates.
    LoadOnSegs segs;
    gvloaditem::loadHead(props, segs, 10);
    const double f = segs.factor;
    const QList<double> v = getValues();
    // Nodes 2k and 2k+1 are the ends of segment k; testing 2k + 1 leaves out an unpaired last
    // node, so 5 nodes give 2 segments.
    for (int k = 0; 2 * k + 1 < nodes.size(); ++k) {
        const QPointF a = nodes[2 * k], b = nodes[2 * k + 1];
        segs.segments << QLineF(a.x(), -a.y(), b.x(), -b.y());
        // With a factor of 1.2 a node value of 50 becomes 60; the width is not multiplied in here.
        segs.qnStart << f * v[2 * k];
        segs.qnEnd << f * v[2 * k + 1];
        segs.qtStart << 0.0;
        segs.qtEnd << 0.0;
    }
    load->segLoads.append(segs);
}

void GvCadItem61_SeepLoad::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    add("名称", QString::fromUtf8("渗透面力"), PropertyData::TextProperty);
    add("绘制比例", 0.1, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("分项系数", 1.0, PropertyData::RealProperty);
    add("作用宽度(m)", 1.0, PropertyData::RealProperty);
    add("加载步", 0, PropertyData::IntProperty);
    gvloaditem::acceptValues(props, seepRules(), acceptedValues);
}

void GvCadItem61_SeepLoad::make()
{
    GvCadItem60_valueSegments::make();
    gvloaditem::acceptValues(props, seepRules(), acceptedValues);
}

void GvCadItem61_SeepLoad::propertyChanged(QString name)
{
    if (gvloaditem::refuseEdit(*this, seepRules(), acceptedValues, name))
        return;
    GvCadItem60_valueSegments::propertyChanged(name);
}
