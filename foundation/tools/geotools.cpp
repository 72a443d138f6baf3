// Distances, areas and point tests of the planar geometry library.
#include "geotools.h"

#include <QtMath>

#include <cmath>

// Measures planar figures and decides whether points lie on or in them. Areas are built from
// signed triangles, so their sign carries the direction of an outline, which the comparison and
// orientation functions rely on. The polygon tests reject an outline of zero area, then try the
// interior, then walk the closed ring segment by segment. The exact segment tests share snapDisp,
// so changing it alters every later call; the _guji forms use a ratio of lengths instead.
double geotools::snapDisp = 1e-5;

// ---------------------------------------------------------------------------
// Distances and areas

double geotools::Distance(QPoint a, QPoint b)
{
    // Widen before subtracting so that far-apart points cannot overflow int.
    const double dx = double(a.x()) - double(b.x());
    const double dy = double(a.y()) - double(b.y());
    return std::sqrt(dx * dx + dy * dy);
}

double geotools::DistanceF(QPointF a, QPointF b)
{
    const double dy = a.y() - b.y();
    const double dx = a.x() - b.x();
    return std::sqrt(dy * dy + dx * dx);
}

double geotools::signed_area(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // Half the cross product of two sides: (0,0), (2,0), (0,2) gives 2, and swapping the last two
    // points gives -2.
    return 0.5 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
}

double geotools::triangleArea(QPointF a, QPointF b, QPointF c)
{
    return signed_area(a.x(), a.y(), b.x(), b.y(), c.x(), c.y());
}

// Centroid of a triangle, as the crossing of two medians. These always cross within their lengths
// unless the corners are collinear; then they are parallel and (0, 0) comes back, so a caller must
// rule out zero area first.
QPointF geotools::triangle_O(double x1, double y1, double x2, double y2, double x3, double y3)
{
    const QPointF p1(x1, y1), p2(x2, y2), p3(x3, y3);
    const QLineF median1(p1, QLineF(p2, p3).pointAt(0.5));
    const QLineF median2(p2, QLineF(p3, p1).pointAt(0.5));
    QPointF centre;
    if (median1.intersects(median2, &centre) == QLineF::BoundedIntersection)
        return centre;
    return QPointF(0, 0);
}

double geotools::PolygonArea(const QList<QPointF>* poly)
{
    const qsizetype n = poly->size();
    if (n < 3)
        return 0;
    const QPointF p0 = poly->at(0);
    double area = 0;
    // A fan of triangles from the first point. Signed parts cancel where the outline is concave,
    // and a repeated closing point adds a triangle of zero area, so open and closed outlines give
    // the same result.
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const QPointF& a = poly->at(i);
        const QPointF& b = poly->at(i + 1);
        area += signed_area(p0.x(), p0.y(), a.x(), a.y(), b.x(), b.y());
    }
    return area;
}

// Returns the signed area and sets the centroid. When the result is 0 the centroid is left as the
// caller passed it.
double geotools::PolygonArea_O(const QVector<QPointF>* poly, QPointF& centroid)
{
    const qsizetype n = poly->size();
    if (n < 3)
        return 0;
    const double x0 = poly->at(0).x();
    const double y0 = poly->at(0).y();
    double sx = 0, sy = 0, area = 0;
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const QPointF& a = poly->at(i);
        const QPointF& b = poly->at(i + 1);
        const double t = signed_area(x0, y0, a.x(), a.y(), b.x(), b.y());
        // A flat triangle has no weight, and its medians have no crossing to use.
        if (t == 0)
            continue;
        const QPointF c = triangle_O(x0, y0, a.x(), a.y(), b.x(), b.y());
        // Offsets from the first point, weighted by signed area. For the square (10,10) to (12,12)
        // the two triangles weigh 2 each with x offsets 4/3 and 2/3: sx = 4, divided by the area 4
        // gives 1, so x = 11.
        sx += t * (c.x() - x0);
        sy += t * (c.y() - y0);
        area += t;
    }
    if (area == 0)
        return 0;
    centroid = QPointF(sx / area + x0, sy / area + y0);
    return area;
}

double geotools::dot(QLineF a, QLineF b)
{
    return (a.x2() - a.x1()) * (b.x2() - b.x1()) + (a.y2() - a.y1()) * (b.y2() - b.y1());
}

void geotools::swap(double& a, double& b)
{
    const double t = a;
    a = b;
    b = t;
}

// ---------------------------------------------------------------------------
// Point tests

bool geotools::PointIsOnSeg(QPointF p, QLineF seg)
{
    // 1. A segment without length holds nothing.
    if (seg.length() < 1e-10)
        return false;
    // 2. Close to an end.
    if (DistanceF(seg.p1(), p) < snapDisp)
        return true;
    if (DistanceF(seg.p2(), p) < snapDisp)
        return true;
    // 3. Foot of the perpendicular from p.
    const double dx = seg.dx(), dy = seg.dy();
    // The direction (dy, -dx) is at right angles to the segment. The crossing is sought on the
    // unbounded lines, so the foot may fall beyond an end, which step 4 checks.
    const QLineF normal(p, p + QPointF(dy, -dx));
    QPointF foot;
    if (normal.intersects(seg, &foot) == QLineF::NoIntersection)
        return false;
    // 4. The foot must lie within the segment.
    if ((foot.x() - seg.x1()) * (seg.x2() - foot.x()) + (foot.y() - seg.y1()) * (seg.y2() - foot.y()) < 0)
        return false;
    // 5. Close enough to the line.
    return DistanceF(foot, p) <= snapDisp;
}

bool geotools::PointIsOnSeg_guji(QPointF p, QLineF seg)
{
    const double len = DistanceF(seg.p1(), seg.p2());
    if (len < 1e-10)
        return false;
    // The points accepted fill an ellipse around the segment, so the tolerance grows with its
    // length: at the middle of a segment of length 10 a point may be about 0.7 away.
    return (DistanceF(p, seg.p2()) + DistanceF(p, seg.p1())) / len < 1.01;
}

// As PointIsOnSeg but without the ends, which that test would accept and so must be turned away
// first.
bool geotools::PointIsOnSegMid(QPointF p, QLineF seg)
{
    if (DistanceF(p, seg.p2()) < snapDisp)
        return false;
    if (DistanceF(p, seg.p1()) < snapDisp)
        return false;
    return PointIsOnSeg(p, seg);
}

bool geotools::PointOnPline(QPointF p, const QList<QPointF>* pline)
{
    for (qsizetype i = 0; i + 1 < pline->size(); ++i) {
        const QLineF seg(pline->at(i), pline->at(i + 1));
        if (seg.length() == 0)
            continue;
        if (PointIsOnSeg(p, seg))
            return true;
    }
    return false;
}

bool geotools::PointOnPline_guji(QPointF p, const QVector<QPointF>* pline)
{
    for (qsizetype i = 0; i + 1 < pline->size(); ++i) {
        if (PointIsOnSeg_guji(p, QLineF(pline->at(i), pline->at(i + 1))))
            return true;
    }
    return false;
}

// Also hands back the segment hit. The first match wins, so a shared vertex gives the earlier
// segment; seg is unchanged when nothing matches.
bool geotools::PointOnPline(QPointF p, const QList<QPointF>* pline, QLineF& seg)
{
    for (qsizetype i = 0; i + 1 < pline->size(); ++i) {
        const QLineF s(pline->at(i), pline->at(i + 1));
        if (PointIsOnSeg(p, s)) {
            seg = s;
            return true;
        }
    }
    return false;
}

// The outline as a closed polyline; one already closed is shared, not copied
// (a slope search asks this of every slice of every trial surface).
static QList<QPointF> closedRing(const QPolygonF& poly)
{
    if (poly.size() > 1 && poly.first() == poly.last())
        return poly;
    QList<QPointF> ring(poly.begin(), poly.end());
    if (!ring.isEmpty())
        ring.append(ring.first());
    return ring;
}

bool geotools::PointInPolygon(QPointF p, QPolygonF poly)
{
    const QList<QPointF>& points = poly;
    if (PolygonArea(&points) == 0)
        return false;
    if (poly.containsPoint(p, Qt::OddEvenFill))
        return true;
    // The fill rule does not count every boundary point as inside, so the edges are tested too,
    // including the closing one.
    const QList<QPointF> ring = closedRing(poly);
    return PointOnPline(p, &ring);
}

bool geotools::PointInPolygon_guji(QPointF p, QPolygonF poly)
{
    const QList<QPointF>& points = poly;
    if (PolygonArea(&points) == 0)
        return false;
    if (poly.containsPoint(p, Qt::OddEvenFill))
        return true;
    const QList<QPointF> ring = closedRing(poly);
    return PointOnPline_guji(p, &ring);
}

// Index of the first point nearer than 0.001, or -1. This distance is fixed and does not follow
// snapDisp.
int geotools::pointInVector(QPointF p, const QVector<QPointF>* points)
{
    for (qsizetype i = 0; i < points->size(); ++i) {
        if (DistanceF(p, points->at(i)) < 0.001)
            return int(i);
    }
    return -1;
}

int geotools::pointInList(QPointF p, const QList<QPointF>* points)
{
    return pointInVector(p, points);
}

bool geotools::isSamePolygon(QVector<QPointF>* a, QVector<QPointF>* b)
{
    if (a->size() != b->size())
        return false;
    // The areas are signed, so a square of area 4 listed the other way round (-4) is a different
    // polygon, while one starting at another corner still matches.
    if (std::fabs(PolygonArea(a) - PolygonArea(b)) > 1e-4)
        return false;
    for (const QPointF& p : std::as_const(*a)) {
        if (pointInVector(p, b) < 0)
            return false;
    }
    return true;
}

int geotools::segInList(GvSegment s, const QList<GvSegment>* segments)
{
    for (qsizetype i = 0; i < segments->size(); ++i) {
        const GvSegment& t = segments->at(i);
        // Direction is ignored: (3, 7) matches (7, 3).
        if ((t.i1 == s.i1 && t.i2 == s.i2) || (t.i1 == s.i2 && t.i2 == s.i1))
            return int(i);
    }
    return -1;
}

// Whether the point just left (y up) of the edge's midpoint lies inside.
static bool leftOfEdgeInside(const QPolygonF& poly, QLineF edge)
{
    const QPointF mid = edge.pointAt(0.5);
    const double len = edge.length();
    // Unit normal on the right of the edge, hence the minus below: for (0,0) to (10,0) it is (0,
    // -1), and the point tested is (5, 0.00001). The edge must have length, which the caller
    // ensures.
    const QPointF u(edge.dy() / len, -edge.dx() / len);
    return poly.containsPoint(mid - 1e-5 * u, Qt::OddEvenFill);
}

// A simple outline keeps its interior on one side of all its edges. In a figure of eight one lobe
// runs anticlockwise and the other clockwise, so the side changes, and the first change decides.
bool geotools::polygonIs8shap_old(const QVector<QPointF>* poly)
{
    const qsizetype n = poly->size();
    if (n < 1)
        return false;
    const QPolygonF polygon(*poly);
    bool haveRef = false;
    bool ref = false;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QLineF edge(poly->at(i), poly->at(i + 1));
        // Too short to give a dependable direction for the side test.
        if (edge.length() <= 1e-5)
            continue;
        const bool in = leftOfEdgeInside(polygon, edge);
        if (!haveRef) {
            ref = in;
            haveRef = true;
        } else if (in != ref) {
            return true;
        }
    }
    const QLineF closing(poly->at(n - 1), poly->at(0));
    // The outline already ends at its start, so the loop has seen every edge and found no change.
    if (closing.length() <= 1e-5)
        return false;
    if (!haveRef)
        return false;
    return leftOfEdgeInside(polygon, closing) != ref;
}

// ---------------------------------------------------------------------------
// Orientation of point vectors

void geotools::reverseVector(QVector<QPointF>* points)
{
    const qsizetype n = points->size();
    // Stops at half the length, or the pairs would be swapped back; with an odd count the middle
    // point stays.
    for (qsizetype i = 0; i < n / 2; ++i)
        points->swapItemsAt(i, n - 1 - i);
}

void geotools::antiClockwise(QList<QPointF>* points)
{
    // An outline of zero area has no direction and keeps its order.
    if (PolygonArea(points) < 0)
        reverseVector(points);
}
