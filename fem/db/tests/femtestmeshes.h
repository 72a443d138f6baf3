#pragma once
// Small meshes shared by the mesh tests.
#include "femconst.h"
#include "femdb.h"

#include <QLoggingCategory>

#include <functional>

namespace femtest {

// Small meshes write a debug line per outer face: keep the test log short.
inline void quiet()
{
    QLoggingCategory::setFilterRules(QStringLiteral("gv.femdb.debug=false"));
}

// nx x ny unit squares (size h), nodes row by row from (x0, y0), elements
// row by row, each anticlockwise; load id and material by element position.
inline femdb grid(int nx, int ny, double h = 1.0, double x0 = 0, double y0 = 0,
                  const std::function<int(int, int)>& loadOf = {},
                  const std::function<int(int, int)>& matOf = {})
{
    femdb db(2, 4, 2);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double c[2] = {x0 + i * h, y0 + j * h};
            db.AddXYZ(c);
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i;
            const int nodes[4] = {a, a + 1, a + nx + 2, a + nx + 1};
            db.AddEle(femConst::Quad4, matOf ? matOf(i, j) : 0, loadOf ? loadOf(i, j) : 0, nodes);
        }
    return db;
}

// Adds an element given by node coordinates (anticlockwise), with its own
// nodes (no sharing).
inline void addLoose(femdb& db, int type, int mat, int load, std::initializer_list<double> xy)
{
    QList<double> c(xy);
    int nodes[8];
    const int n = int(c.size() / 2);
    for (int k = 0; k < n; ++k) {
        db.AddXYZ(c.constData() + 2 * k);
        nodes[k] = db.countOfNode() - 1;
    }
    db.AddEle(type, mat, load, nodes);
}

} // namespace femtest
