// Crossings of polylines with vertical and horizontal lines and with each other.
#include "geotools.h"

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
    // 1-2. Vertices of either polyline on the other.
    const auto verticesOn = [&result, &apart](const QList<QPointF>* from, const QList<QPointF>* on) {
        for (const QPointF& p : *from)
            for (qsizetype j = 0; j + 1 < on->size(); ++j)
                if (!apart(p, p, on->at(j), on->at(j + 1)) && PointIsOnSeg(p, QLineF(on->at(j), on->at(j + 1))))
                    result.append(p);
    };
    verticesOn(a, b);
    verticesOn(b, a);
    // 3. Crossings of non-parallel segments.
    for (qsizetype i = 0; i + 1 < a->size(); ++i) {
        const QLineF sa(a->at(i), a->at(i + 1));
        for (qsizetype j = 0; j + 1 < b->size(); ++j) {
            if (apart(a->at(i), a->at(i + 1), b->at(j), b->at(j + 1)))
                continue;
            const QLineF sb(b->at(j), b->at(j + 1));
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
