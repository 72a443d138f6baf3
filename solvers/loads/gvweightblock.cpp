#include "gvweightblock.h"

#include "geotools.h"

#include <algorithm>
#include <cmath>

namespace {

// The part of the polygon on one side of the vertical x = c: keep x ≥ c
// (right) or x ≤ c. One pass of polygon clipping; a concave polygon keeps
// its parts joined along the cut, which adds no area.
QList<QPointF> clipAtX(const QList<QPointF>& polygon, double c, bool right)
{
    QList<QPointF> out;
    const qsizetype n = polygon.size();
    const auto inside = [c, right](QPointF p) { return right ? p.x() >= c : p.x() <= c; };
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = polygon.at(i), b = polygon.at((i + 1) % n);
        const bool ina = inside(a), inb = inside(b);
        if (ina)
            out << a;
        if (ina != inb)
            out << QPointF(c, a.y() + (c - a.x()) * (b.y() - a.y()) / (b.x() - a.x()));
    }
    return out;
}

// Signed area and centroid; the area 0 leaves the centroid alone.
double areaAndCentroid(const QList<QPointF>& polygon, QPointF& centroid)
{
    return geotools::PolygonArea_O(&polygon, centroid);
}

// The integrals over a polygon of 1, x, y, xy and y², signed by its
// direction (Green's theorem over its edges), in coordinates moved by
// (x0, y0) so that they stay accurate far from the origin.
struct Moments {
    double a = 0, x = 0, y = 0, xy = 0, yy = 0;
};

Moments momentsOf(const QList<QPointF>& polygon, double x0, double y0)
{
    Moments m;
    const qsizetype n = polygon.size();
    for (qsizetype i = 0; i < n; ++i) {
        const double xa = polygon.at(i).x() - x0, ya = polygon.at(i).y() - y0;
        const double xb = polygon.at((i + 1) % n).x() - x0, yb = polygon.at((i + 1) % n).y() - y0;
        const double c = xa * yb - xb * ya;
        m.a += c;
        m.x += (xa + xb) * c;
        m.y += (ya + yb) * c;
        m.xy += (xa * yb + 2 * xa * ya + 2 * xb * yb + xb * ya) * c;
        m.yy += (ya * ya + ya * yb + yb * yb) * c;
    }
    m.a /= 2;
    m.x /= 6;
    m.y /= 6;
    m.xy /= 24;
    m.yy /= 12;
    return m;
}

// Twice the signed area of the triangle a, b, c: its sign tells on which
// side of a -> b the point c lies, 0 on the line.
double orientation(QPointF a, QPointF b, QPointF c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

// c on the line through a and b lies within their box.
bool withinBox(QPointF a, QPointF b, QPointF c)
{
    return std::min(a.x(), b.x()) <= c.x() && c.x() <= std::max(a.x(), b.x()) && std::min(a.y(), b.y()) <= c.y()
           && c.y() <= std::max(a.y(), b.y());
}

// The segments a-b and c-d have a point in common.
bool segmentsMeet(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const double o1 = orientation(a, b, c), o2 = orientation(a, b, d);
    const double o3 = orientation(c, d, a), o4 = orientation(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
        return true;
    return (o1 == 0 && withinBox(a, b, c)) || (o2 == 0 && withinBox(a, b, d)) || (o3 == 0 && withinBox(c, d, a))
           || (o4 == 0 && withinBox(c, d, b));
}

} // namespace

GvWeightBlock::Outline GvWeightBlock::checkOutline(const QList<QPointF>& polygon)
{
    // 1. The corners: a point that repeats the one before it, and a last
    //    point that closes the outline, count once.
    QList<QPointF> p;
    for (const QPointF& q : polygon) {
        if (p.isEmpty() || p.last() != q)
            p << q;
    }
    while (p.size() > 1 && p.last() == p.first())
        p.removeLast();
    QList<QPointF> distinct;
    for (const QPointF& q : std::as_const(p)) {
        if (!distinct.contains(q))
            distinct << q;
        if (distinct.size() >= 3)
            break;
    }
    if (distinct.size() < 3)
        return Outline::TooFewPoints;
    // 2. Not all on one line, against the size of the outline: points on
    //    one line leave only rounding.
    const double w = geotools::maxX(p) - geotools::minX(p), h = geotools::maxY(p) - geotools::minY(p);
    const double tolerance = 1e-12 * (w * w + h * h);
    const QPointF a = distinct.at(0), b = distinct.at(1);
    if (std::all_of(p.begin(), p.end(), [&](QPointF q) { return !(std::fabs(orientation(a, b, q)) > tolerance); }))
        return Outline::NoArea;
    // 3. Edges that are not neighbours have no point in common. Edges are
    //    taken by their left end, so that each meets only those that start
    //    before it ends.
    const qsizetype n = p.size();
    QList<qsizetype> order(n);
    for (qsizetype i = 0; i < n; ++i)
        order[i] = i;
    const auto left = [&p, n](qsizetype i) { return std::min(p.at(i).x(), p.at((i + 1) % n).x()); };
    const auto right = [&p, n](qsizetype i) { return std::max(p.at(i).x(), p.at((i + 1) % n).x()); };
    std::sort(order.begin(), order.end(), [&left](qsizetype i, qsizetype j) { return left(i) < left(j); });
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = order.at(k);
        for (qsizetype m = k + 1; m < n && left(order.at(m)) <= right(i); ++m) {
            const qsizetype j = order.at(m);
            const qsizetype gap = std::abs(i - j);
            if (gap == 1 || gap == n - 1)
                continue;   // neighbours share their corner
            if (segmentsMeet(p.at(i), p.at((i + 1) % n), p.at(j), p.at((j + 1) % n)))
                return Outline::Crossing;
        }
    }
    // 4. A simple outline off one line has an area; rounding aside.
    QPointF c;
    if (!(std::fabs(areaAndCentroid(p, c)) > tolerance))
        return Outline::NoArea;
    return Outline::Ok;
}

QString GvWeightBlock::outlineText(Outline fault)
{
    switch (fault) {
    case Outline::Ok: return QString();
    case Outline::TooFewPoints: return QStringLiteral("少于3个不同的点");
    case Outline::NoArea: return QStringLiteral("面积为0");
    case Outline::Crossing: return QStringLiteral("边线相交");
    }
    return QString();
}

GvWeightBlock::Weight GvWeightBlock::uniform(const QList<QPointF>& polygon, double gamma, double t)
{
    Weight w;
    QPointF c;
    const double area = std::fabs(areaAndCentroid(polygon, c));
    w.weight = -(gamma * area * t);
    if (area != 0) {
        w.centroid = c;
        w.hasCentroid = true;
    }
    return w;
}

GvWeightBlock::Weight GvWeightBlock::tapered(const QList<QPointF>& polygon, double gamma, double t1,
                                             double t2)
{
    Weight w;
    // 1. No widths.
    if (t1 == 0 && t2 == 0)
        return w;
    // 2. Distinct points.
    QList<QPointF> points;
    for (const QPointF& p : polygon) {
        if (!points.contains(p))
            points << p;
    }
    if (points.size() < 3)
        return w;
    // 3.-5. The thickness runs linearly with the elevation, from t2 at the
    //       block's lowest point to t1 at its highest: t(y) = t2 + k y,
    //       y from the lowest point. Each strip adds the integrals of t,
    //       x t and y t over it, taken by its size whichever way it runs.
    const double x0 = geotools::minX(points), y0 = geotools::minY(points);
    const double height = geotools::maxY(points) - y0;
    const double k = height > 0 ? (t1 - t2) / height : 0.0;
    double sum = 0, mx = 0, my = 0;
    for (const QList<QPointF>& strip : verticalStrips(points)) {
        const Moments m = momentsOf(strip, x0, y0);
        const double sign = m.a < 0 ? -1.0 : 1.0;
        const double e = sign * (t2 * m.a + k * m.y);
        if (e == 0)
            continue;
        sum += e;
        mx += sign * (t2 * m.x + k * m.xy);
        my += sign * (t2 * m.y + k * m.yy);
    }
    // 6. Weight, and the centroid where there is one.
    w.weight = -(gamma * sum);
    if (w.weight != 0) {
        w.centroid = QPointF(mx / sum + x0, my / sum + y0);
        w.hasCentroid = true;
    }
    return w;
}

QList<QList<QPointF>> GvWeightBlock::verticalStrips(const QList<QPointF>& polygon)
{
    QList<double> xs;
    for (const QPointF& p : polygon)
        xs << p.x();
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    QList<QList<QPointF>> strips;
    for (qsizetype i = 0; i + 1 < xs.size(); ++i) {
        const QList<QPointF> strip = clipAtX(clipAtX(polygon, xs.at(i), true), xs.at(i + 1), false);
        QPointF c;
        if (strip.size() >= 3 && areaAndCentroid(strip, c) != 0)
            strips << strip;
    }
    return strips;
}
