#pragma once
// The parabola-type trial surface of the critical-surface search: the cubic
// through four points.
#include "gvslopestability_export.h"

#include <QList>
#include <QPointF>

struct GVSLOPESTABILITY_EXPORT slopeCurve
{
    QPointF p1;          // entry on the ground line
    QPointF p2;
    QPointF p3;
    QPointF p4;          // exit on the ground line
    int count = 30;      // number of curve points

    // `count` points of the cubic that takes p1..p4 at the equally spaced
    // parameters -3, -1, 1, 3, from p1 to p4; with `close` the first once more.
    QList<QPointF> points(bool close) const;
    // The same into `out`, reusing its storage.
    void points(bool close, QList<QPointF>& out) const;
};
