/*
 * Finds the value at a point by trying stored triangles one after another and interpolating
 * between the corners of those that hold it. The y sign is applied once, on construction, so
 * queries need model coordinates. The search runs through the whole list because a later triangle
 * may have a lower rank.
 */
#include "gvvaluegrids.h"

#include "geotools.h"

#include <cmath>

namespace {

// Relative to the triangle's height: with a height of 2, points up to 0.02 beyond that side still
// count.
constexpr double insideTolerance = -0.01;   // smallest area coordinate still inside
// Ranks must lie below this for a hit to set the value.
constexpr double noRank = 1e30;

} // namespace

GvValueGrid::GvValueGrid(const QVector<QPointF>& corners, const double* values, int ySign,
                         double rank, bool logarithmic)
    : x1(corners.at(0).x()), y1(corners.at(0).y() * ySign), x2(corners.at(1).x()),
      y2(corners.at(1).y() * ySign), x3(corners.at(2).x()), y3(corners.at(2).y() * ySign),
      f1(values[0]), f2(values[1]), f3(values[2]), rank(rank), logarithmic(logarithmic)
{
}

void GvValueGrid::L1L2L3(double x, double y, double& L1, double& L2, double& L3) const
{
    // Signed areas let the orientation cancel in the ratios, so clockwise corners work too.
    const double A = geotools::signed_area(x1, y1, x2, y2, x3, y3);
    L1 = geotools::signed_area(x, y, x2, y2, x3, y3) / A;
    L2 = geotools::signed_area(x1, y1, x, y, x3, y3) / A;
    L3 = geotools::signed_area(x1, y1, x2, y2, x, y) / A;
}

bool GvValueGrid::valueAt(double x, double y, double& value) const
{
    double L1 = 0, L2 = 0, L3 = 0;
    L1L2L3(x, y, L1, L2, L3);
    // Written so that a non-finite coordinate (degenerate triangle) is outside.
    if (!(L1 >= insideTolerance && L2 >= insideTolerance && L3 >= insideTolerance))
        return false;
    // Corner values must be positive here; midway between 1e-5 and 1e-3 the result is 1e-4.
    if (logarithmic)
        value = std::pow(10.0, L1 * std::log10(f1) + L2 * std::log10(f2) + L3 * std::log10(f3));
    else
        value = L1 * f1 + L2 * f2 + L3 * f3;
    return true;
}

void GvValueGrids::addGrid(const QVector<QPointF>& corners, const double* values, int ySign,
                           double rank, bool logarithmic)
{
    grids.append(GvValueGrid(corners, values, ySign, rank, logarithmic));
}

bool GvValueGrids::valueAt(double x, double y, double& value) const
{
    double best = noRank;
    bool found = false;
    for (const GvValueGrid& g : grids) {
        double v = 0;
        if (!g.valueAt(x, y, v))
            continue;
        found = true;
        // Strictly less, so equal ranks keep the earlier triangle's value.
        if (g.rank < best) {
            best = g.rank;
            value = v;
        }
    }
    return found;
}
