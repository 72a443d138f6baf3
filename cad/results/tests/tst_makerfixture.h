#pragma once
// Documents with a small mesh and result states whose fields are known in
// closed form, for the item maker's tests and its benchmark.
#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvmaterial.h"
#include "gvmaterials.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

namespace makertest {

using Field = std::function<double(double x, double y)>;

// One permeable material "砂" (k = 1e-5 m/s), shift tables made.
inline void sandMaterial(GvCAD2dApp& doc)
{
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("砂"));
    mats->at(0)->setSeepkxkykzmu(1e-5, 1e-5, 0, 0.2);
    mats->matChanged();
}

// Two triangles over the rectangle (0, 0) .. (2, 1), cut along the
// diagonal from (2, 0) to (0, 1).
inline void twoTriangles(femdb& mesh)
{
    const double xy[][2] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    for (const auto& p : xy)
        mesh.AddXYZ(p);
    const int a[4] = {0, 1, 3, 3}, b[4] = {1, 2, 3, 3};
    mesh.AddEle(femConst::Tri3, 0, 0, a);
    mesh.AddEle(femConst::Tri3, 0, 0, b);
    mesh.sortbyloadid();
}

// An n x m grid of four-node quadrilaterals, node (i, j) at at(i / n, j / m),
// cell (i, j) of material material(i, j) (0 without).
inline void mappedGrid(femdb& mesh, int n, int m, const std::function<QPointF(double, double)>& at,
                       const std::function<int(int, int)>& material = {})
{
    for (int j = 0; j <= m; ++j)
        for (int i = 0; i <= n; ++i) {
            const QPointF p = at(double(i) / n, double(j) / m);
            const double c[2] = {p.x(), p.y()};
            mesh.AddXYZ(c);
        }
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i;
            const int q[4] = {a, a + 1, a + n + 2, a + n + 1};
            mesh.AddEle(femConst::Quad4, material ? material(i, j) : 0, 0, q);
        }
    mesh.sortbyloadid();
}

// An n x m grid over [x0, x1] x [y0, y1].
inline void quadGrid(femdb& mesh, int n, int m, double x0, double x1, double y0, double y1)
{
    mappedGrid(mesh, n, m, [=](double u, double v) { return QPointF(x0 + (x1 - x0) * u, y0 + (y1 - y0) * v); });
}

// A homogeneous dam section, base [0, 40] m, crest [15, 25] m at 10 m
// (slopes 1 : 1.5): `n` columns and `m` rows.
inline void damMesh(femdb& mesh, int n, int m)
{
    mappedGrid(mesh, n, m, [](double u, double v) {
        const double y = 10 * v, left = 1.5 * y, right = 40 - 1.5 * y;
        return QPointF(left + (right - left) * u, y);
    });
}

// A state of the set named `name` with node variable `iv` given by the
// field at every node; further node variables by further fields.
inline femState* addNodeState(femStates& set, const QString& name, const QList<Field>& fields)
{
    set.addState(name, 0, 4);
    femState* s = set.last();
    const femdb* mesh = set.getDb();
    for (int iv = 0; iv < fields.size(); ++iv)
        for (int node = 0; node < s->getNumofNode(); ++node)
            s->set1NodeValue(iv, node, fields.at(iv)(mesh->get1x(node), mesh->get1y(node)));
    set.SetOKTime();
    return s;
}

// Element variables iv, iv + 1 of every element of the state at its nodes:
// a vector field (x and y velocity, for example).
inline void setElementVectors(femState* s, const femdb& mesh, int iv, const Field& fx, const Field& fy)
{
    for (int e = 0; e < s->getNumofEle(); ++e) {
        const int n = mesh.getNNode(e);
        int nodes[8] = {};
        mesh.getNEP(e, nodes);
        double vx[8] = {}, vy[8] = {};
        for (int k = 0; k < n; ++k) {
            vx[k] = fx(mesh.get1x(nodes[k]), mesh.get1y(nodes[k]));
            vy[k] = fy(mesh.get1x(nodes[k]), mesh.get1y(nodes[k]));
        }
        s->set1EleValue(iv, e, vx, n);
        s->set1EleValue(iv + 1, e, vy, n);
    }
}

} // namespace makertest
