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

} // namespace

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
    // 3.-5. Strips weighted by their area and the mean width.
    const double x0 = geotools::minX(points), y0 = geotools::minY(points);
    double sum = 0, mx = 0, my = 0;
    for (const QList<QPointF>& strip : verticalStrips(points)) {
        QPointF c;
        const double e = std::fabs(areaAndCentroid(strip, c)) * (t1 + t2) * 0.5;
        if (e == 0)
            continue;
        sum += e;
        mx += e * (c.x() - x0);
        my += e * (c.y() - y0);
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
