// Rotations, mirrors, normals, line angles and rectangle relations.
#include "geotools.h"

#include <cmath>

namespace {
const double degToRad = 0.017453292519943295;  // pi / 180

// The foot of the perpendicular from p on the unbounded line through `line`;
// `foot` is left as it was when the lines do not cross.
QLineF::IntersectionType perpendicularFoot(QLineF line, QPointF p, QPointF* foot)
{
    // The normal is as long as the line and starts at p, so a foot beyond either piece is reported
    // as an unbounded crossing. Callers therefore test only for NoIntersection, which a line of
    // zero length gives.
    const QLineF normal(p, p + QPointF(line.dy(), -line.dx()));
    return normal.intersects(line, foot);
}
} // namespace

QPointF geotools::RotatePoint(QPointF p, double angle)
{
    const double a = angle * degToRad;
    const double c = std::cos(a), s = std::sin(a);
    // Turns clockwise with y up: (1, 0) by 90 gives (0, -1). LRotate turns the other way.
    return QPointF(c * p.x() + s * p.y(), c * p.y() - s * p.x());
}

void geotools::RotatePoint(QPointF centre, QPointF p, double angle, QPointF& out)
{
    const double r = DistanceF(centre, p);
    // So close to the centre the direction is meaningless, so the point is passed through.
    if (r < 1e-6) {
        out = p;
        return;
    }
    const double t = (QLineF(centre, p).angle() + angle) * degToRad;
    // QLineF angles grow anticlockwise with y down, hence the minus on the sine.
    out = QPointF(centre.x() + r * std::cos(t), centre.y() - r * std::sin(t));
}

void geotools::LRotate(double x, double y, double angle, double& ox, double& oy)
{
    const double a = angle * degToRad;
    const double c = std::cos(a), s = std::sin(a);
    ox = c * x - s * y;
    oy = s * x + c * y;
}

QLineF geotools::LRotate(QLineF line, double angle)
{
    double dx = 0, dy = 0;
    LRotate(line.dx(), line.dy(), angle, dx, dy);
    return QLineF(line.p1(), line.p1() + QPointF(dx, dy));
}

void geotools::LNormal(double x, double y, double& nx, double& ny)
{
    nx = -y;
    ny = x;
}

void geotools::LNormalUnit(double x, double y, double& nx, double& ny)
{
    const double len = std::sqrt(x * x + y * y);
    nx = -y / len;
    ny = x / len;
}

void geotools::MirrorPoint(QLineF line, QPointF p, QPointF* out)
{
    QPointF foot(0, 0);
    perpendicularFoot(line, p, &foot);
    *out = QPointF(2 * foot.x() - p.x(), 2 * foot.y() - p.y());
}

QPointF geotools::y_PointF(QPointF p)
{
    return QPointF(p.x(), -p.y());
}

QLineF geotools::y_LineF(QLineF line)
{
    return QLineF(line.x1(), -line.y1(), line.x2(), -line.y2());
}

// Unit vector of the direction (dy, -dx) of a segment: its right-hand normal with y up.
static QPointF rightNormal(QLineF seg)
{
    const double len = seg.length();
    return QPointF(seg.dy() / len, -seg.dx() / len);
}

QPointF geotools::getLeftPointOfSeg(QLineF seg)
{
    // For (0, 0)-(2, 0) the right normal is (0, -1), so this gives (1, 0.001).
    return seg.pointAt(0.5) - 0.001 * rightNormal(seg);
}

QPointF geotools::getRightPointOfSeg(QLineF seg)
{
    return seg.pointAt(0.5) + 0.001 * rightNormal(seg);
}

double geotools::lineAngle(QPointF a, QPointF b)
{
    // Taking the end with smaller x first makes the result independent of argument order, except
    // for vertical lines. It lies in (-360, 0]: (0, 0) to (1, 1) gives -315.
    if (b.x() <= a.x())
        return -QLineF(b, a).angle();
    return -QLineF(a, b).angle();
}

double geotools::rightAng3p(QPointF a, QPointF b, QPointF c)
{
    const QLineF ba(b, a), bc(b, c);
    // Both branches give the turn from ba to bc, clockwise with y up. With ba at 270 and bc at 0
    // the second gives 360 - 270 = 90. The walks in makezones choose their next point by this
    // value.
    if (ba.angle() <= bc.angle())
        return ba.angleTo(bc);
    return 360 - bc.angleTo(ba);
}

// Sides a->b, b->c, c->d, d->a crossed by the line; the crossing points are
// added to `sum`.
static int rectCrossings(QPointF a, QPointF b, QPointF c, QPointF d, QLineF line, QPointF* sum)
{
    if (line.length() < 1e-5)
        return 0;
    const QLineF sides[4] = {QLineF(a, b), QLineF(b, c), QLineF(c, d), QLineF(d, a)};
    // Counts sides, not distinct points: a line along a diagonal meets all four, while a segment
    // wholly inside meets none.
    int count = 0;
    for (const QLineF& side : sides) {
        QPointF x;
        if (line.intersects(side, &x) == QLineF::BoundedIntersection) {
            ++count;
            *sum += x;
        }
    }
    return count;
}

int geotools::RectInterLine(QPointF a, QPointF b, QPointF c, QPointF d, QLineF line)
{
    QPointF sum;
    return rectCrossings(a, b, c, d, line, &sum);
}

int geotools::getPointOnLineInRect(QPointF a, QPointF b, QPointF c, QPointF d, QLineF line, QPointF& out)
{
    QPointF sum(0, 0);
    const int count = rectCrossings(a, b, c, d, line, &sum);
    // Two crossings at (0, 2) and (4, 2) give their middle, (2, 2). Without a crossing `out` keeps
    // its value.
    if (count >= 1)
        out = sum / count;
    return count;
}

int geotools::NormalFootPoint(QPointF a, QPointF b, QPointF c, QPointF d, QLineF line, QPointF p, QPointF& out)
{
    if (RectInterLine(a, b, c, d, line) == 0)
        return 0;
    QPointF foot(0, 0);
    if (perpendicularFoot(line, p, &foot) == QLineF::NoIntersection)
        return 0;
    // The foot was found on the unbounded line, so it must still be tested against the segment
    // itself.
    if (!PointIsOnSeg(foot, line))
        return 0;
    out = foot;
    return 1;
}

double geotools::OverlapLenth(double a1, double a2, double b1, double b2, double& mid)
{
    // Equals min(a1, b1) - max(a2, b2), provided a1 >= a2 and b1 >= b2. Ranges 5..1 and 8..3 give
    // (4 + 5 - 3 - 2) / 2 = 2, with mid 4. For disjoint ranges t is negative and mid is the middle
    // of the gap.
    const double t = ((a1 - a2) + (b1 - b2) - std::fabs(a1 - b1) - std::fabs(a2 - b2)) / 2;
    mid = (std::min(a1, b1) + std::max(a2, b2)) / 2;
    return t >= 0 ? t : 0;
}
