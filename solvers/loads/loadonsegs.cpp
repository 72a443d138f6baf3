/*
 * Reduces linear loads on a chain of segments to one resultant, reads their values at a point and
 * prints them as a comma-separated row. Each segment's trapezoid is split into a uniform and a
 * triangular part, whose moments fix its lines of action before the segments are summed. Values
 * are found by segment index, so the lists must be filled in step with the segments.
 */
#include "loadonsegs.h"

#include "geotools.h"
#include "gvbcload.h"

#include <cmath>

namespace {

double valueAt(const QList<double>& list, qsizetype i)
{
    return i < list.size() ? list.at(i) : 0.0;
}

const double twoThirds = 0.666667;   // place of a triangle's resultant, as the reports print it

} // namespace

void LoadOnSegs::clear()
{
    segments.clear();
    qnStart.clear();
    qnEnd.clear();
    qtStart.clear();
    qtEnd.clear();
}

GvForce2d LoadOnSegs::segmentForce(QLineF seg, double w, double p1, double p2, double t1, double t2)
{
    const double x1 = seg.x1(), y1 = seg.y1();
    const double dx = seg.dx(), dy = seg.dy();
    if (dx == 0 && dy == 0)
        return GvForce2d();
    // 1. Components of the trapezoids of normal and tangential values.
    GvForce2d f;
    f.fx = -w * dy * (p1 + p2) / 2 + w * dx * (t1 + t2) / 2;
    f.fy = w * dx * (p1 + p2) / 2 + w * dy * (t1 + t2) / 2;
    // 2. Lines of action: a uniform part at the middle, a triangular part at
    //    two thirds from the start.
    const double xMid = x1 + 0.5 * dx, xTri = x1 + twoThirds * dx;
    const double yMid = y1 + 0.5 * dy, yTri = y1 + twoThirds * dy;
    // A falling load needs no case of its own, as its triangular part turns negative: 10 to 0 over
    // a level 2 m gives 20 · 1 - 10 · 1.333334 = 6.66666, and over fy = 10 that puts x at
    // 0.666666.
    const double momentY = (w * dx * p1 + w * dy * t1) * xMid
                           + (w * dx * (p2 - p1) / 2 + w * dy * (t2 - t1) / 2) * xTri;
    const double momentX = (-w * dy * p1 + w * dx * t1) * yMid
                           + (-w * dy * (p2 - p1) / 2 + w * dx * (t2 - t1) / 2) * yTri;
    // A component of 0 has no line of action to divide out, so its coordinate reads 0.
    f.x = f.fy != 0 ? momentY / f.fy : 0;
    f.y = f.fx != 0 ? momentX / f.fx : 0;
    return f;
}

GvForce2d LoadOnSegs::toForce2d() const
{
    GvForce2d sum;
    for (qsizetype i = 0; i < segments.size(); ++i)
        sum.add(segmentForce(segments.at(i), width, valueAt(qnStart, i), valueAt(qnEnd, i),
                             valueAt(qtStart, i), valueAt(qtEnd, i)));
    sum.name = name;
    sum.type = type;
    sum.kind = kind;
    return sum;
}

bool LoadOnSegs::AtPoint(const LoadOnSegs& load, double x, double y, double& qn, double& qt, double& s)
{
    const QPointF p(x, y);
    double before = 0;
    for (qsizetype i = 0; i < load.segments.size(); ++i) {
        const QLineF seg = load.segments.at(i);
        const double L = seg.length();
        if (L == 0)
            continue;
        // The first segment that holds the point answers, so a shared corner gives the end values
        // of the earlier one. Only segments passed over add to the distance before it.
        if (geotools::PointIsOnSeg(p, seg)) {
            const double d = QLineF(seg.p1(), p).length();
            const double t = d / L;
            qn = valueAt(load.qnStart, i) + t * (valueAt(load.qnEnd, i) - valueAt(load.qnStart, i));
            qt = valueAt(load.qtStart, i) + t * (valueAt(load.qtEnd, i) - valueAt(load.qtStart, i));
            s = before + d;
            return true;
        }
        before += L;
    }
    return false;
}

QString LoadOnSegs::tableHead()
{
    return QStringLiteral("id,类型,名称,x,y,Fx(KN),Fy(KN),作用宽度(m),说明");
}

QString LoadOnSegs::toTableRow(int id) const
{
    const GvForce2d f = toForce2d();
    auto num = [](double v) { return QString::number(v, 'f', 2) + QLatin1Char(','); };
    QString row = QString::number(id) + QLatin1Char(',') + GvBcLoad::getLoadTypeName(type)
                  + QLatin1Char(',') + name + QLatin1Char(',') + num(f.x) + num(f.y) + num(f.fx)
                  + num(f.fy) + num(width) + note;
    return row.replace(QStringLiteral(",,"), QStringLiteral(",^,"));
}
