// Polyline lengths, positions, profile values, extremes and contour labels.
#include "geotools.h"

#include <cmath>

// ---------------------------------------------------------------------------
// Lengths and positions along a polyline

double geotools::polylineLenth(const QList<QPointF>* pline)
{
    double len = 0;
    for (qsizetype i = 0; i + 1 < pline->size(); ++i)
        len += QLineF(pline->at(i), pline->at(i + 1)).length();
    return len;
}

double geotools::polylineLenth(QList<QPointF> pline)
{
    return polylineLenth(&pline);
}

double geotools::polylineLenthAtIp(const QList<QPointF>* pline, int ip)
{
    // An index past the last point is no vertex: nothing to measure.
    if (pline->size() < 2 || ip < 1 || ip >= pline->size())
        return 0;
    double len = 0;
    for (int i = 0; i < ip; ++i)
        len += QLineF(pline->at(i), pline->at(i + 1)).length();
    return len;
}

static bool samePoint(QPointF a, QPointF b)
{
    // Tolerance is applied per axis and is far tighter than a snap distance; it only absorbs
    // rounding.
    return std::fabs(a.x() - b.x()) <= 1e-12 && std::fabs(a.y() - b.y()) <= 1e-12;
}

// Returns the length from the start to p, or -1 when p is on no segment. The start is tested
// before the end, so on a closed polyline the shared point gives 0 and not the full length.
double geotools::polylineLenthAtPoint(const QList<QPointF>* pline, QPointF p)
{
    if (pline->isEmpty())
        return -1;
    if (samePoint(p, pline->first()))
        return 0;
    if (samePoint(p, pline->last()))
        return polylineLenth(pline);
    double acc = 0;
    for (qsizetype i = 0; i + 1 < pline->size(); ++i) {
        const QLineF seg(pline->at(i), pline->at(i + 1));
        acc += seg.length();
        // The first segment holding p wins. On (0,0), (10,0), (10,5) the point (10,2) is found
        // with acc at 15 and lies 3 before the segment's end, giving 12.
        if (PointIsOnSeg(p, seg))
            return acc - DistanceF(p, pline->at(i + 1));
    }
    return -1;
}

// Walks the non-empty segments up to the length `target`; returns the index
// of the segment that reaches it (or -1) and the point on it.
static qsizetype segmentAtLength(const QList<QPointF>* pline, double target, QPointF* point)
{
    double acc = 0;
    for (qsizetype i = 0; i + 1 < pline->size(); ++i) {
        const QPointF a = pline->at(i), b = pline->at(i + 1);
        const double len = QLineF(a, b).length();
        // A zero length would be the divisor below.
        if (len == 0)
            continue;
        acc += len;
        // The point is found by stepping back from b. On (0,0), (10,0), (10,5) a target of 12 is
        // reached with acc 15 and len 5, so b moves back by 3/5 of the segment to (10,2). A target
        // exactly at a vertex belongs to the segment that ends there.
        if (target <= acc) {
            *point = b - (b - a) * ((acc - target) / len);
            return i;
        }
    }
    return -1;
}

QPointF geotools::PointAtPline(const QList<QPointF>* pline, double t)
{
    if (pline->isEmpty())
        return QPointF();
    if (t == 0)
        return pline->first();
    if (t == 1)
        return pline->last();
    QPointF p;
    // The walk finds no segment when t is above 1 or the polyline has no length; the last point
    // then stands in. A negative t is not clamped and lands on the extension before the first
    // non-empty segment.
    if (segmentAtLength(pline, polylineLenth(pline) * t, &p) >= 0)
        return p;
    return pline->last();
}

// Works like PointAtPline but also hands back the segment on which the point lies, for callers
// that need its direction.
QPointF geotools::PointAtPline_2(const QList<QPointF>* pline, double t, QLineF& seg)
{
    // seg is left as it was when the polyline has no segment to give.
    const qsizetype n = pline->size();
    if (n == 0)
        return QPointF();
    const auto lastSegment = [&]() {
        if (n >= 2)
            seg = QLineF(pline->at(n - 2), pline->at(n - 1));
    };
    // At the ends the outermost segment is given even if its length is zero, while the walk below
    // passes over such segments.
    if (t == 0) {
        if (n >= 2)
            seg = QLineF(pline->at(0), pline->at(1));
        return pline->first();
    }
    if (t >= 1) {
        lastSegment();
        return pline->last();
    }
    QPointF p;
    const qsizetype i = segmentAtLength(pline, polylineLenth(pline) * t, &p);
    if (i >= 0) {
        seg = QLineF(pline->at(i), pline->at(i + 1));
        return p;
    }
    lastSegment();
    return pline->last();
}

double geotools::angleAtPline(const QList<QPointF>* pline, double t)
{
    const double target = polylineLenth(pline) * t;
    double acc = 0;
    for (qsizetype i = 0; i + 1 < pline->size(); ++i) {
        const double len = QLineF(pline->at(i), pline->at(i + 1)).length();
        if (len == 0)
            continue;
        acc += len;
        // The strict test gives a target exactly at a vertex to the segment that starts there,
        // whereas segmentAtLength picks the one that ends there.
        if (acc > target)
            return lineAngle(pline->at(i), pline->at(i + 1));
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Values read off a profile

int geotools::x2yOnSeg(QLineF seg, double x, double& y)
{
    // The result is 1 when x is at an end of the segment, 2 when strictly inside and 0 when the
    // segment does not cover x; y is written only for 1 and 2. On a vertical segment the first end
    // supplies the height.
    const double x1 = seg.x1(), y1 = seg.y1(), x2 = seg.x2(), y2 = seg.y2();
    if (x == x1) {
        y = y1;
        return 1;
    }
    if (x == x2) {
        y = y2;
        return 1;
    }
    if (x2 - x1 == 0)
        return 0;
    // The product is positive only when x lies strictly between the ends, whichever way the
    // segment runs.
    if ((x - x1) * (x2 - x) <= 0)
        return 0;
    y = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
    return 2;
}

int geotools::x2yOnPolyline1p(const QList<QPointF>* pline, double x, double& y)
{
    if (pline->isEmpty())
        return 0;
    // 1. Flat beyond the ends, whichever way the polyline runs.
    const QPointF first = pline->first(), last = pline->last();
    // The ends are compared first so that "before" and "after" fit the direction of the polyline;
    // the range tests rely on it.
    if (last.x() > first.x()) {
        if (x <= first.x()) {
            y = first.y();
            return 1;
        }
        if (x >= last.x()) {
            y = last.y();
            return 1;
        }
    } else {
        if (x >= first.x()) {
            y = first.y();
            return 1;
        }
        if (x <= last.x()) {
            y = last.y();
            return 1;
        }
    }
    // 2. A vertex at x.
    for (const QPointF& p : *pline) {
        // Vertices go before segments so that an x within the tolerance takes the vertex height
        // instead of an interpolated one. At a vertical step the vertex that comes first in the
        // list wins.
        if (std::fabs(p.x() - x) < 1e-5) {
            y = p.y();
            return 1;
        }
    }
    // 3. A segment across x.
    for (qsizetype i = 0; i + 1 < pline->size(); ++i) {
        const QPointF a = pline->at(i), b = pline->at(i + 1);
        // Where the polyline folds back over x, the first crossing in list order is used. From
        // (0,0) to (4,8), x = 1 gives 0 + 1 * 8 / 4 = 2.
        if (a.x() != b.x() && (x - a.x()) * (b.x() - x) > 0) {
            y = a.y() + (x - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
            return 1;
        }
    }
    return 0;
}

QPointF geotools::pojectPoint_h(const QList<QPointF>* pline, double h)
{
    // 1. Highest and lowest points (first occurrence).
    double ymax = -1e30, ymin = 1e30;
    qsizetype imax = -1, imin = -1;
    for (qsizetype i = 0; i < pline->size(); ++i) {
        const double y = pline->at(i).y();
        if (y > ymax) {
            ymax = y;
            imax = i;
        }
        if (y < ymin) {
            ymin = y;
            imin = i;
        }
    }
    // An empty polyline leaves both indices at -1, which must not reach the at() calls below.
    if (imax < 0 || imin < 0)
        return QPointF(0, 0);
    // 2. Above or below the whole line.
    if (h >= ymax)
        return QPointF(pline->at(imax).x(), h);
    // Outside the height range the result keeps the x of the extreme vertex but takes h as its y,
    // so it does not lie on the line.
    if (h <= ymin)
        return QPointF(pline->at(imin).x(), h);
    // 3. The first segment that reaches h.
    for (qsizetype i = 0; i + 1 < pline->size(); ++i) {
        const QPointF a = pline->at(i), b = pline->at(i + 1);
        // Nearly level segments are passed over because the height difference is the divisor
        // below.
        if (QLineF(a, b).length() <= 1e-6 || std::fabs(b.y() - a.y()) <= 1e-6)
            continue;
        // Zero is accepted, so a segment that merely touches h with an end counts. From (0,0) to
        // (4,8) with h = 6 the product is 12 and the fraction 6/8, giving (3,6).
        if ((a.y() - h) * (h - b.y()) >= 0)
            return a + (b - a) * ((h - a.y()) / (b.y() - a.y()));
    }
    return QPointF(0, 0);
}

// ---------------------------------------------------------------------------
// Extremes

double geotools::minX(const QList<QPointF>& points)
{
    // The start value doubles as the answer for an empty list: the minima then return 1e30 and the
    // maxima -1e30.
    double v = 1e30;
    for (const QPointF& p : points)
        if (p.x() < v)
            v = p.x();
    return v;
}

double geotools::maxX(const QList<QPointF>& points)
{
    double v = -1e30;
    for (const QPointF& p : points)
        if (p.x() > v)
            v = p.x();
    return v;
}

double geotools::minY(const QList<QPointF>& points)
{
    double v = 1e30;
    for (const QPointF& p : points)
        if (p.y() < v)
            v = p.y();
    return v;
}

double geotools::maxY(const QList<QPointF>& points)
{
    double v = -1e30;
    for (const QPointF& p : points)
        if (p.y() > v)
            v = p.y();
    return v;
}

double geotools::polylineMinY(const QList<QPointF>* points)
{
    return minY(*points);
}

double geotools::polylineMaxY(const QList<QPointF>* points)
{
    return maxY(*points);
}

// Also reports the index of the first smallest x. For an empty list i keeps the caller's value.
double geotools::minX(const QList<QPointF>& points, int& i)
{
    double v = 1e30;
    for (qsizetype k = 0; k < points.size(); ++k) {
        if (points.at(k).x() < v) {
            v = points.at(k).x();
            i = int(k);
        }
    }
    return v;
}

double geotools::minY(const QList<QPointF>& points, int& i)
{
    double v = 1e30;
    for (qsizetype k = 0; k < points.size(); ++k) {
        if (points.at(k).y() < v) {
            v = points.at(k).y();
            i = int(k);
        }
    }
    return v;
}

int geotools::idOfminY(const QList<QPointF>& points)
{
    if (points.isEmpty())
        return -1;
    int id = 0;
    double v = points.at(0).y();
    for (qsizetype k = 1; k < points.size(); ++k) {
        if (points.at(k).y() < v) {
            v = points.at(k).y();
            id = int(k);
        }
    }
    return id;
}

void geotools::minmaxInList(QList<double> values, double& min, double& max)
{
    // An empty list leaves min above max, which a caller can use to recognise it.
    min = 1e30;
    max = -1e30;
    for (double v : values) {
        if (v < min)
            min = v;
        if (v > max)
            max = v;
    }
}

// ---------------------------------------------------------------------------
// Shape and zone look-up

// x component of the unit vector from a to b; not a number for a == b.
static double unitDx(QPointF a, QPointF b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    return dx / std::hypot(dx, dy);
}

// The polyline is simple when no segment runs against the x direction from its first to its last
// point. Otherwise seg receives the first segment that does; it is untouched when the result is
// true.
bool geotools::IsSimplePline_which(const QList<QPointF>* pline, QLineF& seg)
{
    const qsizetype n = pline->size();
    if (n < 2)
        return true;
    // For a closed polyline this is not a number, the comparison in the loop then fails for each
    // segment and the polyline counts as simple.
    const double u = unitDx(pline->first(), pline->last());
    for (qsizetype i = 1; i < n; ++i) {
        const double v = unitDx(pline->at(i - 1), pline->at(i));
        // The margin lets almost vertical segments pass. With u = 1, a step of (-1, 1) gives -0.71
        // and is reported, while (-0.005, 1) gives -0.005 and is accepted.
        if (v * u < -0.01) {
            seg = QLineF(pline->at(i - 1), pline->at(i));
            return false;
        }
    }
    return true;
}

bool geotools::IsSimplePline(const QList<QPointF>* pline)
{
    QLineF seg;
    return IsSimplePline_which(pline, seg);
}

// Of the zones containing p, the index of the one with the smallest value is returned, or -1 if
// there is none. Zones may overlap; with equal values the earlier one stays.
int geotools::zoneId(const QList<QVector<QPointF>>* zones, const QList<double>* values, QPointF p)
{
    double best = 1e30;
    int result = -1;
    // A zone without a value cannot be chosen.
    const qsizetype n = std::min(zones->size(), values->size());
    for (qsizetype i = 0; i < n; ++i) {
        const double v = values->at(i);
        // Zero marks a zone that does not take part; without this test it would beat every
        // positive value.
        if (v == 0)
            continue;
        if (QPolygonF(zones->at(i)).containsPoint(p, Qt::OddEvenFill) && v < best) {
            best = v;
            result = int(i);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Contour labels

// The sampled point nearest to `near` (ten samples per segment, the last point
// excluded); returns the index of its segment or -1.
static qsizetype nearestSample(const QList<QPointF>* line, QPointF near, QPointF& pos)
{
    double best = 1e30;
    qsizetype segment = -1;
    for (qsizetype i = 0; i + 1 < line->size(); ++i) {
        const QLineF seg(line->at(i), line->at(i + 1));
        // Sampling stops at 0.9 because the end of a segment is the first sample of the next. The
        // spacing follows the segment: one of length 50 is sampled every 5, so the position found
        // is approximate.
        for (int k = 0; k < 10; ++k) {
            const QPointF q = seg.pointAt(k / 10.0);
            const double d = geotools::DistanceF(q, near);
            if (d < best) {
                best = d;
                pos = q;
                segment = i;
            }
        }
    }
    return segment;
}

void geotools::findContourLabelPos(const QList<QPointF>* line, QPointF near, QPointF& pos, double& angle)
{
    if (line->size() < 2)
        return;
    const qsizetype i = nearestSample(line, near, pos);
    if (i >= 0)
        angle = lineAngle(line->at(i), line->at(i + 1));
}

// Differs from findContourLabelPos only in the angle, which comes from QLineF::angle: degrees from
// 0 up to 360, counter-clockwise on a y-down screen. With fewer than two points neither output is
// written.
void geotools::findContourLabelPos_2(const QList<QPointF>* line, QPointF near, QPointF& pos, double& angle)
{
    if (line->size() < 2)
        return;
    const qsizetype i = nearestSample(line, near, pos);
    if (i >= 0)
        angle = QLineF(line->at(i), line->at(i + 1)).angle();
}

// A label from fraction ta to tb of the line, placed at its left end.
static void labelBetween(const QList<QPointF>* line, double ta, double tb, QPointF& pos, double& angle)
{
    const QPointF a = geotools::PointAtPline(line, ta);
    const QPointF b = geotools::PointAtPline(line, tb);
    // The position switches to whichever end has the smaller x, but the angle is still taken from
    // a to b. It is the angle of the straight chord, so bends between the two points do not affect
    // it.
    pos = b.x() <= a.x() ? b : a;
    angle = geotools::lineAngle(a, b);
}

void geotools::setContourLabelPos(const QList<QPointF>* line, double labelLength, QPointF& pos, double& angle)
{
    const qsizetype n = line->size();
    if (n < 2)
        return;
    // The share of the line that the label covers. A label of 20 on a line of 100 gives 0.2 and
    // spans the fractions 0.4 to 0.6, centred on the middle.
    const double f = labelLength / polylineLenth(line);
    if (f > 0.99) {
        // A label about as long as the line or longer starts at an end vertex. The last vertex is
        // chosen only when the first segment does not head right and the last one heads left; its
        // angle is then read backwards along the line.
        if (line->at(1).x() <= line->at(0).x() && line->at(n - 2).x() > line->at(n - 1).x()) {
            pos = line->at(n - 1);
            angle = lineAngle(line->at(n - 1), line->at(n - 2));
        } else {
            pos = line->at(0);
            angle = lineAngle(line->at(0), line->at(1));
        }
        return;
    }
    labelBetween(line, 0.5 - f / 2, 0.5 + f / 2, pos, angle);
}

// Takes a fixed 2 percent around the middle, whatever the label's length. There is no check for
// short lists: a single point becomes the position itself, and an empty list sets pos to the
// origin.
void geotools::setContourLabelPos_new(const QList<QPointF>* line, QPointF& pos, double& angle)
{
    labelBetween(line, 0.49, 0.51, pos, angle);
}
