#pragma once
// The trial surfaces of the critical-surface search: the circle through three
// points as a polyline, and the point a given depth below a chord.
#include "gvslopestability_export.h"

#include <QList>
#include <QPointF>

struct GVSLOPESTABILITY_EXPORT slopeArc
{
    QPointF p1;              // first end
    QPointF p2;              // a point between the ends
    QPointF p3;              // second end
    QPointF centre;          // computed
    double radius = 0;       // computed
    double startAngle = 0;   // swept interval, radians clockwise from +x (y up); computed
    double endAngle = 0;
    int segments = 30;

    // The centre and radius of the circle through the three points; false
    // when they lie on a line.
    bool fit();
    // 2*(segments/2) + 1 points from one end to the other through p2, the ends
    // exactly p1 and p3; with `close` the first point once more. None when the
    // three points lie on a line.
    QList<QPointF> points(bool close);
    // The same into `out`, reusing its storage.
    void points(bool close, QList<QPointF>& out);
};

// The point `depth` below the chord from `a` to `b` (a left of b) at the
// fraction `t` of the chord, along the chord's unit normal (-dy, dx).
GVSLOPESTABILITY_EXPORT QPointF pointBelowChord(const QPointF& a, const QPointF& b, double t, double depth);

// Whether the polyline of a circular arc about `centre` with `radius`
// (points of equal angular steps, the ends on the boundary) meets the
// closed polyline `boundary` at its two ends only, as
// geotools::plineXpline finds meeting places: each end on a boundary
// segment, nothing else within the snap tolerance. True only when that is
// certain from the signed distances of the arc's points to every boundary
// segment near it and of the boundary's vertices to the circle; false
// whenever plineXpline has to decide. A search asks this of every trial
// arc: most lie clear of the boundary between their ends.
GVSLOPESTABILITY_EXPORT bool arcMeetsOnlyAtEnds(const QList<QPointF>& arc, const QList<QPointF>& boundary,
                                                 QPointF centre, double radius);
