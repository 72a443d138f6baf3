#pragma once
// Small documents for the window tests.
#include "femconst.h"
#include "femdb.h"

namespace windowtest {

// Two triangles over the rectangle (0, 0) .. (2, 1); the node coordinates
// in `xy` order.
inline constexpr double twoTriangleNodes[4][2] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};

inline void twoTriangles(femdb* mesh)
{
    for (const auto& p : twoTriangleNodes)
        mesh->AddXYZ(p);
    const int a[4] = {0, 1, 3, 3}, b[4] = {1, 2, 3, 3};
    mesh->AddEle(femConst::Tri3, 0, 0, a);
    mesh->AddEle(femConst::Tri3, 0, 0, b);
    mesh->sortbyloadid();
}

} // namespace windowtest
