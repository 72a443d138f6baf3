#pragma once
// Meshes, material tables and state sets of the seepage solver tests, built
// as the document builds them: nodes and elements added, sorted by load id,
// the material names saved with the mesh.
#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "femstatetableheads.h"
#include "gvglobal.h"
#include "gvmaterials.h"
#include "gvtreemodel.h"

#include <QLoggingCategory>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace seeptest {

// Small meshes write a line per outer face; with allDebug the plain debug
// lines go too (a free surface through element corners writes one each).
inline void quiet(bool allDebug = false)
{
    QLoggingCategory::setFilterRules(QStringLiteral("gv.femdb.debug=false\ngv.femstates.debug=false")
                                     + (allDebug ? QStringLiteral("\ndefault.debug=false") : QString()));
}

// n intervals from a to b whose lengths grow geometrically away from b,
// the one at b `finest` long (even when n of them would reach past a).
inline std::vector<double> gradedTowards(double a, double b, int n, double finest)
{
    std::vector<double> at(n + 1);
    const double length = std::fabs(b - a);
    double r = 1;
    if (finest * n < length) {
        // finest (r^n - 1) / (r - 1) = length, by bisection on r.
        double lo = 1, hi = 2;
        auto reach = [&](double q) { return finest * (std::pow(q, n) - 1) / (q - 1); };
        while (reach(hi) < length)
            hi *= 2;
        for (int it = 0; it < 200; ++it)
            (reach((lo + hi) / 2) < length ? lo : hi) = (lo + hi) / 2;
        r = (lo + hi) / 2;
    }
    const double step0 = r == 1 ? length / n : finest, sign = b > a ? 1 : -1;
    double step = step0, pos = b;
    at[n] = b;
    for (int i = n - 1; i > 0; --i) {
        pos -= sign * step;
        at[i] = pos;
        step *= r;
    }
    at[0] = a;
    return at;
}

// The nodes of the grid of columns xs and rows ys, row by row; the number
// of the first.
inline int addGridNodes(femdb& db, const std::vector<double>& xs, const std::vector<double>& ys)
{
    const int first = db.countOfNode();
    for (double y : ys)
        for (double x : xs) {
            const double c[2] = {x, y};
            db.AddXYZ(c);
        }
    return first;
}

// The grid's cells as quadrilaterals, or as two triangles each, row by row,
// material by cell position.
inline void addGrid(femdb& db, const std::vector<double>& xs, const std::vector<double>& ys, bool triangles,
                    const std::function<int(int, int)>& matOf = {})
{
    const int first = addGridNodes(db, xs, ys);
    const int nx = int(xs.size()) - 1, ny = int(ys.size()) - 1;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = first + j * (nx + 1) + i;
            const int mat = matOf ? matOf(i, j) : 0;
            if (triangles) {
                const int t1[3] = {a, a + 1, a + nx + 2};
                const int t2[3] = {a, a + nx + 2, a + nx + 1};
                db.AddEle(femConst::Tri3, mat, 0, t1);
                db.AddEle(femConst::Tri3, mat, 0, t2);
            } else {
                const int nodes[4] = {a, a + 1, a + nx + 2, a + nx + 1};
                db.AddEle(femConst::Quad4, mat, 0, nodes);
            }
        }
}

// The cuts of a rectangle [0, w] x [0, h] nx x ny times: rows at h j / ny;
// the columns even, or with `grading` their widths shrink geometrically
// from the first to the last, which is `grading` times as wide.
inline std::vector<double> rectColumns(double w, int nx, double grading = 1)
{
    const double r = nx > 1 ? std::pow(grading, 1.0 / (nx - 1)) : 1.0;
    std::vector<double> xs;
    for (int i = 0; i <= nx; ++i)
        xs.push_back(r == 1 ? w * i / nx : w * (1 - std::pow(r, i)) / (1 - std::pow(r, nx)));
    return xs;
}
// n even intervals from a to b: a + (b - a) j / n.
inline std::vector<double> evenCuts(double a, double b, int n)
{
    std::vector<double> at;
    for (int j = 0; j <= n; ++j)
        at.push_back(a + (b - a) * j / n);
    return at;
}
inline std::vector<double> rectRows(double h, int ny)
{
    return evenCuts(0, h, ny);
}

// The cuts from a to b through c: n1 intervals up to c, n2 beyond, each
// part even.
inline std::vector<double> evenCutsThrough(double a, double c, double b, int n1, int n2)
{
    std::vector<double> at = evenCuts(a, c, n1);
    const std::vector<double> rest = evenCuts(c, b, n2);
    at.insert(at.end(), rest.begin() + 1, rest.end());
    return at;
}

// The nodes of the rectangle, row by row; the number of the first.
inline int addRectNodes(femdb& db, double w, double h, int nx, int ny, double grading = 1)
{
    return addGridNodes(db, rectColumns(w, nx, grading), rectRows(h, ny));
}

// The rectangle in nx x ny quadrilaterals, row by row, material by element
// position.
inline void addRect(femdb& db, double w, double h, int nx, int ny,
                    const std::function<int(int, int)>& matOf = {}, double grading = 1)
{
    addGrid(db, rectColumns(w, nx, grading), rectRows(h, ny), false, matOf);
}

// The same rectangle in triangles, two per cell.
inline void addRectTriangles(femdb& db, double w, double h, int nx, int ny, double grading = 1)
{
    addGrid(db, rectColumns(w, nx, grading), rectRows(h, ny), true);
}

// A dam 10 km long and 2.1 m high, heads 2.1 m upstream and 0.01 m
// downstream, on 10 x (1 + 6) quadrilaterals, the first row as high as
// the tail water and the columns narrowing to 1 m at the face, or each
// element cut m x m times: a thin aquifer whose free surface drains
// towards the exit far more slowly than 40 iterations follow.
namespace longThinDam {
constexpr double L = 10000, H1 = 2.1, H2 = 0.01;
constexpr int nx = 10;
inline std::vector<double> columns(int m = 1)
{
    return gradedTowards(0, L, nx * m, 1.0 / m);
}
inline void mesh(femdb& db, int m = 1)
{
    addGrid(db, columns(m), evenCutsThrough(0, H2, H1, m, 6 * m), false);
}
} // namespace longThinDam

// A material table as the document holds it, with its shift tables.
struct Materials {
    QString oldName = GvGlobal::AppName;
    GvMaterials mats;
    GvTreeModel seepShift{QStringLiteral("渗透材料置换")};
    GvTreeModel stressShift{QStringLiteral("应力材料置换")};
    Materials()
    {
        GvGlobal::AppName = ProductTerravex;
        mats.matShiftTable_seep = &seepShift;
        mats.matShiftTable_stress = &stressShift;
    }
    ~Materials() { GvGlobal::AppName = oldName; }
    // An elastic material with the seepage values kx, ky (m/s) and the
    // specific yield mu.
    void add(const QString& name, double kx, double ky, double mu = 0.1)
    {
        mats.AddMat(0, name);
        mats.at(mats.count() - 1)->setSeepkxkykzmu(kx, ky, 0, mu);
    }
    QStringList names() { return mats.getMatNames(); }
};

// A mesh of the document's form with its state set.
struct Model {
    femdb db{2, 4, 2};
    femStates states{&db, femStateTableHeads::Seep2d_Node(), femStateTableHeads::Seep2d_Ele()};
    // Sorts the mesh and saves the table's names with it.
    void finish(Materials& m)
    {
        db.sortbyloadid();
        db.makeNodeThick_1();
        db.saveMatNames(m.names());
    }
    int node(double x, double y) const { return db.findNodeId(x, y, -1); }
};

// One material (kx, ky in m/s) over the 10 x 4 rectangle of the confined
// cases, in 10 x 4 quadrilaterals or twice as many triangles.
inline void confinedBlock(Materials& m, Model& model, bool triangles, double kx, double ky)
{
    m.add(QStringLiteral("砂"), kx, ky);
    if (triangles)
        addRectTriangles(model.db, 10, 4, 10, 4);
    else
        addRect(model.db, 10, 4, 10, 4);
    model.finish(m);
}

inline QList<QPointF> line(double x1, double y1, double x2, double y2)
{
    return {QPointF(x1, y1), QPointF(x2, y2)};
}

// The largest difference, over the nodes, of the state's heads from f(x, y)
// and of its pressure heads from f(x, y) - y.
inline double headError(femState* s, const femdb& db, const std::function<double(double, double)>& f)
{
    double worst = 0;
    for (int i = 0; i < s->getNumofNode(); ++i) {
        const double x = db.get1x(i), y = db.get1y(i);
        worst = std::max(worst, std::fabs(s->get1NodeValue(i, 0) - f(x, y)));
        worst = std::max(worst, std::fabs(s->get1NodeValue(i, 1) - (f(x, y) - y)));
    }
    return worst;
}

// A note of the state as a number.
inline double noteValue(femState* s, int i)
{
    return s->getNotesText()->value(i).toDouble();
}

} // namespace seeptest
