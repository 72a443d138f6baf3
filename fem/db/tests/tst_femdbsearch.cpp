// Point and node search: node tolerances and stages, the element that holds
// a point (first in element order, with either tolerance), local
// coordinates, edge neighbours, the search grid against a plain scan, and
// the nearest-neighbour index.
#include "femdb.h"
#include "femtestmeshes.h"
#include "gvtestregistry.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

namespace {

// The search by its definition: the first element in element order whose
// corner polygon has every signed area at least -tol.
int scanByDefinition(const femdb& db, const double* p, bool anyMaterial, int matid)
{
    for (int e = 0; e < db.countOfEle(); ++e) {
        const int t = db.getEleType(e);
        const int n = db.getNNode(e);
        if (anyMaterial ? (t != 0 && t != 2) : (t == 4 || t == 5 || n < 3 || db.getEleMatid(e) != matid))
            continue;
        const int m = std::min(n, 4);
        bool inside = true;
        for (int i = 0; i < m && inside; ++i) {
            const int a = db.IeIp(e, i), b = db.IeIp(e, (i + 1) % m);
            const double x1 = db.get1x(a), y1 = db.get1y(a), x2 = db.get1x(b), y2 = db.get1y(b);
            const double area = (x1 * y2 + x2 * p[1] + p[0] * y1 - x2 * y1 - p[0] * y2 - x1 * p[1]) / 2;
            inside = area >= (anyMaterial ? -1e-7 : -1e-5);
        }
        if (inside)
            return e;
    }
    return -1;
}

// Heights of the sliver elements above the mesh's lower edge.
const double slivers[3] = {1.234567, 3.3, 6.05};

// A jittered grid of quadrilaterals and triangles with a few degenerate
// elements, beams and contact elements mixed in, far from the origin.
femdb jumbledMesh(QRandomGenerator& rng, double x0, double y0)
{
    const int nx = 30, ny = 20;
    const double h = 0.4;
    femdb db(2, 4, 2);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const bool edge = i == 0 || j == 0 || i == nx || j == ny;
            const double jx = edge ? 0 : (rng.generateDouble() - 0.5) * 0.5 * h;
            const double jy = edge ? 0 : (rng.generateDouble() - 0.5) * 0.5 * h;
            const double c[2] = {x0 + i * h + jx, y0 + j * h + jy};
            db.AddXYZ(c);
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i;
            const int mat = (i / 4 + j / 3) % 3;
            if ((i + 2 * j) % 5 == 0) {
                const int t1[3] = {a, a + 1, a + nx + 2};
                const int t2[3] = {a, a + nx + 2, a + nx + 1};
                db.AddEle(femConst::Tri3, mat, 0, t1);
                db.AddEle(femConst::Tri3, mat, 0, t2);
            } else {
                const int q[4] = {a, a + 1, a + nx + 2, a + nx + 1};
                db.AddEle(femConst::Quad4, mat, j % 2, q);
            }
        }
    // Extras: a three-node beam on the bottom side (its acceptance region is
    // a strip along its line), a beam, a contact element, and a triangle
    // with all nodes on one point, which passes the test everywhere.
    const int beam3[3] = {0, 2, 1};
    db.AddEle(femConst::Beam3, 1, 0, beam3);
    const int beam[2] = {5, 6};
    db.AddEle(femConst::Beam2, 1, 0, beam);
    const int contact[4] = {20, 21, 22, 23};
    db.AddEle(femConst::Contact4, 1, 0, contact);
    const int point[3] = {40, 40, 40};
    db.AddEle(femConst::Tri3, 2, 0, point);
    // Slivers: rectangles 1e-6 high. The tolerance lets their acceptance run
    // as a thin strip far beyond each short end (2e-5 / 1e-6 = 20 m with a
    // material, 0.2 m without).
    for (int k = 0; k < 3; ++k) {
        const double x = x0 + 2 + 3 * k, y = y0 + slivers[k];
        femtest::addLoose(db, femConst::Quad4, k, 0, {x, y, x + 0.3, y, x + 0.3, y + 1e-6, x, y + 1e-6});
    }
    return db;
}

} // namespace

class TstFemdbSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { femtest::quiet(); }
    void nodesByCoordinates();
    void nodesByStage();
    void pointOnSharedSide();
    void tolerances();
    void localCoordinates();
    void sixNodeTriangleNotSearched();
    void edgeNeighbours();
    void gridMatchesScan_data();
    void gridMatchesScan();
    void nearestNeighbourIndex();
};

void TstFemdbSearch::nodesByCoordinates()
{
    femdb db(2, 4, 2);
    const double a[2] = {1, 1}, b[2] = {2, 2}, same[2] = {1 + 8e-6, 1 - 8e-6};
    db.AddXYZ(a);
    db.AddXYZ(b);
    db.AddXYZ(a);   // a second node on the first one's point
    const int tri[3] = {0, 1, 2};
    db.AddEle(femConst::Tri3, 0, 0, tri);
    db.sortbyloadid();
    QCOMPARE(db.GetNodeIndex(same), 0);         // lowest index
    QCOMPARE(db.findNodeId(1.005, 1.005, -1), 2);   // highest index, within 0.01
    QCOMPARE(db.findNodeId(1.008, 1.008, -1), -1);  // 0.0113 away
    const double off[2] = {1 + 2e-5, 1};
    QCOMPARE(db.GetNodeIndex(off), -1);
    QCOMPARE(db.findNodeIds({QPointF(2, 2), QPointF(7, 7)}, -1), (QList<int>{1, -1}));
}

void TstFemdbSearch::nodesByStage()
{
    femdb db = femtest::grid(2, 1, 1, 0, 0, [](int i, int) { return i; });
    db.sortbyloadid();
    QCOMPARE(db.findNodeId(2, 1, 0), -1);     // only the stage-1 square uses it
    QVERIFY(db.findNodeId(2, 1, 1) >= 0);
    QVERIFY(db.findNodeId(2, 1, -1) >= 0);
    QVERIFY(db.findNodeId(1, 1, 0) >= 0);
}

void TstFemdbSearch::pointOnSharedSide()
{
    femdb db = femtest::grid(2, 1);
    const double p[2] = {1, 0.5};
    QCOMPARE(db.findEleId2d(p), 0);
    QCOMPARE(db.findEleId2d(0, p), 0);
    const double outside[2] = {2.5, 0.5};
    QCOMPARE(db.findEleId2d(outside), -1);
    QCOMPARE(db.findEleId2d(1, p), -1);   // no element of material 1
}

void TstFemdbSearch::tolerances()
{
    // 1e-6 outside a side of length 10: signed area -5e-6.
    femdb db = femtest::grid(1, 1, 10);
    const double p[2] = {5, -1e-6};
    QCOMPARE(db.findEleId2d(0, p), 0);
    QCOMPARE(db.findEleId2d(p), -1);
    double rs[2];
    QCOMPARE(db.xy2rs(0, p, rs), 0);
    QVERIFY(std::fabs(rs[1] + 1) < 1e-6);
    QCOMPARE(db.xy2rs(p, rs), -1);
}

void TstFemdbSearch::localCoordinates()
{
    femdb db(2, 4, 2);
    femtest::addLoose(db, femConst::Quad4, 0, 0, {0, 0, 6, -1, 2.5, 2.0, -0.5, 4.5});
    femtest::addLoose(db, femConst::Tri3, 0, 0, {10, 0, 14, 0, 10, 4});
    double rs[2] = {0, 0};
    double N[4];
    femConst::shapefun2d(0.4, -0.3, N, false);
    const double xs[4] = {0, 6, 2.5, -0.5}, ys[4] = {0, -1, 2, 4.5};
    double p[2] = {0, 0};
    for (int i = 0; i < 4; ++i) {
        p[0] += N[i] * xs[i];
        p[1] += N[i] * ys[i];
    }
    QCOMPARE(db.xy2rs(p, rs), 0);
    QVERIFY(std::fabs(rs[0] - 0.4) < 1e-10 && std::fabs(rs[1] + 0.3) < 1e-10);

    // In the triangle: a degenerate quadrilateral whose fourth corner is the
    // first; the mapped point comes back.
    const double q[2] = {11, 1};
    QCOMPARE(db.xy2rs(q, rs), 1);
    double back[2];
    const double tri[8] = {10, 0, 14, 0, 10, 4, 10, 0};
    femConst::interpolation2d(rs[0], rs[1], 2, tri, back, false);
    QVERIFY(std::fabs(back[0] - 11) < 1e-9 && std::fabs(back[1] - 1) < 1e-9);
}

void TstFemdbSearch::sixNodeTriangleNotSearched()
{
    femdb db(2, 6, 3);
    femtest::addLoose(db, femConst::Tri6, 0, 0, {0, 0, 2, 0, 0, 2, 1, 0, 1, 1, 0, 1});
    // The material search takes its first four nodes (three corners and the
    // mid-side node of side 1-2) as the polygon: only the bottom side from
    // the mid-side node to corner 2 passes.
    const double p[2] = {1.5, 0};
    double rs[2];
    QCOMPARE(db.xy2rs(p, rs), -1);
    QCOMPARE(db.findEleId2d(0, p), 0);
    const double inner[2] = {0.5, 0.5};
    QCOMPARE(db.findEleId2d(0, inner), -1);
}

void TstFemdbSearch::edgeNeighbours()
{
    femdb db = femtest::grid(2, 1);
    db.sortbyloadid();
    // Outer bottom side of the left square.
    const Element2dEdge bottom{0, 0, db.IeIp(0, 0), db.IeIp(0, 1)};
    QCOMPARE(db.neighborEleOfEdge(bottom, 0), 0);
    QCOMPARE(db.neighborEleOfEdge(bottom, 1), -1);
    // The shared side seen from the left square.
    const Element2dEdge shared{0, 1, db.IeIp(0, 1), db.IeIp(0, 2)};
    QCOMPARE(db.neighborEleOfEdge(shared, 0), 0);
    QCOMPARE(db.neighborEleOfEdge(shared, 1), 1);

    femdb tiny(2, 4, 2);
    femtest::addLoose(tiny, femConst::Tri3, 0, 0, {0, 0, 0.0005, 0, 0, 1});
    QCOMPARE(tiny.neighborEleOfEdge({0, 0, 0, 1}, 0), -1);   // side shorter than 0.001
}

void TstFemdbSearch::gridMatchesScan_data()
{
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("y0");
    QTest::newRow("near the origin") << 0.0 << 0.0;
    QTest::newRow("map coordinates") << 512345.0 << 3356789.0;
}

void TstFemdbSearch::gridMatchesScan()
{
    // Random points, points on nodes and sides and points outside: the
    // search returns exactly the element that the scan in element order gives.
    QFETCH(double, x0);
    QFETCH(double, y0);
    QRandomGenerator rng(7);
    const femdb db = jumbledMesh(rng, x0, y0);
    QVERIFY(db.countOfEle() > 600);
    int found = 0;
    for (int q = 0; q < 6000; ++q) {
        double p[2];
        const int kind = q % 5;
        if (kind == 4) {   // along a sliver's strip
            p[0] = x0 - 1 + rng.generateDouble() * 14;
            p[1] = y0 + slivers[rng.bounded(3)] + rng.generateDouble() * 1e-6;
        } else if (kind == 0) {   // anywhere around the mesh
            p[0] = x0 - 1 + rng.generateDouble() * 14;
            p[1] = y0 - 1 + rng.generateDouble() * 10;
        } else if (kind == 1) {   // on a node
            const int n = rng.bounded(db.countOfNode());
            p[0] = db.get1x(n);
            p[1] = db.get1y(n);
        } else {   // on or just beside a side
            const int e = rng.bounded(db.countOfEle());
            const int m = std::min(db.getNNode(e), 4);
            const int a = db.IeIp(e, rng.bounded(m)), b = db.IeIp(e, rng.bounded(m));
            const double t = rng.generateDouble();
            const double nudge = kind == 3 ? (rng.generateDouble() - 0.5) * 4e-6 : 0;
            p[0] = db.get1x(a) + t * (db.get1x(b) - db.get1x(a)) + nudge;
            p[1] = db.get1y(a) + t * (db.get1y(b) - db.get1y(a)) - nudge;
        }
        const int plain = db.findEleId2d(p);
        QCOMPARE(plain, scanByDefinition(db, p, true, -1));
        const int mat = q % 3;
        QCOMPARE(db.findEleId2d(mat, p), scanByDefinition(db, p, false, mat));
        found += plain >= 0;
    }
    QVERIFY(found > 4000);
}

void TstFemdbSearch::nearestNeighbourIndex()
{
    femdb db = femtest::grid(4, 3);
    db.setupAnn();
    QVERIFY(db.hasAnnIndex());
    db.setupAnn();   // rebuilt, the old one released
    femdb::ANNtest();
    femdb empty(2, 4, 2);
    empty.setupAnn();
    QVERIFY(empty.hasAnnIndex());
    db.clear();
    QVERIFY(!db.hasAnnIndex());
}

GV_TEST_CLASS(TstFemdbSearch)
#include "tst_femdbsearch.moc"
