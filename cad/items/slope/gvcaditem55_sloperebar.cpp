/*
 * Supplies the square marks and the sheet for a reinforcement layer; the base class handles the
 * line and its editing, and asks symbol() for marks of a suitable size when painting or exporting.
 */
#include "gvcaditem55_sloperebar.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvslopelinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(55, new GvCadItem55_SlopeRebar(nullptr));

GvCadItem55_SlopeRebar::GvCadItem55_SlopeRebar(QGraphicsView* view)
    : GvSlopeMarkedLine(view)
{
    itemType = 55;
    itemName = QString::fromUtf8("加筋");
    minNodes = 2;
    maxNodes = 2;
    makeProperty();
}

QPainterPath GvCadItem55_SlopeRebar::makePath_symbol(const QList<QPointF>& nodes, double size)
{
    QPainterPath path;
    const double q = 0.25 * size;
    for (const QLineF& seg : markedSegments(nodes)) {
        // For size 10, q is 2.5 and the spacing 12.5: a length of 100 gives n = 8 and nine
        // squares, a length of 20 gives n = 2 and three squares 10 apart.
        const int n = markCount(seg.length() / (5 * q));
        for (int j = 0; j <= n; ++j) {
            // n is at least 2, so the division is defined.
            const QPointF c = seg.pointAt(double(j) / n);
            path.addRect(QRectF(c.x() - q / 2, c.y() - q / 2, q, q));
        }
    }
    return path;
}

QPainterPath GvCadItem55_SlopeRebar::symbol(const QList<QPointF>& nodes, double size) const
{
    return makePath_symbol(nodes, size);
}

void GvCadItem55_SlopeRebar::makeProperty()
{
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), false);
    const gvitem::SheetAdder add{props};
    add("符号大小", symbolSize, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("单层强度(KN/m)", 0.0, PropertyData::RealProperty);
    add("层数", 1, PropertyData::IntProperty);
    add("切向作用", true, PropertyData::CheckProperty);
    add("法向作用", false, PropertyData::CheckProperty);
}
