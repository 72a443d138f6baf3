#pragma once
// Element sizes over a plane geometry, as the engine asks for them: inside
// a surface its own size, along a curve the curve's, at a point the point's;
// and from every curve finer than a surface beside it, sizes that grow
// linearly with the distance into that surface, so that a fine zone or line
// does not meet coarse elements at once and a coarse zone keeps its own
// size beyond the transition.
#include "gvmeshengine.h"

#include <vector>

class GvMeshSizer
{
public:
    // Growth of the element size with the distance from a finer curve (m
    // per m): about a third larger per element row.
    static constexpr double growth = 0.3;

    // The geometry must outlive the sizer.
    explicit GvMeshSizer(const GvPlaneGeometry& geometry);

    // Size (m) at (x, y) on the entity of dimension dim (0 point, 1 curve,
    // 2 surface) with index from 0; the largest size for an unknown entity.
    double size(int dim, int index, double x, double y) const;

private:
    // A curve finer than a surface beside it.
    struct Source
    {
        double x1, y1, x2, y2;
        double size;
    };

    double graded(double x, double y, double limit) const;
    int cell(double v, double origin) const;

    const GvPlaneGeometry& g;
    double largest = 0;
    std::vector<Source> sources;
    // Sources by grid cell: each listed in every cell within its reach.
    int cells = 1;
    double x0 = 0, y0 = 0, h = 1;
    std::vector<std::vector<int>> grid;
};
