// Symbol and diagram path builders: supports, springs, arrows, load and
// value diagrams, dimensions, level marks and graph markers. Every builder
// adds move-to/line-to pairs only, so nothing is filled unless a caller
// closes figures itself. Scene coordinates, y down.
#include "gvcaditem.h"

#include "geotools.h"
#include "loadonsegs.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRadPerDeg = 0.017453292519943295;

// Arrows per load segment at most; a tiny spacing on a long segment would
// otherwise make millions of arrows.
constexpr int kMaxLoadArrows = 1000;

// One segment as its own subpath. QPainterPath drops a line to the current
// point, so a zero-length segment is added as a unit line and then moved onto
// its start: every segment keeps its move-to/line-to pair. Qt also drops
// points it cannot hold (not finite, or beyond 1e128): only a line-to that
// was really added is moved.
void addLine(QPainterPath &path, const QPointF &a, const QPointF &b)
{
    path.moveTo(a);
    if (a != b) {
        path.lineTo(b);
        return;
    }
    const int before = path.elementCount();
    path.lineTo(a + QPointF(1, 0));
    if (path.elementCount() > before)
        path.setElementPositionAt(path.elementCount() - 1, b.x(), b.y());
}

// Unit normal (dy, -dx)/L of a segment; zero for a segment of zero length.
QPointF unitNormal(const QLineF &seg)
{
    const double len = seg.length();
    if (!(len > 0))
        return QPointF(0, 0);
    return QPointF(seg.dy(), -seg.dx()) / len;
}

QPointF unitDirection(const QLineF &seg)
{
    const double len = seg.length();
    if (!(len > 0))
        return QPointF(0, 0);
    return QPointF(seg.dx(), seg.dy()) / len;
}

// A symbol table point (tx, ty) at (x, y), scaled by k and turned by the
// angle a (radians, anticlockwise on screen).
QPointF symbolPoint(double tx, double ty, double x, double y, double k, double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    return QPointF(x + k * (tx * c + ty * s), y + k * (ty * c - tx * s));
}

template <std::size_t N>
void symbolPoints(const double (&table)[N][2], double x, double y, double k, double angle,
                  QPointF (&out)[N])
{
    const double a = angle * kRadPerDeg;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = symbolPoint(table[i][0], table[i][1], x, y, k, a);
}

// Spacing of load arrows: a spacing that is not a positive number takes the
// default length / parts.
double loadSpacing(double spacing, double length, int parts)
{
    if (std::isfinite(spacing) && spacing > 0)
        return spacing;
    return length / parts;
}

// Integer part of ratio, at least `least`, at most kMaxLoadArrows. The
// small allowance keeps 0.3 / 0.1 from giving 2.
int arrowCount(double ratio, int least)
{
    const double c = std::floor(ratio + 1e-9);
    if (!(c >= least))  // also NaN
        return least;
    return c > kMaxLoadArrows ? kMaxLoadArrows : int(c);
}

// Dimension line from E1-E2 through p: the whole span when p lies on it,
// otherwise from the end farther from p to p.
void addDimensionLine(QPainterPath &path, const QPointF &e1, const QPointF &e2, const QPointF &p)
{
    const double d1 = QLineF(e1, p).length();
    const double d2 = QLineF(e2, p).length();
    if (d1 + d2 - QLineF(e1, e2).length() > 0.001)
        addLine(path, d2 < d1 ? e1 : e2, p);
    else
        addLine(path, e1, e2);
}

// Extension line p-e shifted by size/5 along its own direction: a gap at the
// measured point and an overshoot past the dimension line.
void addExtensionLine(QPainterPath &path, const QPointF &p, const QPointF &e, double size,
                      double minLength)
{
    const QLineF ext(p, e);
    if (!(ext.length() > minLength))
        return;
    const QPointF shift = unitDirection(ext) * (size / 5.0);
    addLine(path, p + shift, e + shift);
}

} // namespace

// --- supports and symbols ---

void GvCadItem::path_springSymbol(QPainterPath &path, double x, double y, double size, double angle)
{
    static const double table[11][2] = {{0, 0}, {1.5, 0}, {2, 1}, {3, -1}, {4, 1}, {5, -1},
                                        {6, 1}, {6.5, 0}, {8, 0}, {8, -1}, {8, 1}};
    QPointF p[11];
    symbolPoints(table, x, y, size / 8.0, angle, p);
    for (int i = 0; i + 1 < 11; ++i)
        addLine(path, p[i], p[i + 1]);
}

void GvCadItem::path_hingeSupport(QPainterPath &path, double x, double y, double size, double angle)
{
    static const double table[3][2] = {{0, 0}, {-1, -1.4}, {1, -1.4}};
    QPointF p[3];
    symbolPoints(table, x, y, size / 1.4, angle, p);
    addLine(path, p[0], p[1]);
    addLine(path, p[1], p[2]);
    addLine(path, p[2], p[0]);
}

void GvCadItem::path_linkSupport(QPainterPath &path, double x, double y, double size, double angle)
{
    static const double table[10][2] = {{0, 0}, {1, 1}, {2, 0}, {1, -1}, {6, 0},
                                        {7, 1}, {8, 0}, {7, -1}, {8, 1}, {8, -1}};
    QPointF p[10];
    symbolPoints(table, x, y, size / 8.0, angle, p);
    // Diamond at the start, diamond at the end, the bar between, cross bar.
    addLine(path, p[0], p[1]);
    addLine(path, p[1], p[2]);
    addLine(path, p[2], p[3]);
    addLine(path, p[3], p[0]);
    addLine(path, p[4], p[5]);
    addLine(path, p[5], p[6]);
    addLine(path, p[6], p[7]);
    addLine(path, p[7], p[4]);
    addLine(path, p[2], p[4]);
    addLine(path, p[8], p[9]);
}

QPainterPath GvCadItem::path_rainArrow(QPointF p, double size)
{
    QPainterPath path;
    addLine(path, QPointF(p.x() - size / 2, p.y() - size), p);
    addLine(path, p, QPointF(p.x() + size / 2, p.y() - size));
    addLine(path, p, QPointF(p.x(), p.y() - 2 * size));
    return path;
}

// --- arrows ---

QPainterPath GvCadItem::path_arrow(QPointF p1, QPointF p2, bool both, double pos, double ratio)
{
    QPainterPath path;
    const QLineF line(p1, p2);
    const QPointF n = unitNormal(line);
    const double w = line.length() * pos * ratio;

    // Each head is a narrow triangle with its tip at one end and its base
    // pos * L from the other end.
    addLine(path, p1, p2);
    const QPointF b = line.pointAt(pos);
    addLine(path, p2, b + n * w);
    addLine(path, b + n * w, b - n * w);
    addLine(path, b - n * w, p2);
    if (both) {
        const QPointF b2 = line.pointAt(1.0 - pos);
        addLine(path, p1, b2 + n * w);
        addLine(path, b2 + n * w, b2 - n * w);
        addLine(path, b2 - n * w, p1);
    }
    return path;
}

bool GvCadItem::addPath_arrow(QPainterPath &path, QPointF p1, QPointF p2, bool both, double pos,
                              double ratio)
{
    if (!(QLineF(p1, p2).length() >= 0.00001))
        return false;
    path.addPath(path_arrow(p1, p2, both, pos, ratio));
    return true;
}

void GvCadItem::arrowHead_xMinus(double x, double y, double size, QPointF out[3])
{
    out[0] = QPointF(x - size / 4, y + size / 2);
    out[1] = QPointF(x - size / 4, y - size / 2);
    out[2] = QPointF(x - size, y);
}

void GvCadItem::arrowHead_xPlus(double x, double y, double size, QPointF out[3])
{
    out[0] = QPointF(x + size / 4, y + size / 2);
    out[1] = QPointF(x + size / 4, y - size / 2);
    out[2] = QPointF(x + size, y);
}

void GvCadItem::arrowHead_yMinus(double x, double y, double size, QPointF out[3])
{
    out[0] = QPointF(x + size / 2, y - size / 4);
    out[1] = QPointF(x - size / 2, y - size / 4);
    out[2] = QPointF(x, y - size);
}

void GvCadItem::arrowHead_yPlus(double x, double y, double size, QPointF out[3])
{
    out[0] = QPointF(x + size / 2, y + size / 4);
    out[1] = QPointF(x - size / 2, y + size / 4);
    out[2] = QPointF(x, y + size);
}

void GvCadItem::arrowHead_yMinus45(double x, double y, double size, QPointF out[3])
{
    QTransform t;
    t.rotate(45);
    const QPointF at(x, y);
    out[0] = t.map(QPointF(size / 2, -size / 4)) + at;
    out[1] = t.map(QPointF(-size / 2, -size / 4)) + at;
    out[2] = t.map(QPointF(0, -size)) + at;
}

void GvCadItem::arrowHead_yPlus45(double x, double y, double size, QPointF out[3])
{
    QTransform t;
    t.rotate(45);
    const QPointF at(x, y);
    out[0] = t.map(QPointF(size / 2, size / 4)) + at;
    out[1] = t.map(QPointF(-size / 2, size / 4)) + at;
    out[2] = t.map(QPointF(0, size)) + at;
}

// --- value and load diagrams ---

void GvCadItem::addPath_valueTrapezoid(QPainterPath &path, QLineF segment, double startValue,
                                       double endValue, double scale)
{
    if (!(segment.length() >= 0.00001))
        return;
    // Positive values lie opposite the normal: below a left-to-right segment.
    const QPointF n = unitNormal(segment);
    const QPointF a = segment.p1() - n * (startValue * scale);
    const QPointF b = segment.p2() - n * (endValue * scale);
    addLine(path, a, b);
    addLine(path, segment.p1(), a);
    addLine(path, segment.p2(), b);
}

void GvCadItem::addPath_loadArrows(QPainterPath &path, QLineF segment, double startValue,
                                   double endValue, double scale, int mode, double spacing)
{
    // 1. Nothing to draw.
    const double len = segment.length();
    if (!(std::fabs(startValue) + std::fabs(endValue) >= 0.000001) || !(len >= 0.00001))
        return;

    // 2. The value line: across the segment, or vertical in mode 1.
    const QPointF p1 = segment.p1();
    const QPointF p2 = segment.p2();
    const QPointF n = unitNormal(segment);
    QPointF a, b;
    if (mode == 1) {
        const double sigma = n.y() >= 0 ? 1.0 : -1.0;
        a = QPointF(p1.x(), p1.y() - sigma * scale * std::fabs(startValue));
        b = QPointF(p2.x(), p2.y() - sigma * scale * std::fabs(endValue));
    } else {
        a = p1 - n * (std::fabs(startValue) * scale);
        b = p2 - n * (std::fabs(endValue) * scale);
    }
    addLine(path, a, b);

    // 3. Arrow count.
    const int c = arrowCount(len * 1.8 / loadSpacing(spacing, len, 6), 3);

    // 4. Arrows press onto the segment for a positive load, pull away otherwise.
    const double dominant = std::fabs(endValue) > std::fabs(startValue) ? endValue : startValue;
    const QLineF top(a, b);
    for (int i = 0; i <= c; ++i) {
        const double t = double(i) / c;
        if (dominant > 0)
            addPath_arrow(path, top.pointAt(t), segment.pointAt(t), false, 0.2, 0.2);
        else
            addPath_arrow(path, segment.pointAt(t), top.pointAt(t), false, 0.2, 0.2);
    }
}

void GvCadItem::addPath_splitLoadArrows(QPainterPath &path, QLineF segment, double startValue,
                                        double endValue, double scale, int mode, double spacing)
{
    addLine(path, segment.p1(), segment.p2());
    if (startValue * endValue >= 0) {
        addPath_loadArrows(path, segment, startValue, endValue, scale, mode, spacing);
        return;
    }
    // Opposite signs: split where the linear load crosses zero.
    const QPointF z = segment.pointAt(std::fabs(startValue) / std::fabs(endValue - startValue));
    addPath_loadArrows(path, QLineF(segment.p1(), z), startValue, 0.0, scale, mode, spacing);
    addPath_loadArrows(path, QLineF(z, segment.p2()), 0.0, endValue, scale, mode, spacing);
}

QPainterPath GvCadItem::path_polyline(const QList<QPointF> &points, bool closed)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    for (int i = 0; i + 1 < points.size(); ++i)
        addLine(path, points[i], points[i + 1]);
    if (closed)
        addLine(path, points.last(), points.first());
    return path;
}

// The value lists of the diagrams run parallel to the points or segments; a
// segment without its values gets no trapezoid or arrows.

QPainterPath GvCadItem::path_valueDiagram(const QList<QPointF> &points, const QList<double> &values,
                                          double scale)
{
    QPainterPath path = path_polyline(points, false);
    for (int i = 0; i + 1 < points.size() && i + 1 < values.size(); ++i)
        addPath_valueTrapezoid(path, QLineF(points[i], points[i + 1]), values[i], values[i + 1], scale);
    return path;
}

QPainterPath GvCadItem::path_segmentValueDiagram(const QList<QLineF> &segments,
                                                 const QList<double> &startValues,
                                                 const QList<double> &endValues, double scale)
{
    QPainterPath path;
    for (int i = 0; i < segments.size(); ++i) {
        addLine(path, segments[i].p1(), segments[i].p2());
        if (i < startValues.size() && i < endValues.size())
            addPath_valueTrapezoid(path, segments[i], startValues[i], endValues[i], scale);
    }
    return path;
}

QPainterPath GvCadItem::path_loadDiagram(const QList<QPointF> &points, const QList<double> &values,
                                         double scale, int mode, double spacing)
{
    QPainterPath path;
    for (int i = 0; i + 1 < points.size() && i + 1 < values.size(); ++i)
        addPath_splitLoadArrows(path, QLineF(points[i], points[i + 1]), values[i], values[i + 1],
                                scale, mode, spacing);
    return path;
}

QPainterPath GvCadItem::path_segmentLoadDiagram(const QList<QLineF> &segments,
                                                const QList<double> &startValues,
                                                const QList<double> &endValues, double scale,
                                                int mode, double spacing)
{
    QPainterPath path;
    for (int i = 0; i < segments.size() && i < startValues.size() && i < endValues.size(); ++i)
        addPath_splitLoadArrows(path, segments[i], startValues[i], endValues[i], scale, mode, spacing);
    return path;
}

QPainterPath GvCadItem::path_loadOnsegs(LoadOnSegs *loads, double scale, double spacing)
{
    QPainterPath path;
    if (!loads)
        return path;
    auto valueAt = [](const QList<double> &list, int i) { return i < list.size() ? list[i] : 0.0; };
    for (int i = 0; i < loads->segments.size(); ++i) {
        // 1. Scaled values, direction and normal in model coordinates (y up).
        const QLineF seg = loads->segments[i];
        if (!(seg.length() >= 0.00001))
            continue;  // no direction to draw along
        const double q1 = scale * valueAt(loads->qnStart, i);
        const double q2 = scale * valueAt(loads->qnEnd, i);
        const double s1 = scale * valueAt(loads->qtStart, i);
        const double s2 = scale * valueAt(loads->qtEnd, i);
        const QPointF u = unitDirection(seg);
        const QPointF n = unitNormal(seg);

        // 2-3. The value line, both lines in scene coordinates.
        const QPointF a = seg.p1() + n * q1 - u * s1;
        const QPointF b = seg.p2() + n * q2 - u * s2;
        const QLineF top = geotools::y_LineF(QLineF(a, b));
        const QLineF base = geotools::y_LineF(seg);
        addLine(path, top.p1(), top.p2());

        // 4-5. Arrows from the value line onto the segment.
        const double len = base.length();
        const int k = arrowCount(len / loadSpacing(spacing, len, 6), 2);
        for (int j = 0; j <= k; ++j) {
            const double t = double(j) / k;
            addPath_arrow(path, top.pointAt(t), base.pointAt(t), false, 0.2, 0.2);
        }
    }
    return path;
}

// --- dimensions and marks ---

QPainterPath GvCadItem::path_dimensionXY(QPointF p1, QPointF p2, QPointF p3, double size, int kind)
{
    QPainterPath path;
    // 1. Extension line ends: on the horizontal through p3 (kinds 1, 3, 4)
    //    or on the vertical through p3 (kind 2).
    QPointF e1, e2;
    if (kind == 1 || kind == 3 || kind == 4) {
        e1 = QPointF(p1.x(), p3.y());
        e2 = QPointF(p2.x(), p3.y());
    } else if (kind == 2) {
        e1 = QPointF(p3.x(), p1.y());
        e2 = QPointF(p3.x(), p2.y());
    } else {
        return path;
    }
    // 2-3.
    addDimensionLine(path, e1, e2, p3);
    addExtensionLine(path, p1, e1, size, 0.0001);
    addExtensionLine(path, p2, e2, size, 0.0001);
    return path;
}

QPainterPath GvCadItem::path_dimensionAligned(QPointF p1, QPointF p2, QPointF p3, double size)
{
    QPainterPath path;
    // 1. The dimension line through p3, parallel to p1-p2, cut by the
    //    perpendiculars at p1 and p2.
    const QLineF d(p3, p3 + (p2 - p1));
    const QPointF nrm(p2.y() - p1.y(), -(p2.x() - p1.x()));
    QPointF i1, i2;
    if (d.intersects(QLineF(p1, p1 + nrm), &i1) == QLineF::NoIntersection
        || d.intersects(QLineF(p2, p2 + nrm), &i2) == QLineF::NoIntersection)
        return path;
    // 2-3.
    addExtensionLine(path, p1, i1, size, 0.00001);
    addExtensionLine(path, p2, i2, size, 0.00001);
    addDimensionLine(path, i1, i2, p3);
    return path;
}

QPainterPath GvCadItem::path_levelMark(QPointF p1, QPointF p2, double size, bool water)
{
    QPainterPath path;
    addLine(path, p1, p2);
    // Inverted triangle with its tip at p2.
    const QPointF left(p2.x() - size / 2, p2.y() - 0.8 * size);
    const QPointF right(p2.x() + size / 2, p2.y() - 0.8 * size);
    addLine(path, p2, left);
    addLine(path, left, right);
    addLine(path, right, p2);
    if (water) {
        addLine(path, QPointF(p2.x(), p2.y() + 0.3 * size), QPointF(p2.x() + size, p2.y() + 0.3 * size));
        addLine(path, QPointF(p2.x() + 0.25 * size, p2.y() + 0.6 * size),
                QPointF(p2.x() + 0.75 * size, p2.y() + 0.6 * size));
    }
    return path;
}

// --- graph markers ---

QPainterPath GvCadItem::path_regularPolygon(QPointF centre, double size, int n, double startAngle)
{
    if (n <= 0)
        return QPainterPath();
    // Angles run clockwise on screen; this 2 pi is the markers' own.
    const double twoPi = 6.2831852;
    const double step = twoPi / n;
    const double start = twoPi * startAngle / 360.0;
    QList<QPointF> vertices;
    vertices.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double t = i * step + start;
        vertices << QPointF(centre.x() + std::cos(t) * size / 2, centre.y() + std::sin(t) * size / 2);
    }
    return path_polyline(vertices, true);
}

QPainterPath GvCadItem::path_plus(QPointF centre, double size)
{
    QPainterPath path;
    const double h = size / 2;
    addLine(path, QPointF(centre.x() - h, centre.y()), QPointF(centre.x() + h, centre.y()));
    addLine(path, QPointF(centre.x(), centre.y() - h), QPointF(centre.x(), centre.y() + h));
    path.moveTo(centre);
    return path;
}

QPainterPath GvCadItem::path_cross(QPointF centre, double size)
{
    QPainterPath path;
    const double h = size / 2;
    addLine(path, QPointF(centre.x() - h, centre.y() - h), QPointF(centre.x() + h, centre.y() + h));
    addLine(path, QPointF(centre.x() + h, centre.y() - h), QPointF(centre.x() - h, centre.y() + h));
    path.moveTo(centre);
    return path;
}

QPainterPath GvCadItem::path_marker(QPointF centre, double size, int kind)
{
    auto gon = [&](int n, double angle, double s) { return path_regularPolygon(centre, s, n, angle); };
    auto twice = [&](int n, double angle) {
        QPainterPath p = gon(n, angle, size);
        p.addPath(gon(n, angle, size / 2));
        return p;
    };
    auto with = [](QPainterPath a, const QPainterPath &b) {
        a.addPath(b);
        return a;
    };
    switch (kind) {
    case 0: return gon(3, 90, size);
    case 1: return path_plus(centre, size);
    case 2: return path_cross(centre, size);
    case 3: return gon(12, 0, size);
    case 4: return with(path_plus(centre, size), path_cross(centre, size));
    case 5: return gon(4, 45, size);
    case 6: return with(gon(12, 0, size), path_cross(centre, size));
    case 7: return with(gon(4, 45, size), path_cross(centre, size));
    case 8: return gon(4, 90, size);
    case 9: return with(gon(4, 90, size), path_plus(centre, size));
    case 10: return gon(3, 270, size);
    case 11: return twice(4, 45);
    case 12: return twice(3, 180);
    case 13: return gon(5, 0, size);
    case 14: return twice(12, 0);
    case 15: return twice(4, 0);
    default: return QPainterPath();
    }
}
