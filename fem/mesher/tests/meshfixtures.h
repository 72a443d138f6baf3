#pragma once
// Zone descriptions for the mesher tests, meshed through the server's
// geometry as the document gets it, and the checks every mesh must pass.
#include "femconst.h"
#include "femdb.h"
#include "geotools.h"
#include "gvmesher.h"
#include "gvmesherserversafe.h"
#include "gvmeshzones.h"

#include <QLoggingCategory>
#include <QtTest>

#include <cmath>
#include <set>
#include <utility>

namespace meshtest {

// Without the mesh's debug line per outer face of small meshes.
inline void quietMeshes()
{
    QLoggingCategory::setFilterRules(QStringLiteral("gv.femdb.debug=false"));
}

using Outline = QVector<QPointF>;

inline Outline rect(double x0, double y0, double x1, double y1)
{
    return {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1), QPointF(x0, y0)};
}

inline double polygonArea(const Outline& o)
{
    return geotools::PolygonArea(&o);
}

struct Model {
    GvMeshZones z;
    explicit Model(double refSize = 1, bool trianglesOnly = true)
    {
        z.refSize = refSize;
        z.triangleOnly = trianglesOnly ? 2 : 0;
    }
    Model& zone(const Outline& o, int mat, double factor = 1, int stage = 0)
    {
        return add(o, GvMeshZones::Zone, std::fabs(polygonArea(o)), mat, factor, stage);
    }
    Model& beam(const Outline& o, int mat, double factor = 1, int stage = 0)
    {
        return add(o, GvMeshZones::BeamLine, 0, mat, factor, stage);
    }
    Model& meshLine(const Outline& o, double factor = 1)
    {
        return add(o, GvMeshZones::MeshLine, 0, -1, factor, 0);
    }
    Model& add(const Outline& o, int kind, double area, int mat, double factor, int stage)
    {
        z.outlines << o;
        z.areas << area;
        z.sizeFactors << factor;
        z.stages << stage;
        z.matIds << mat;
        z.matNames << (mat >= 0 ? QStringLiteral("土%1").arg(mat) : QString());
        z.kinds << kind;
        return *this;
    }
    // The mesh service's answer for these zones.
    QByteArray answer() const
    {
        QByteArray geo;
        GvMesherServerSafe::zones2geoData(z.toByteArray(), geo);
        return geo;
    }
    int mesh(femdb& db, QString* message = nullptr) const
    {
        return GvMesher::meshByNG(&z, answer(), &db, message);
    }
};

inline double eleArea(const femdb& db, int e)
{
    double c[8];
    db.getEleCoor(e, c);
    const int n = db.getNNode(e);
    double a = 0;
    for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        a += c[2 * k] * c[2 * j + 1] - c[2 * j] * c[2 * k + 1];
    }
    return a / 2;
}

inline QPointF eleCentre(const femdb& db, int e)
{
    double c[2];
    db.getEleCen(e, c);
    return {c[0], c[1]};
}

inline std::pair<int, int> edgeKey(int a, int b)
{
    return {std::min(a, b), std::max(a, b)};
}

// The invariants every mesh of the mesher keeps: plane elements of types 0
// and 2 with a positive Jacobian at every corner, beams of type 6 on nodes
// of plane elements, no two nodes at one place, every node used, stages as
// prefixes, outer faces present. Returns the plane elements' total area.
inline double checkMesh(const femdb& db)
{
    const int N = db.countOfNode(), E = db.countOfEle();
    if (E == 0)
        return 0;
    std::set<int> planeNodes, usedNodes;
    double area = 0;
    for (int e = 0; e < E; ++e) {
        const int type = db.getEleType(e);
        int nodes[4];
        db.getNEP(e, nodes);
        for (int k = 0; k < db.getNNode(e); ++k) {
            if (nodes[k] < 0 || nodes[k] >= N)
                return qQNaN();
            usedNodes.insert(nodes[k]);
        }
        if (type == femConst::Beam2)
            continue;
        if (type != femConst::Tri3 && type != femConst::Quad4)
            return qQNaN();
        for (int k = 0; k < db.getNNode(e); ++k)
            planeNodes.insert(nodes[k]);
        double c[8];
        db.getEleCoor(e, c);
        // det J at the four corners of the (possibly degenerate) quadrilateral.
        const double r[4] = {-1, 1, 1, -1}, s[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            if (type == femConst::Tri3 && (k == 0 || k == 3))
                continue;   // the side of the repeated node: J is singular there by design
            if (!(femConst::det2d(r[k], s[k], c, false) > 0))
                return qQNaN();
        }
        if (!(eleArea(db, e) > 0))
            return qQNaN();
        area += eleArea(db, e);
    }
    for (int e = 0; e < E; ++e) {
        if (db.getEleType(e) != femConst::Beam2)
            continue;
        if (!planeNodes.count(db.IeIp(e, 0)) || !planeNodes.count(db.IeIp(e, 1)))
            return qQNaN();
    }
    if (int(usedNodes.size()) != N)
        return qQNaN();
    std::set<std::pair<double, double>> places;
    for (int i = 0; i < N; ++i)
        places.insert({std::round(db.get1x(i) * 1e6), std::round(db.get1y(i) * 1e6)});
    if (int(places.size()) != N)
        return qQNaN();
    for (int L = 0; L <= db.getMaxloadid(); ++L) {
        const int EL = db.countOfEleAtloadid(L), NL = db.countOfNodeAtloadid(L);
        for (int e = 0; e < E; ++e) {
            if ((e < EL) != (db.getEleLoadid(e) <= L))
                return qQNaN();
            if (e < EL)
                for (int k = 0; k < db.getNNode(e); ++k)
                    if (db.IeIp(e, k) >= NL)
                        return qQNaN();
        }
    }
    if (db.countOfOutface() == 0)
        return qQNaN();
    return area;
}

// Test rows meshing in triangles only, then with quadrilaterals.
inline void addTriangleRows()
{
    QTest::addColumn<bool>("triangles");
    QTest::newRow("triangles") << true;
    QTest::newRow("quadrilaterals") << false;
}

// Counts of elements of a type, or of a material.
inline int countType(const femdb& db, int type)
{
    return db.getNumEleOfType(type);
}

inline int countMat(const femdb& db, int mat)
{
    int n = 0;
    for (int e = 0; e < db.countOfEle(); ++e)
        n += db.getEleType(e) != femConst::Beam2 && db.getEleMatid(e) == mat;
    return n;
}

} // namespace meshtest

Q_DECLARE_METATYPE(meshtest::Model)
