/*
 * Gives the element size wanted at a location: that of the point, curve or surface asked about,
 * lowered near curves finer than a surface they bound or lie in. The constructor collects those
 * curves as sources and files each under the grid cells it can influence. size() then picks the
 * entity's own size, and graded() lowers it using just the sources filed under the location's
 * cell.
 */
#include "gvmeshsizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

GvMeshSizer::GvMeshSizer(const GvPlaneGeometry& geometry) : g(geometry)
{
    // 1. The coarsest surface beside or around each curve.
    std::vector<double> coarser(g.curves.size(), 0);
    for (const GvPlaneGeometry::Surface& s : g.surfaces) {
        largest = std::max(largest, s.size);
        // Loop entries are signed and count from 1, so -3 means curve 2; embedded entries are
        // plain indices.
        for (const std::vector<int>& loop : s.loops)
            for (int c : loop)
                coarser[std::abs(c) - 1] = std::max(coarser[std::abs(c) - 1], s.size);
        for (int c : s.embedded)
            coarser[c] = std::max(coarser[c], s.size);
    }
    for (const GvPlaneGeometry::Curve& c : g.curves)
        largest = std::max(largest, c.size);

    // 2. Curves finer than that are sources, reaching as far as their
    // sizes take to grow to the coarser one.
    std::vector<double> reach;
    double xmin = std::numeric_limits<double>::max(), ymin = xmin, xmax = -xmin, ymax = -xmin;
    for (size_t c = 0; c < g.curves.size(); ++c) {
        const GvPlaneGeometry::Curve& curve = g.curves[c];
        // Also skips a curve that no surface uses, as its coarser stays 0.
        if (!(curve.size < coarser[c]))
            continue;
        const GvPlaneGeometry::Point& p = g.points[curve.p1];
        const GvPlaneGeometry::Point& q = g.points[curve.p2];
        sources.push_back({p.x, p.y, q.x, q.y, curve.size});
        reach.push_back((coarser[c] - curve.size) / growth);
        xmin = std::min({xmin, p.x, q.x});
        xmax = std::max({xmax, p.x, q.x});
        ymin = std::min({ymin, p.y, q.y});
        ymax = std::max({ymax, p.y, q.y});
    }
    if (sources.empty())
        return;

    // 3. A grid of cells about twice the mean reach, at most 64 a side.
    double meanReach = 0;
    for (double r : reach)
        meanReach += r / reach.size();
    const double extent = std::max(xmax - xmin, ymax - ymin);
    // An extent of 100 with a mean reach of 5 gives 11 cells. cells, x0, y0 and h must be set
    // before cell() is called below.
    cells = std::clamp(int(extent / (2 * meanReach)) + 1, 1, 64);
    x0 = xmin;
    y0 = ymin;
    h = extent > 0 ? extent / cells : 1;
    grid.assign(size_t(cells) * cells, {});
    for (int i = 0; i < int(sources.size()); ++i) {
        const Source& s = sources[i];
        const int i0 = cell(std::min(s.x1, s.x2) - reach[i], x0), i1 = cell(std::max(s.x1, s.x2) + reach[i], x0);
        const int j0 = cell(std::min(s.y1, s.y2) - reach[i], y0), j1 = cell(std::max(s.y1, s.y2) + reach[i], y0);
        for (int j = j0; j <= j1; ++j)
            for (int k = i0; k <= i1; ++k)
                grid[size_t(j) * cells + k].push_back(i);
    }
}

int GvMeshSizer::cell(double v, double origin) const
{
    const double c = std::floor((v - origin) / h);
    // Locations beyond the grid count as in its border cells, for filing and lookup alike, so a
    // source reaching outside is still found there.
    return c < 0 ? 0 : c >= cells ? cells - 1 : int(c);
}

double GvMeshSizer::graded(double x, double y, double limit) const
{
    if (grid.empty())
        return limit;
    double best = limit;
    // Distance is straight-line and ignores surface borders, so a source can also refine a
    // neighbouring surface.
    for (int i : grid[size_t(cell(y, y0)) * cells + cell(x, x0)]) {
        const Source& s = sources[i];
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
        const double len2 = dx * dx + dy * dy;
        // Nearest position along the segment, held to its ends: from (0,0) to (10,0), the point
        // (13,4) gives t = 1 and d = 5.
        const double t = len2 > 0 ? std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / len2, 0.0, 1.0) : 0;
        const double d = std::hypot(x - s.x1 - t * dx, y - s.y1 - t * dy);
        best = std::min(best, s.size + growth * d);
    }
    return best;
}

double GvMeshSizer::size(int dim, int index, double x, double y) const
{
    // An unknown dim or index starts from the largest size, so sources alone can lower it.
    double own = largest;
    if (dim == 0 && index >= 0 && index < int(g.points.size()))
        own = g.points[index].size;
    else if (dim == 1 && index >= 0 && index < int(g.curves.size()))
        own = g.curves[index].size;
    else if (dim == 2 && index >= 0 && index < int(g.surfaces.size()))
        own = g.surfaces[index].size;
    return graded(x, y, own);
}
