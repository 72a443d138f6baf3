#pragma once

#include "gvcad2d_export.h"

#include <QList>
#include <QPointF>

// Small value classes that turn a few defining points into sampled point
// lists. Scene coordinates, y pointing down; angles counter-clockwise as seen
// on screen.

// Circular arc through three points.
class GVCAD2D_EXPORT GvArc3p
{
public:
    GvArc3p() = default;

    void setPoints(const QPointF &a, const QPointF &b, const QPointF &c);
    // Samples the arc through p0, p1 and p2 with 2*(n/2)+1 points, at least
    // 3, with increasing angle; the end points are exactly p0 and p2. Also
    // sets centre, radius, angles and the middle point. Collinear points give
    // an empty list and change nothing. With closed set the first point is
    // repeated at the end.
    QList<QPointF> points(bool closed = false);

    double startAngle() const;  // degrees
    double endAngle() const;    // degrees

    QPointF p0, p1, p2;
    QPointF center;
    QPointF midPoint;
    double radius = 0.0;
    double start = 0.0;  // radians
    double end = 0.0;    // radians, end >= start after points()
    int n = 0;
};

// Full circle from its centre and a rim point, as a closed ring of n points.
class GVCAD2D_EXPORT GvCircle2p
{
public:
    QList<QPointF> points() const;

    QPointF center;
    QPointF rim;
    int n = 0;
};

// Parabola through three points (p1 is the middle sample for an odd count).
class GVCAD2D_EXPORT GvParabola3p
{
public:
    void setCount(int requested);  // at least 5, always odd
    QList<QPointF> points(bool closed = false) const;

    QPointF p0, p1, p2;
    int n = 5;
};

// Cubic through four points.
class GVCAD2D_EXPORT GvCubic4p
{
public:
    void setPoints(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d);
    void setCount(int requested);  // at least 7, never divisible by 3
    QList<QPointF> points(bool closed = false) const;

    QPointF p0, p1, p2, p3;
    int n = 7;
};

// Smooth curve through all points by blended parabolas, precision/2 points
// per span (3 to 10). Fewer than three points are returned unchanged.
GVCAD2D_EXPORT QList<QPointF> makeSplinePoints(int precision, const QList<QPointF> &points);
