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

// A rectangle [0, w] x [0, h] of nx x ny quadrilaterals, nodes row by row,
// material by element position.
inline void addRect(femdb& db, double w, double h, int nx, int ny,
                    const std::function<int(int, int)>& matOf = {})
{
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double c[2] = {w * i / nx, h * j / ny};
            db.AddXYZ(c);
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i;
            const int nodes[4] = {a, a + 1, a + nx + 2, a + nx + 1};
            db.AddEle(femConst::Quad4, matOf ? matOf(i, j) : 0, 0, nodes);
        }
}

// The same rectangle in triangles, two per cell.
inline void addRectTriangles(femdb& db, double w, double h, int nx, int ny)
{
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double c[2] = {w * i / nx, h * j / ny};
            db.AddXYZ(c);
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i;
            const int t1[3] = {a, a + 1, a + nx + 2};
            const int t2[3] = {a, a + nx + 2, a + nx + 1};
            db.AddEle(femConst::Tri3, 0, 0, t1);
            db.AddEle(femConst::Tri3, 0, 0, t2);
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

inline QList<QPointF> line(double x1, double y1, double x2, double y2)
{
    return {QPointF(x1, y1), QPointF(x2, y2)};
}

// A note of the state as a number.
inline double noteValue(femState* s, int i)
{
    return s->getNotesText()->value(i).toDouble();
}

} // namespace seeptest
