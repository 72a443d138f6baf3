#pragma once
// A value given along a polyline: one value per vertex, linear along each
// segment (model coordinates, y up).
#include "gvseep2d_export.h"

#include <QList>
#include <QPointF>

class GVSEEP2D_EXPORT GvLaplaceBC1
{
public:
    GvLaplaceBC1() = default;
    // values holds at least as many entries as points.
    GvLaplaceBC1(QList<QPointF> points, QList<double> values);

    // 1 and the value at (x, y) when a segment holds the point (the first
    // one, so a shared vertex takes the earlier segment); 0 and value
    // unchanged otherwise.
    int Apply(double x, double y, double& value) const;

    QList<QPointF> points;
    QList<double> values;
};
