/*
 * Samples arcs, circles, parabolas and cubics from a few defining points, and blends parabolas
 * into a spline. The caller sets the points and the count, then points() steps a parameter evenly
 * and evaluates the curve at each step. The arc also stores what it computed, so startAngle() and
 * endAngle() mean something only after a successful points() call. makeSplinePoints() reuses the
 * parabola for overlapping triples of points.
 */
#include "gvcurves.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegPerRad = 0.017453292519943295;  // radians in one degree

// Direction of a->b in radians, counter-clockwise on screen, 0 .. 2 pi.
double directionRad(const QPointF &a, const QPointF &b)
{
    return QLineF(a, b).angle() * kPi / 180.0;
}

// Point at angle t (radians) on a circle, scene y down.
QPointF onCircle(const QPointF &c, double r, double t)
{
    // The sine is subtracted because scene y points down; angles then grow counter-clockwise on
    // screen, matching directionRad().
    return QPointF(c.x() + r * std::cos(t), c.y() - r * std::sin(t));
}

// Perpendicular bisector of the chord a->b.
QLineF bisector(const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    const QPointF half = d / 2.0;
    return QLineF(a + half, a + QPointF(d.y(), -d.x()) + half);
}

} // namespace

void GvArc3p::setPoints(const QPointF &a, const QPointF &b, const QPointF &c)
{
    p0 = a;
    p1 = b;
    p2 = c;
}

QList<QPointF> GvArc3p::points(bool closed)
{
    // 1-2. Centre from the two chord bisectors.
    QPointF c;
    // Both bisectors count as endless lines here, so the centre may lie far outside the chords.
    // Coinciding neighbour points give a bisector of no length and also end in the empty result.
    if (bisector(p0, p1).intersects(bisector(p1, p2), &c) == QLineF::NoIntersection)
        return {};

    // 3-5. Radius and the angle range running from start through p1 to end.
    center = c;
    radius = QLineF(c, p0).length();
    const double a0 = directionRad(c, p0);
    const double a1 = directionRad(c, p1);
    const double a2 = directionRad(c, p2);
    const double lo = std::min(a0, a2);
    const double hi = std::max(a0, a2);
    // The product is positive only when a1 lies strictly between lo and hi. Otherwise the arc
    // crosses angle zero: with ends at 350 and 20 degrees and p1 at 5, it runs from 350 to 380.
    if ((a1 - hi) * (lo - a1) > 0) {
        start = lo;
        end = hi;
    } else {
        start = hi;
        end = lo < hi ? lo + kTwoPi : lo;
    }

    // 6. Sample 2k+1 points; a count below 2 still gives both ends and the middle.
    const int k = std::max(n / 2, 1);
    const double step = (end - start) / (2 * k);
    QList<QPointF> pts;
    pts.reserve(2 * k + 2);
    for (int i = 0; i <= 2 * k; ++i)
        pts << onCircle(c, radius, start + i * step);

    // 7. Exact end points.
    const double d0 = QLineF(p0, pts.first()).length();
    const double d2 = QLineF(p2, pts.first()).length();
    // Sorting the angles may have put p2 at the start, so the nearer end decides the order. The
    // list can therefore run from p2 to p0. Assigning the given points also removes rounding
    // errors, so neighbouring curves meet exactly.
    if (d2 > d0) {
        pts.first() = p0;
        pts.last() = p2;
    } else {
        pts.first() = p2;
        pts.last() = p0;
    }

    // 8-9.
    if (closed)
        pts << pts.first();
    // Halfway by angle, which is generally not p1.
    midPoint = onCircle(c, radius, (start + end) / 2.0);
    return pts;
}

double GvArc3p::startAngle() const
{
    return start / kDegPerRad;
}

double GvArc3p::endAngle() const
{
    // Can exceed 360, since an arc across angle zero has a full turn added to its end.
    return end / kDegPerRad;
}

QList<QPointF> GvCircle2p::points() const
{
    QList<QPointF> pts;
    if (n < 2)
        return pts;
    const double r = QLineF(center, rim).length();
    const double a0 = directionRad(center, rim);
    // The last point repeats the first, so n points make n - 1 steps: n = 5 gives four quarter
    // turns. The check above keeps the divisor from being zero.
    const double step = kTwoPi / (n - 1);
    pts.reserve(n);
    for (int i = 0; i < n; ++i)
        pts << onCircle(center, r, a0 + i * step);
    return pts;
}

void GvParabola3p::setCount(int requested)
{
    n = std::max(requested, 5);
    // An odd count puts a sample at t = 0, which is p1 itself; a request for 8 becomes 9.
    if (n % 2 == 0)
        ++n;
}

QList<QPointF> GvParabola3p::points(bool closed) const
{
    QList<QPointF> pts;
    if (n < 2)
        return pts;
    pts.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        const double t = (2.0 / (n - 1)) * i - 1.0;
        // Each weight is 1 at its own point and 0 at the other two, for t = -1, 0 and 1, and the
        // three add up to 1. The curve thus passes through all three points.
        const double w0 = t * (t - 1.0) / 2.0;
        const double w1 = (1.0 - t) * (1.0 + t);
        const double w2 = t * (t + 1.0) / 2.0;
        pts << w0 * p0 + w1 * p1 + w2 * p2;
    }
    if (closed)
        pts << pts.first();
    return pts;
}

void GvCubic4p::setPoints(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d)
{
    p0 = a;
    p1 = b;
    p2 = c;
    p3 = d;
}

void GvCubic4p::setCount(int requested)
{
    n = std::max(requested, 7);
    if (n % 3 == 0)
        ++n;
}

QList<QPointF> GvCubic4p::points(bool closed) const
{
    QList<QPointF> pts;
    if (n < 2)
        return pts;
    pts.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        const double s = (6.0 / (n - 1)) * i - 3.0;
        // Same scheme with the four points at s = -3, -1, 1 and 3. The inner points are samples
        // themselves only when n - 1 is a multiple of 3, as with 7 or 10.
        const double w0 = -(s + 1) * (s - 1) * (s - 3) / 48.0;
        const double w1 = (s + 3) * (s - 1) * (s - 3) / 16.0;
        const double w2 = -(s + 3) * (s + 1) * (s - 3) / 16.0;
        const double w3 = (s + 3) * (s + 1) * (s - 1) / 48.0;
        pts << w0 * p0 + w1 * p1 + w2 * p2 + w3 * p3;
    }
    if (closed)
        pts << pts.first();
    return pts;
}

QList<QPointF> makeSplinePoints(int precision, const QList<QPointF> &points)
{
    // 1. Nothing to blend below three points.
    const int k = int(points.size());
    if (k < 3)
        return points;

    // 2-3. Points per span and the tent weights of one parabola.
    const int m = std::clamp(precision / 2, 3, 10);
    QList<double> tent(2 * m + 1);
    for (int j = 0; j <= 2 * m; ++j)
        tent[j] = j <= m ? double(j) / m : double(2 * m - j) / m;

    // 4-5. Blend the parabolas of all consecutive triples.
    const int count = m * (k - 1) + 1;
    QList<QPointF> out(count, QPointF(0, 0));
    GvParabola3p par;
    par.n = 2 * m + 1;
    for (int i = 0; i + 2 < k; ++i) {
        par.p0 = points[i];
        par.p1 = points[i + 1];
        par.p2 = points[i + 2];
        const QList<QPointF> s = par.points(false);
        for (int j = 0; j <= 2 * m; ++j) {
            const int idx = i * m + j;
            // The first and last spans are covered by one parabola, which counts in full. In
            // between, two overlap and their tent weights add up to 1: with four points and m = 3,
            // index 4 takes 2/3 of the first and 1/3 of the second.
            const double w = (idx < m || idx > count - m - 1) ? 1.0 : tent[j];
            out[idx] += w * s[j];
        }
    }
    return out;
}
