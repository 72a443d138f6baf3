#pragma once
// Small meshes and sets shared by the result-state tests.
#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "gvglobal.h"

#include <QLoggingCategory>

#include <functional>
#include <initializer_list>

namespace restest {

// Per-face lines of small meshes and refusal reasons of damaged streams
// would flood the log.
inline void quiet()
{
    QLoggingCategory::setFilterRules(QStringLiteral("gv.femdb.debug=false\ngv.femstates.debug=false"));
}

// Sets the running program's identity while alive.
struct IdentityScope
{
    QString oldName = GvGlobal::AppName;
    QString oldVersion = GvGlobal::AppVersion;
    IdentityScope(const QString& name, const QString& version)
    {
        GvGlobal::AppName = name;
        GvGlobal::AppVersion = version;
    }
    ~IdentityScope()
    {
        GvGlobal::AppName = oldName;
        GvGlobal::AppVersion = oldVersion;
    }
};

// nx x ny squares of size h from (x0, y0), nodes row by row, elements row
// by row, anticlockwise; material and load id by element position.
inline void addGrid(femdb& db, int nx, int ny, double h = 1.0, double x0 = 0, double y0 = 0,
                    const std::function<int(int, int)>& matOf = {},
                    const std::function<int(int, int)>& loadOf = {})
{
    const int base = db.countOfNode();
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double c[2] = {x0 + i * h, y0 + j * h};
            db.AddXYZ(c);
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = base + j * (nx + 1) + i;
            const int nodes[4] = {a, a + 1, a + nx + 2, a + nx + 1};
            db.AddEle(femConst::Quad4, matOf ? matOf(i, j) : 0, loadOf ? loadOf(i, j) : 0, nodes);
        }
}

// An element given by its node coordinates (anticlockwise), with nodes of
// its own.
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

// Node coordinates of an element, (x, y) pairs in node order.
inline QList<double> eleXY(const femdb& db, int e)
{
    int nodes[8];
    db.getNEP(e, nodes);
    QList<double> xy;
    for (int k = 0; k < db.getNNode(e); ++k)
        xy << db.get1x(nodes[k]) << db.get1y(nodes[k]);
    return xy;
}

// Every node of the state takes f at the node, for node variable iv.
inline void setNodeField(femState& s, const femdb& db, int iv, const std::function<double(double, double)>& f)
{
    for (int n = 0; n < s.getNumofNode(); ++n)
        s.set1NodeValue(iv, n, f(db.get1x(n), db.get1y(n)));
}

// Every element's node points take f at the element's nodes, for element
// variable iv.
inline void setEleField(femState& s, const femdb& db, int iv, const std::function<double(double, double)>& f)
{
    for (int e = 0; e < s.getNumofEle(); ++e) {
        const QList<double> xy = eleXY(db, e);
        double v[8];
        for (int k = 0; k < xy.size() / 2; ++k)
            v[k] = f(xy.at(2 * k), xy.at(2 * k + 1));
        s.set1EleValue(iv, e, v, -1);
    }
}

} // namespace restest
