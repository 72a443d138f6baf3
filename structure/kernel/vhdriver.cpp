/*
 * Measures a polygon by scanning its points for extremes and by clipping it with axis-parallel
 * bands. The four extremes give the bounding-box corners, which place the narrow bands at either
 * end and the level band for areas. The functions keep no state, so they can be called in any
 * order.
 */
#include "vhdriver.h"

#include "geotools.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

double VhDriver::maxX(const QVector<QPointF>& polygon)
{
    double v = -1e30;
    for (const QPointF& p : polygon)
        v = std::max(v, p.x());
    return v;
}

double VhDriver::minX(const QVector<QPointF>& polygon)
{
    double v = 1e30;
    for (const QPointF& p : polygon)
        v = std::min(v, p.x());
    return v;
}

double VhDriver::maxY(const QVector<QPointF>& polygon)
{
    double v = -1e30;
    for (const QPointF& p : polygon)
        v = std::max(v, p.y());
    return v;
}

double VhDriver::minY(const QVector<QPointF>& polygon)
{
    double v = 1e30;
    for (const QPointF& p : polygon)
        v = std::min(v, p.y());
    return v;
}

// The corners run counter-clockwise from the lower left with y up; they belong to the bounding box
// and need not lie on the polygon.
QPointF VhDriver::conor1(const QPolygonF& p)
{
    return QPointF(minX(p), minY(p));
}

QPointF VhDriver::conor2(const QPolygonF& p)
{
    return QPointF(maxX(p), minY(p));
}

QPointF VhDriver::conor3(const QPolygonF& p)
{
    return QPointF(maxX(p), maxY(p));
}

QPointF VhDriver::conor4(const QPolygonF& p)
{
    return QPointF(minX(p), maxY(p));
}

QPointF VhDriver::LeftBottom(const QVector<QPointF>& polygon)
{
    const QPolygonF p(polygon);
    const QPointF a = conor1(p), d = conor4(p);
    const QRectF band(a.x(), a.y(), 0.1, d.y() - a.y());
    const QRectF piece = p.intersected(QPolygonF(band)).boundingRect();
    // With y up, top() is the smallest y. For a bottom falling from (0, 1) to (10, 0) this gives
    // (0, 0.99), where conor1 gives (0, 0).
    return QPointF(piece.left(), piece.top());
}

QPointF VhDriver::RightBottom(const QVector<QPointF>& polygon)
{
    const QPolygonF p(polygon);
    const QPointF b = conor2(p), c = conor3(p);
    const QRectF band(b.x() - 0.1, b.y(), 0.1, c.y() - b.y());
    const QRectF piece = p.intersected(QPolygonF(band)).boundingRect();
    return QPointF(piece.right(), piece.top());
}

double VhDriver::areaIny1y2(const QVector<QPointF>& polygon, double y1, double y2)
{
    if (y1 == y2)
        return 0;
    const QPolygonF p(polygon);
    const double x1 = minX(p), x2 = maxX(p);
    // Ordering the levels lets callers pass them either way round, as areaUnderY1 does with the
    // upper one first.
    const QRectF band(QPointF(x1, std::min(y1, y2)), QPointF(x2, std::max(y1, y2)));
    const QPolygonF piece = p.intersected(QPolygonF(band));
    const QList<QPointF> points(piece.begin(), piece.end());
    // The absolute value makes the result independent of the direction in which the clipped
    // outline runs.
    return std::fabs(geotools::PolygonArea(&points));
}

double VhDriver::areaUnderY1(const QVector<QPointF>& polygon, double y1)
{
    return areaIny1y2(polygon, y1, minY(polygon));
}

// For 3, -5 and 2 the sum is 5 with sign 1, -5 with sign -1 and 0 with sign 0; an empty list gives
// 0.
double VhDriver::total(const QList<double>& values, int sign)
{
    double sum = 0;
    for (double v : values)
        if (sign == 0 || (sign > 0 && v > 0) || (sign < 0 && v < 0))
            sum += v;
    return sum;
}
