/*
 * Builds the single hatched segment of item type 48 and the sheet figures derived from it. The
 * constructor fills the sheet; make() then orders the two nodes, writes the figures without
 * signals and rebuilds path and edge. Both record the accepted width, and propertyChanged() checks
 * an edit against that record before the base class sees it.
 */
#include "gvcaditem48_baseline.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvslopelinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(48, new GvCadItem48_BaseLine());

namespace {

const int hatchTicks = 40;

// The structure's width across the section: areas multiply by it.
const gvloaditem::NumberRules& baseRules()
{
    static const gvloaditem::NumberRules rules{{"宽度(m)", gvloaditem::Bound::Positive}};
    return rules;
}

} // namespace

GvCadItem48_BaseLine::GvCadItem48_BaseLine()
{
    itemType = 48;
    setItemName(QString::fromUtf8("线段"));
    minNodes = 2;
    maxNodes = 2;
    makeProperty();
}

void GvCadItem48_BaseLine::make()
{
    edges.clear();
    if (nodes.size() < 2) {
        path = path_polyline(nodes, false);
        setPath(path);
        return;
    }
    // 1. Left to right.
    if (nodes[0].x() > nodes[1].x())
        nodes.swapItemsAt(0, 1);
    const QLineF line(nodes[0], nodes[1]);
    // 2. Horizontal run per unit rise (y up), length and screen angle.
    const double rise = nodes[0].y() - nodes[1].y();
    // From (0, 0) to (10, -5) the rise is 5 and the ratio 2. A horizontal segment gets 1e10 in
    // place of a division by zero.
    props->setPropertyValue_noSignal(QString::fromUtf8("坡比(1:)"), rise == 0 ? 1e10 : line.dx() / rise);
    props->setPropertyValue_noSignal(QString::fromUtf8("线段长度"), line.length());
    props->setPropertyValue_noSignal(QString::fromUtf8("角度(度)"), line.angle());
    // 3. The segment and its hatch, turned 225 degrees from it.
    path = path_polyline(nodes, false);
    const double tick = line.length() / 25;
    for (int i = 0; i < hatchTicks; ++i) {
        // Dividing by 39 puts the first and last of the 40 ticks exactly on the ends.
        const QPointF p = line.pointAt(double(i) / (hatchTicks - 1));
        // fromPolar() starts at the origin, so the tick has to be moved to its point.
        QLineF t = QLineF::fromPolar(tick, line.angle() + 225);
        t.translate(p);
        path.moveTo(t.p1());
        path.lineTo(t.p2());
    }
    setPath(path);
    // 4. One edge.
    edges.append(line);
    gvloaditem::acceptValues(props, baseRules(), acceptedValues);
}

void GvCadItem48_BaseLine::propertyChanged(QString name)
{
    if (gvloaditem::refuseEdit(*this, baseRules(), acceptedValues, name))
        return;
    GvCadItem1_Line::propertyChanged(name);
}

void GvCadItem48_BaseLine::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), false);
    const gvitem::SheetAdder add{props};
    add("坡比(1:)", 0.0, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("线段长度", 0.0, PropertyData::RealProperty);
    add("角度(度)", 0.0, PropertyData::RealProperty);
    add("宽度(m)", 1.0, PropertyData::RealProperty);
    gvloaditem::acceptValues(props, baseRules(), acceptedValues);
}
