// Crossings of polylines with vertical and horizontal lines and with each other.
#include "geotools.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

// Inserts the crossings of the polyline with `cut`; `skip` tells whether a
// segment runs along the cutting direction or lies wholly on one side of it.
template <typename Skip>
static void insertCrossings(QList<QPointF>& pline, QLineF cut, Skip skip)
{
    if (pline.size() < 2)
        return;
    for (qsizetype i = 0; i + 1 < pline.size(); ++i) {
        const QPointF a = pline.at(i), b = pline.at(i + 1);
        if (skip(a, b))
            continue;
        QPointF x;
        if (QLineF(a, b).intersects(cut, &x) != QLineF::BoundedIntersection)
            continue;
        if (geotools::DistanceF(x, a) >= 0.0001 && geotools::DistanceF(x, b) >= 0.0001)
            pline.insert(i + 1, x);
    }
}

void geotools::polylineInsertPointAtY(QList<QPointF>& pline, double y)
{
    insertCrossings(pline, QLineF(-1e20, y, 1e20, y), [y](QPointF a, QPointF b) {
        return a.y() == b.y() || std::min(a.y(), b.y()) > y || std::max(a.y(), b.y()) < y;
    });
}

void geotools::polylineInsertPointAtX(QList<QPointF>& pline, double x)
{
    insertCrossings(pline, QLineF(x, -1e20, x, 1e20), [x](QPointF a, QPointF b) {
        return a.x() == b.x() || std::min(a.x(), b.x()) > x || std::max(a.x(), b.x()) < x;
    });
}

void geotools::polylineInsertPointAtXs(QList<QPointF>& pline)
{
    QList<double> xs;
    xs.reserve(pline.size());
    for (const QPointF& p : std::as_const(pline))
        xs.append(p.x());
    for (double x : std::as_const(xs))
        polylineInsertPointAtX(pline, x);
}

// Appends v unless exactly that value is there already.
static void addValue(QList<double>* values, double v)
{
    if (!values->contains(v))
        values->append(v);
}

// Height at x of the segment a-b when it lies strictly across x.
static bool heightAcross(QPointF a, QPointF b, double x, double* y)
{
    if (a.x() == b.x() || (b.x() - x) * (x - a.x()) <= 0)
        return false;
    *y = a.y() + (x - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
    return true;
}

// Heights of the vertices at x (within 1e-5).
static void collectHeights(const QList<QPointF>* points, double x, QList<double>* ys)
{
    for (const QPointF& p : *points)
        if (std::fabs(p.x() - x) < 1e-5)
            addValue(ys, p.y());
}

void geotools::x2yOnPolyline(const QList<QPointF>* pline, double x, QList<double>* ys)
{
    ys->clear();
    collectHeights(pline, x, ys);
    double y = 0;
    for (qsizetype i = 0; i + 1 < pline->size(); ++i)
        if (heightAcross(pline->at(i), pline->at(i + 1), x, &y))
            addValue(ys, y);
    sortlist_double(ys, true);
    // Of a run of close values the lowest stays.
    qsizetype i = 0;
    while (i + 1 < ys->size()) {
        if (std::fabs(ys->at(i + 1) - ys->at(i)) < 1e-5)
            ys->removeAt(i + 1);
        else
            ++i;
    }
}

void geotools::y2xOnPolyline(const QList<QPointF>* pline, double y, QList<double>* xs)
{
    QList<QPointF> swapped;
    swapped.reserve(pline->size());
    for (const QPointF& p : *pline)
        swapped.append(QPointF(p.y(), p.x()));
    x2yOnPolyline(&swapped, y, xs);
}

void geotools::x2yOnSegments(const QList<QPointF>* points, const QList<GvSegment>* segments, double x,
                             QList<double>* ys)
{
    ys->clear();
    collectHeights(points, x, ys);
    const qsizetype n = points->size();
    double y = 0;
    for (const GvSegment& s : *segments) {
        // A segment that names a point outside the list has no place.
        if (s.i1 < 0 || s.i1 >= n || s.i2 < 0 || s.i2 >= n)
            continue;
        if (heightAcross(points->at(s.i1), points->at(s.i2), x, &y))
            addValue(ys, y);
    }
    sortlist_double(ys, true);
}

QList<QPointF> geotools::plineXpline(const QList<QPointF>* a, const QList<QPointF>* b)
{
    QList<QPointF> result;
    plineXpline(a, b, &result);
    return result;
}

void geotools::plineXpline(const QList<QPointF>* a, const QList<QPointF>* b, QList<QPointF>* out)
{
    QList<QPointF>& result = *out;
    result.clear();
    // Nothing meets outside the segments' boxes widened by the snap tolerance;
    // the boxes only skip work, the tests below decide.
    const double margin = std::max(snapDisp, 0.0) * (1 + 1e-9) + 1e-9;
    const auto apart = [margin](QPointF p, QPointF q, QPointF r, QPointF s) {
        return std::max(p.x(), q.x()) + margin < std::min(r.x(), s.x())
            || std::max(r.x(), s.x()) + margin < std::min(p.x(), q.x())
            || std::max(p.y(), q.y()) + margin < std::min(r.y(), s.y())
            || std::max(r.y(), s.y()) + margin < std::min(p.y(), q.y());
    };
    // A point clearly off a segment's line is on no part of it, and a
    // segment clearly on one side of another's line crosses nothing of it:
    // both cheap, so the exact tests below run only where they can succeed.
    const auto offLine = [margin](QPointF p, QPointF r, QPointF s) {
        const double dx = s.x() - r.x(), dy = s.y() - r.y();
        const double cross = dx * (p.y() - r.y()) - dy * (p.x() - r.x());
        const double reach = margin * (1 + 1e-6);
        return cross * cross > reach * reach * (dx * dx + dy * dy);
    };
    const auto oneSide = [](QPointF p, QPointF q, QPointF r, QPointF s) {
        const double dx = q.x() - p.x(), dy = q.y() - p.y();
        const double d1 = dx * (r.y() - p.y()) - dy * (r.x() - p.x());
        const double d2 = dx * (s.y() - p.y()) - dy * (s.x() - p.x());
        const double t = 1e-9 * (std::abs(dx) + std::abs(dy))
                         * (std::abs(r.x() - p.x()) + std::abs(r.y() - p.y()) + std::abs(s.x() - p.x())
                            + std::abs(s.y() - p.y()));
        return (d1 > t && d2 > t) || (d1 < -t && d2 < -t);
    };
    // Nothing of b outside the box of a meets a: only the segments and
    // vertices of b near that box are tried, each segment with its box.
    struct Near
    {
        qsizetype j;
        double x0, x1, y0, y1;
    };
    QVarLengthArray<Near, 64> nearSegments;
    QVarLengthArray<qsizetype, 64> nearVertices;
    if (!a->isEmpty()) {
        double x0 = a->first().x(), x1 = x0, y0 = a->first().y(), y1 = y0;
        for (const QPointF& p : *a) {
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
        const QPointF low(x0, y0), high(x1, y1);
        for (qsizetype j = 0; j < b->size(); ++j) {
            if (!apart(low, high, b->at(j), b->at(j)))
                nearVertices.append(j);
            if (j + 1 < b->size() && !apart(low, high, b->at(j), b->at(j + 1))) {
                const QPointF r = b->at(j), q = b->at(j + 1);
                nearSegments.append({j, std::min(r.x(), q.x()), std::max(r.x(), q.x()), std::min(r.y(), q.y()),
                                     std::max(r.y(), q.y())});
            }
        }
    }
    // the box test of apart with a segment's box at hand
    const auto apartFrom = [margin](const Near& n, double x0, double x1, double y0, double y1) {
        return x1 + margin < n.x0 || n.x1 + margin < x0 || y1 + margin < n.y0 || n.y1 + margin < y0;
    };
    // 1-2. Vertices of either polyline on the other.
    for (const QPointF& p : *a)
        for (const Near& n : nearSegments)
            if (!apartFrom(n, p.x(), p.x(), p.y(), p.y()) && !offLine(p, b->at(n.j), b->at(n.j + 1))
                && PointIsOnSeg(p, QLineF(b->at(n.j), b->at(n.j + 1))))
                result.append(p);
    for (const qsizetype k : nearVertices) {
        const QPointF p = b->at(k);
        for (qsizetype i = 0; i + 1 < a->size(); ++i)
            if (!apart(p, p, a->at(i), a->at(i + 1)) && !offLine(p, a->at(i), a->at(i + 1))
                && PointIsOnSeg(p, QLineF(a->at(i), a->at(i + 1))))
                result.append(p);
    }
    // 3. Crossings of non-parallel segments.
    for (qsizetype i = 0; i + 1 < a->size(); ++i) {
        const QPointF p = a->at(i), q = a->at(i + 1);
        const double x0 = std::min(p.x(), q.x()), x1 = std::max(p.x(), q.x());
        const double y0 = std::min(p.y(), q.y()), y1 = std::max(p.y(), q.y());
        const QLineF sa(p, q);
        for (const Near& n : nearSegments) {
            const QPointF r = b->at(n.j), s = b->at(n.j + 1);
            if (apartFrom(n, x0, x1, y0, y1) || oneSide(p, q, r, s) || oneSide(r, s, p, q))
                continue;
            const QLineF sb(r, s);
            const double turn = sa.angleTo(sb);
            if (turn == 0 || turn == 180)
                continue;
            QPointF x;
            if (sa.intersects(sb, &x) == QLineF::BoundedIntersection)
                result.append(x);
        }
    }
    // 4. Each meeting place once, where it was first found.
    removeCoinPoint(&result);
}
