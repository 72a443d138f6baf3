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

namespace seeptest {

// Small meshes write a line per outer face; with allDebug the plain debug
// lines go too (a free surface through element corners writes one each).
inline void quiet(bool allDebug = false)
{
    QLoggingCategory::setFilterRules(QStringLiteral("gv.femdb.debug=false\ngv.femstates.debug=false")
                                     + (allDebug ? QStringLiteral("\ndefault.debug=false") : QString()));
}

// The nodes of a rectangle [0, w] x [0, h] cut nx x ny times, row by row;
// the number of the first. Rows lie at h j / ny; the columns are even, or
// with `grading` their widths shrink geometrically from the first to the
// last, which is `grading` times as wide.
inline int addRectNodes(femdb& db, double w, double h, int nx, int ny, double grading = 1)
{
    const int first = db.countOfNode();
    const double r = nx > 1 ? std::pow(grading, 1.0 / (nx - 1)) : 1.0;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double x = r == 1 ? w * i / nx : w * (1 - std::pow(r, i)) / (1 - std::pow(r, nx));
            const double c[2] = {x, h * j / ny};
            db.AddXYZ(c);
        }
    return first;
}

// The rectangle in nx x ny quadrilaterals, row by row, material by element
// position.
inline void addRect(femdb& db, double w, double h, int nx, int ny,
                    const std::function<int(int, int)>& matOf = {}, double grading = 1)
{
    const int first = addRectNodes(db, w, h, nx, ny, grading);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = first + j * (nx + 1) + i;
            const int nodes[4] = {a, a + 1, a + nx + 2, a + nx + 1};
            db.AddEle(femConst::Quad4, matOf ? matOf(i, j) : 0, 0, nodes);
        }
}

// The same rectangle in triangles, two per cell.
inline void addRectTriangles(femdb& db, double w, double h, int nx, int ny, double grading = 1)
{
    const int first = addRectNodes(db, w, h, nx, ny, grading);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = first + j * (nx + 1) + i;
            const int t1[3] = {a, a + 1, a + nx + 2};
            const int t2[3] = {a, a + nx + 2, a + nx + 1};
            db.AddEle(femConst::Tri3, 0, 0, t1);
            db.AddEle(femConst::Tri3, 0, 0, t2);
        }
}

// A 10 x 11 rectangle in 1 m squares, row by row, whose last column is a
// sliver 1 mm wide: a free surface through a dam over it does not settle
// in 40 iterations.
inline void addSliverRect(femdb& db)
{
    const int first = db.countOfNode();
    for (int j = 0; j <= 11; ++j)
        for (double x : {0., 1., 2., 3., 4., 5., 6., 7., 8., 9.999, 10.}) {
            const double c[2] = {x, double(j)};
            db.AddXYZ(c);
        }
    for (int j = 0; j < 11; ++j)
        for (int i = 0; i < 10; ++i) {
            const int a = first + j * 11 + i;
            const int nodes[4] = {a, a + 1, a + 12, a + 11};
            db.AddEle(femConst::Quad4, 0, 0, nodes);
        }
}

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
