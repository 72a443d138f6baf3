#include "slopearc.h"

#include "geotools.h"

#include <cmath>

namespace {

const double twoPi = 2 * M_PI;

// Direction from the centre, clockwise from +x with y up, in [0, 2pi).
double clockwiseAngle(const QPointF& c, const QPointF& p)
{
    double a = std::atan2(-(p.y() - c.y()), p.x() - c.x());
    if (a < 0)
        a += twoPi;
    return a;
}

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

QList<QPointF> slopeArc::points(bool close)
{
    QList<QPointF> out;
    points(close, out);
    return out;
}

bool slopeArc::fit()
{
    // the crossing of the perpendicular bisectors of p1-p2 and p2-p3
    const QPointF a = p2 - p1;
    const QPointF b = p3 - p2;
    const double det = a.x() * b.y() - a.y() * b.x();
    const double scale = std::hypot(a.x(), a.y()) * std::hypot(b.x(), b.y());
    if (!(std::fabs(det) > 1e-12 * scale))
        return false;   // parallel bisectors: the points lie on a line
    const QPointF m1 = (p1 + p2) / 2;
    const QPointF m2 = (p2 + p3) / 2;
    const double r1 = a.x() * m1.x() + a.y() * m1.y();
    const double r2 = b.x() * m2.x() + b.y() * m2.y();
    centre = QPointF((r1 * b.y() - r2 * a.y()) / det, (a.x() * r2 - b.x() * r1) / det);
    radius = distance(centre, p1);
    return true;
}

void slopeArc::points(bool close, QList<QPointF>& out)
{
    out.clear();
    // 1. centre and radius
    if (!fit())
        return;

    // 2. the swept interval: the one that holds p2
    const double a1 = clockwiseAngle(centre, p1);
    const double am = clockwiseAngle(centre, p2);
    const double a3 = clockwiseAngle(centre, p3);
    const double lo = qMin(a1, a3);
    const double hi = qMax(a1, a3);
    if ((am - hi) * (lo - am) > 0) {
        startAngle = lo;
        endAngle = hi;
    } else {
        startAngle = hi;
        endAngle = lo < hi ? lo + twoPi : lo;
    }

    // 3. the points, an odd count, each turned from the last by the step:
    // two sines and cosines per arc instead of two per point (a search
    // makes tens of thousands of arcs); the turns drift by some ulps over
    // the arc, far below any tolerance of the cut
    const int np = 2 * (segments / 2) + 1;
    out.reserve(np + 1);
    out.resize(np);
    const double step = np > 1 ? (endAngle - startAngle) / (np - 1) : 0.0;
    const double cs = std::cos(step), sn = std::sin(step);
    double c = std::cos(startAngle), s = std::sin(startAngle);
    QPointF* p = out.data();
    for (int k = 0; k < np; ++k) {
        p[k] = QPointF(centre.x() + radius * c, centre.y() - radius * s);
        const double turned = c * cs - s * sn;
        s = s * cs + c * sn;
        c = turned;
    }

    // 4. the ends exactly on the given points
    if (distance(out.first(), p3) <= distance(out.first(), p1)) {
        out.first() = p3;
        out.last() = p1;
    } else {
        out.first() = p1;
        out.last() = p3;
    }
    if (close)
        out.append(out.first());
}

QPointF pointBelowChord(const QPointF& a, const QPointF& b, double t, double depth)
{
    double nx = 0, ny = 0;
    geotools::LNormalUnit(b.x() - a.x(), b.y() - a.y(), nx, ny);
    return a + t * (b - a) - depth * QPointF(nx, ny);
}
