/*
 * Draws a polyline and hangs slanted ticks on its segments, with the tick size read from the sheet
 * on each make; a negative or non-finite size counts as 0 and leaves the bare polyline.
 */
#include "gvcaditem481_undrainbc.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "propertydata.h"

#include <cmath>

GV_REGISTER_CAD_ITEM(481, new GvCadItem481_UndrainBc(nullptr));

namespace {

// Ticks on one segment: a tiny symbol size must not ask for millions.
constexpr double maxTicksPerSegment = 10000;

} // namespace

GvCadItem481_UndrainBc::GvCadItem481_UndrainBc(QGraphicsView* view) : GvCadItem4_PLine(view)
{
    itemType = 481;
    setItemName(QString::fromUtf8("不透水边界(固结计算)"));
    makeProperty();
    props->setTableName(itemName);
}

void GvCadItem481_UndrainBc::make()
{
    path = path_polyline(nodes, false);
    double s = props->GetValue(QString::fromUtf8("符号大小"), symbolSize).toDouble();
    if (!std::isfinite(s) || s < 0)
        s = 0;
    for (qsizetype i = 0; s > 0 && i + 1 < nodes.size(); ++i) {
        const QLineF seg(nodes[i], nodes[i + 1]);
        QLineF tick(0, 0, 1, 0);
        tick.setAngle(seg.angle() + 45 + 180);
        tick.setLength(s);
        const QPointF v = tick.p2() - tick.p1();
        // Length 10 and s = 2 give 7, so six ticks stand at t = 1/6 to 1 and none at the segment's
        // start. The cap comes before the cast because a huge quotient would not fit an int. The
        // added 2 keeps count - 1 at 1 or more, so a segment of no length does not divide by zero.
        const int count = int(std::min(seg.length() / s + 2, maxTicksPerSegment));
        for (int j = 1; j <= count - 1; ++j) {
            const QPointF p = seg.pointAt(double(j) / (count - 1));
            path.moveTo(p);
            path.lineTo(p + v);
        }
    }
    setPath(path);
    edges.clear();
    if (nodes.size() >= 2)
        edges.append(QLineF(nodes[0], nodes[1]));
    update();
}

void GvCadItem481_UndrainBc::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    gvitem::addSymbolDisplayGroup(*this);
}
