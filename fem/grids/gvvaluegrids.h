#pragma once
// A property that varies over the section (permeability, thickness): value
// triangles grouped in regions. Where regions overlap, the smaller one
// (lower rank, its area) gives the value. Model coordinates, y up.
#include "gvfemdata_export.h"

#include <QList>
#include <QPointF>
#include <QVector>

// One triangle with a value at each corner.
class GVFEMDATA_EXPORT GvValueGrid
{
public:
    // The first three corners, each y multiplied by ySign (-1 turns scene
    // coordinates into model coordinates), and the first three values.
    GvValueGrid(const QVector<QPointF>& corners, const double* values, int ySign, double rank,
                bool logarithmic);

    // Area coordinates of (x, y).
    void L1L2L3(double x, double y, double& L1, double& L2, double& L3) const;
    // True and the value when the point lies in the triangle (an area
    // coordinate down to -0.01 still counts); false and value unchanged
    // otherwise. Logarithmic values vary linearly in log10.
    bool valueAt(double x, double y, double& value) const;

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    double f1 = 0, f2 = 0, f3 = 0;
    double rank = 0;   // area of the region the triangle belongs to
    bool logarithmic = false;
};

// The triangles in insertion order; implicitly shared.
class GVFEMDATA_EXPORT GvValueGrids
{
public:
    GvValueGrids() = default;

    void addGrid(const QVector<QPointF>& corners, const double* values, int ySign, double rank,
                 bool logarithmic);
    void clear() { grids.clear(); }
    int count() const { return int(grids.size()); }
    // True when some triangle holds the point; the value of the first
    // triangle, in insertion order, of the smallest region holding it.
    // False and value unchanged otherwise.
    bool valueAt(double x, double y, double& value) const;

private:
    QList<GvValueGrid> grids;
};
