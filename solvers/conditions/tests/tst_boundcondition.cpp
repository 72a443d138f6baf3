// Boundary conditions of a stress run: fixities per stage on small meshes
// made by hand, edge pressures and nodal forces of distributed loads against
// closed forms (resultant, moments about random points, the horizontal
// projection of a vertical load), and point loads taken once per pass.
#include "femconst.h"
#include "femdb.h"
#include "gvboundcondition.h"
#include "gvtestregistry.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// nx x ny unit quadrilaterals, anticlockwise, row j at the stage rowStage(j);
// with three coordinates per node every node lies at z = 7.
std::unique_ptr<femdb> grid(int nx, int ny, const std::function<int(int)>& rowStage, int dim = 2)
{
    auto db = std::make_unique<femdb>(dim, 4, 2);
    // Nodes are numbered row by row from the bottom, so node (i, j) starts out as j * (nx + 1) +
    // i.
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double c[3] = {double(i), double(j), 7.0};
            db->AddXYZ(c);
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i;
            // In a grid of 2 by 1 the first element gets nodes 0, 1, 4 and 3: along the bottom,
            // then back along the top.
            const int n[4] = {a, a + 1, a + nx + 2, a + nx + 1};
            db->AddEle(femConst::Quad4, 0, rowStage(j), n);
        }
    // The stage queries compare indices with counts per stage, so the mesh is put in stage order
    // before it is used.
    db->sortbyloadid();
    return db;
}

bc_fixedLine fixedLine(int loadId, QList<QPointF> points)
{
    bc_fixedLine l;
    l.loadId = loadId;
    // Both directions are fixed, and the prescribed values stay at their default of 0.
    l.fixX = 1;
    l.fixY = 1;
    l.points = points;
    return l;
}

loadq lineLoad(int kind, QVector<QPointF> points, QVector<double> values, int loadId = 0)
{
    // The factor stays at 1; tests that need another one set it afterwards.
    loadq q;
    q.kind = kind;
    q.loadId = loadId;
    q.points = points;
    q.values = values;
    return q;
}

loadf pointForce(double x, double y, double fx, double fy, int loadId = 0)
{
    loadf f;
    f.x = x;
    f.y = y;
    f.fx = fx;
    f.fy = fy;
    f.loadId = loadId;
    return f;
}

} // namespace

// Every slot builds its own conditions and meshes, so the slots do not depend on the order in
// which they run.
class TstFixities : public QObject
{
    Q_OBJECT
private slots:
    void emptySet()
    {
        GvBoundCondition bc;
        const auto db = grid(2, 2, [](int) { return 0; });
        QCOMPARE(bc.getMaxLoadId(), -1);
        QList<bc_fixNode> nodes;
        QList<bc_fixEdge> edges;
        bc.getBc_fixNodes(db.get(), 0, nodes);
        bc.getBc_fixEdges(db.get(), 0, edges);
        QVERIFY(nodes.isEmpty());
        QVERIFY(edges.isEmpty());
    }

    void maxLoadIdCountsLoadsLinesAndSupports()
    {
        GvBoundCondition bc;
        bc_fixNode n;
        // The fixed point has a larger id than anything added later, so it would show in each of
        // the results below if it were counted.
        n.loadId = 9;
        bc.addBC_FixNode(n);
        bc.addBC_Undrain({{0, 0}, {1, 0}});
        QCOMPARE(bc.getMaxLoadId(), -1);
        // The ids 3, 2 and 4 are added out of order, with the largest on the elastic support, so
        // the answer cannot come from the loads alone.
        bc.addloadF(pointForce(0, 0, 1, 1, 3));
        bc.addBC_Fix(fixedLine(2, {{0, 0}, {1, 0}}));
        bc_ElasticBaseLine e;
        e.loadId = 4;
        bc.addBC_ElasBase(e);
        QCOMPARE(bc.getMaxLoadId(), 4);
        // Distributed loads are checked last, with an id above all those counted so far.
        bc.addloadQ(lineLoad(0, {{0, 0}, {1, 0}}, {1, 1}, 5));
        QCOMPARE(bc.getMaxLoadId(), 5);
    }

    // A line in force from stage 2: nothing before, every edge of the
    // stage with both nodes on it from then on.
    void fixedLineFromItsStage()
    {
        // Row j is placed at stage j, so stage 2 holds three rows, and each has one side on the
        // line x = 0.
        const auto db = grid(3, 3, [](int j) { return j; });
        GvBoundCondition bc;
        bc.addBC_Fix(fixedLine(2, {{0, 0}, {0, 3}}));
        QList<bc_fixEdge> edges;
        // Two rows stand at stage 1 and have sides on the line, so only the line's own load id can
        // keep the list empty.
        bc.getBc_fixEdges(db.get(), 1, edges);
        QVERIFY(edges.isEmpty());
        bc.getBc_fixEdges(db.get(), 2, edges);
        QCOMPARE(edges.size(), 3);
        for (const bc_fixEdge& e : edges) {
            // The line starts at the stage asked for here, so this value fits both of them.
            QCOMPARE(e.loadId, 2);
            QCOMPARE(db->get1x(e.node1), 0.0);
            QCOMPARE(db->get1x(e.node2), 0.0);
            QCOMPARE(e.fixX, 1);
        }
    }

    // Two nodes on the line that are not neighbours in the element (a
    // diagonal) make no edge.
    void diagonalIsNoEdge()
    {
        // The element runs through nodes 0, 1, 3 and 2. The line holds nodes 0 and 3, which sit in
        // the first and third slots, so each side has just one node on it.
        const auto db = grid(1, 1, [](int) { return 0; });
        GvBoundCondition bc;
        bc.addBC_Fix(fixedLine(0, {{0, 0}, {1, 1}}));
        QList<bc_fixEdge> edges;
        bc.getBc_fixEdges(db.get(), 0, edges);
        QVERIFY(edges.isEmpty());
    }

    void fixedPointNeedsItsNode()
    {
        // The four rows arrive at stages 0 to 3, and the nodes at y = 4 belong to the last row
        // alone.
        const auto db = grid(1, 4, [](int j) { return j; });
        GvBoundCondition bc;
        bc_fixNode top;
        // The fixity is in force from the start, so at stage 2 only the absence of its node holds
        // it back.
        top.loadId = 0;
        top.fixX = 1;
        top.x = 0;
        top.y = 4;   // a node of the row placed at stage 3
        bc.addBC_FixNode(top);
        // The copy keeps load id 0 and x = 0, and differs only in standing between two nodes.
        bc_fixNode off = top;
        off.y = 0.5;  // no node there
        bc.addBC_FixNode(off);
        QList<bc_fixNode> nodes;
        bc.getBc_fixNodes(db.get(), 2, nodes);
        QVERIFY(nodes.isEmpty());
        bc.getBc_fixNodes(db.get(), 3, nodes);
        // Only the top point is found; the one at y = 0.5 has no node at any stage.
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(db->get1y(nodes.first().nodeIndex), 4.0);
    }

    void clearEmptiesAll()
    {
        GvBoundCondition bc;
        // The second pass starts from a filled object. If clear left a list untouched, the total
        // after the loop would be more than 6.
        for (int pass = 0; pass < 2; ++pass) {
            bc.clear();
            bc.addloadQ(lineLoad(0, {{0, 0}, {1, 0}}, {1, 1}));
            bc.addloadF(pointForce(0, 0, 1, 1));
            bc.addBC_Fix(fixedLine(0, {{0, 0}, {1, 0}}));
            bc.addBC_ElasBase(bc_ElasticBaseLine());
            bc.addBC_FixNode(bc_fixNode());
            bc.addBC_Undrain({{0, 0}, {1, 0}});
        }
        // One record in each of the six lists.
        QCOMPARE(bc.loadQ.size() + bc.loadF.size() + bc.fixedLines.size() + bc.elasticBases.size()
                     + bc.fixNodes.size() + bc.undrainLines.size(),
                 6);
        // Qt lists share their data between copies until one of them is changed, so this checks
        // that clearing the original leaves the copy as it was.
        GvBoundCondition copy = bc;
        bc.clear();
        QCOMPARE(bc.loadQ.size() + bc.loadF.size() + bc.fixedLines.size() + bc.elasticBases.size()
                     + bc.fixNodes.size() + bc.undrainLines.size(),
                 0);
        QCOMPARE(copy.fixedLines.size(), 1);
    }

    void undrainedByMidpoint()
    {
        const auto db = grid(2, 1, [](int) { return 0; });
        GvBoundCondition bc;
        // The line passes between nodes 0 and 1 without touching either, so a test on the nodes
        // themselves would find nothing.
        bc.addBC_Undrain({{0.5, -1}, {0.5, 1}});   // through the middle of edge 0-1 only
        QVERIFY(bc.EdgeIsOnUndrainBc(0, 1, db.get()));
        // Swapping the nodes gives the same midpoint and must give the same answer.
        QVERIFY(bc.EdgeIsOnUndrainBc(1, 0, db.get()));
        // This edge has its middle at (1.5, 0), away from the line.
        QVERIFY(!bc.EdgeIsOnUndrainBc(1, 2, db.get()));
    }

    // A mesh keeping three coordinates per node: the plane queries take x
    // and y and write nothing past their own values (the address sanitizer
    // catches a node's three coordinates copied into room for two).
    void threeCoordinatesPerNode()
    {
        const auto db = grid(2, 1, [](int) { return 0; }, 3);
        QCOMPARE(db->getDim(), 3);
        GvBoundCondition bc;
        // The line covers the left side of the first element only, hence the single edge expected
        // below.
        bc.addBC_Fix(fixedLine(0, {{0, 0}, {0, 1}}));
        bc.addBC_Undrain({{0.5, -1}, {0.5, 1}});
        QList<bc_fixEdge> edges;
        bc.getBc_fixEdges(db.get(), 0, edges);
        QCOMPARE(edges.size(), 1);
        QCOMPARE(db->get1x(edges.first().node1), 0.0);
        QCOMPARE(db->get1x(edges.first().node2), 0.0);
        QVERIFY(bc.EdgeIsOnUndrainBc(0, 1, db.get()));
        QVERIFY(!bc.EdgeIsOnUndrainBc(1, 2, db.get()));
    }
};

// The two-node edges are checked through the pressures they report, the three-node edges through
// their nodal forces.
class TstConditionLoads : public QObject
{
    Q_OBJECT
private slots:
    void edgePressures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVector<QPointF>>("line");
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<QVector<double>>("edge");
        QTest::addColumn<QVector<double>>("expected");   // q1, q2, pn1, pn2, pt1, pt2
        // The edge shared by most rows runs from (0, 0) to (2, 0), so its normal points up and
        // positive pressure acts upwards.
        const QVector<double> level = {0, 0, 2, 0};
        QTest::newRow("same way") << 0 << QVector<QPointF>{{0, 0}, {2, 0}} << QVector<double>{10, 10}
                                  << level << QVector<double>{10, 10, 10, 10, 0, 0};
        // The polyline runs against the edge, so the pressures change sign while the load itself
        // stays on the same side of the polyline.
        QTest::newRow("drawn the other way") << 0 << QVector<QPointF>{{2, 0}, {0, 0}}
                                             << QVector<double>{10, 10} << level
                                             << QVector<double>{-10, -10, -10, -10, 0, 0};
        // The values at the ends of the line fall exactly on the ends of the edge and come back
        // without interpolation between them.
        QTest::newRow("triangle") << 1 << QVector<QPointF>{{0, 0}, {2, 0}} << QVector<double>{0, 30}
                                  << level << QVector<double>{0, 30, 0, 30, 0, 0};
        // This sloping edge is the only case with a tangential part, since the load stays vertical
        // while the normal leans.
        QTest::newRow("vertical per projection")
            << 2 << QVector<QPointF>{{0, 0}, {3, 4}} << QVector<double>{10, 10}
            << QVector<double>{0, 0, 3, 4} << QVector<double>{10, 10, 3.6, 3.6, -4.8, -4.8};
        // The middle of the edge, (1, 0), is the first point of the line, so the edge counts as
        // loaded. Its end at (0, 0) is off the line and reads 0, while the end at (2, 0) reads 10.
        QTest::newRow("line covers half the edge")
            << 0 << QVector<QPointF>{{1, 0}, {3, 0}} << QVector<double>{10, 10} << level
            << QVector<double>{0, 10, 0, 10, 0, 0};
    }

    void edgePressures()
    {
        QFETCH(int, kind);
        QFETCH(QVector<QPointF>, line);
        QFETCH(QVector<double>, values);
        QFETCH(QVector<double>, edge);
        QFETCH(QVector<double>, expected);
        GvBoundCondition bc;
        bc.addloadQ(lineLoad(kind, line, values));
        // A beam element along the edge.
        QList<GvBoundCondition::P1P2> out;
        // The node numbers are not 0 and 1, so a result holding local positions in place of the
        // given numbers would be noticed.
        const int nodes[2] = {4, 7};
        // A beam has one edge, so one load gives one entry.
        bc.GetLoadQforEdgeP1P2(0, 3, femConst::Beam2, edge.constData(), nodes, &out);
        QCOMPARE(out.size(), 1);
        const GvBoundCondition::P1P2& p = out.first();
        QCOMPARE(p.element, 3);
        QCOMPARE(p.node1, 4);
        QCOMPARE(p.kind, kind);
        const double got[6] = {p.q1, p.q2, p.pn1, p.pn2, p.pt1, p.pt2};
        // The edge length is taken in single precision, so the results are compared within a
        // tolerance.
        for (int k = 0; k < 6; ++k)
            QVERIFY2(std::fabs(got[k] - expected[k]) < 1e-6,
                     qPrintable(QStringLiteral("%1: %2").arg(k).arg(got[k])));
    }

    void sharedEdgeListedOnce()
    {
        const auto db = grid(2, 1, [](int) { return 0; });
        GvBoundCondition bc;
        // The line runs past both ends of the side, so both of its nodes read the full 5.
        bc.addloadQ(lineLoad(0, {{1, -1}, {1, 2}}, {5, 5}));   // along the shared side x = 1
        // This load lies along the bottom sides and would add two entries if its load id were
        // ignored.
        bc.addloadQ(lineLoad(0, {{0, 0}, {2, 0}}, {5, 5}, 1));  // another step
        QList<GvBoundCondition::P1P2> out;
        // The first element passes the shared side as nodes 1 to 4, the second as 4 to 1, so the
        // repeat is found only by comparing both orders.
        for (int e = 0; e < 2; ++e) {
            double xy[8];
            int nodes[4];
            db->getEleCoor(e, xy);
            db->getNEP(e, nodes);
            bc.GetLoadQforEdgeP1P2(0, e, db->getEleType(e), xy, nodes, &out);
        }
        QCOMPARE(out.size(), 1);
        // The element asked first keeps the edge.
        QCOMPARE(out.first().element, 0);
        QCOMPARE(out.first().loadIndex, 0);
    }

    // Nodal forces of three-node edges along a loaded polyline sum to the
    // load's resultant and have its moment about any point.
    void edgeForcesMatchResultant_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("normal") << 0;
        QTest::newRow("liquid") << 1;
        QTest::newRow("vertical per horizontal projection") << 2;
    }

    void edgeForcesMatchResultant()
    {
        QFETCH(int, kind);
        // A fixed seed makes every run of the test use the same polylines.
        QRandomGenerator rng(1025);
        for (int run = 0; run < 20; ++run) {
            QVector<QPointF> line;
            QVector<double> values;
            QPointF p(rng.bounded(5.0), rng.bounded(5.0));
            for (int i = 0; i < 4; ++i) {
                line << p;
                // Values from -10 up to 30 let the pressure change sign along a segment.
                values << rng.bounded(40.0) - 10;
                // x grows by at least 0.5 each time, so the polyline never doubles back and the
                // middle of an edge lies on one segment only.
                p += QPointF(0.5 + rng.bounded(3.0), rng.bounded(6.0) - 3);
            }
            GvBoundCondition bc;
            loadq q = lineLoad(kind, line, values, 2);
            // A factor other than 1 shows whether it is left out or applied twice.
            q.factor = 1.35;
            bc.addloadQ(q);
            bc.addloadQ(lineLoad(kind, line, values, 3));   // another step: not applied
            // Closed form: per segment, the trapezoid of the values.
            double Fx = 0, Fy = 0;
            const QPointF probes[2] = {{rng.bounded(20.0) - 10, rng.bounded(20.0) - 10}, {-3, 17}};
            double M[2] = {0, 0};
            double fx = 0, fy = 0, m[2] = {0, 0};
            for (int i = 0; i + 1 < line.size(); ++i) {
                const QPointF a = line.at(i), b = line.at(i + 1);
                const double va = q.factor * values.at(i), vb = q.factor * values.at(i + 1);
                const double dx = b.x() - a.x(), dy = b.y() - a.y();
                // Force of a linear density along the segment: uniform part at
                // the middle, triangular part at two thirds.
                auto addPart = [&](double v, double at) {
                    // The pair (-dy, dx) is the segment's normal times its length. A vertical load
                    // keeps only the second part, which is the horizontal projection.
                    const double px = kind == 2 ? 0 : -dy * v;
                    const double py = dx * v;
                    const QPointF c = a + (b - a) * at;
                    Fx += px;
                    Fy += py;
                    for (int k = 0; k < 2; ++k)
                        M[k] += (c.x() - probes[k].x()) * py - (c.y() - probes[k].y()) * px;
                };
                // Values 10 and 40 split into a uniform 10 and a triangle averaging 15, together
                // the mean of 25.
                addPart(va, 0.5);
                addPart((vb - va) / 2, 2.0 / 3.0);
                // Three-node edges over the segment: two per segment.
                for (int half = 0; half < 2; ++half) {
                    // The halves meet at the segment's middle, so each edge lies wholly on one
                    // segment and its Gauss points always find a pressure.
                    const QPointF e1 = a + (b - a) * (half / 2.0), e2 = a + (b - a) * ((half + 1) / 2.0);
                    const QPointF mid = (e1 + e2) / 2;
                    // The middle node comes last, in the order applyLoadQforEle1d3p expects.
                    const double xy[6] = {e1.x(), e1.y(), e2.x(), e2.y(), mid.x(), mid.y()};
                    double re[6];
                    bc.applyLoadQforEle1d3p(2, xy, re);
                    for (int k = 0; k < 3; ++k) {
                        fx += re[2 * k];
                        fy += re[2 * k + 1];
                        for (int j = 0; j < 2; ++j)
                            m[j] += (xy[2 * k] - probes[j].x()) * re[2 * k + 1]
                                    - (xy[2 * k + 1] - probes[j].y()) * re[2 * k];
                    }
                }
            }
            // Adding 1 to the size of the force keeps the tolerance usable when the resultant is
            // close to zero.
            QVERIFY(std::fabs(fx - Fx) < 1e-9 * (1 + std::fabs(Fx)));
            QVERIFY(std::fabs(fy - Fy) < 1e-9 * (1 + std::fabs(Fy)));
            // Equal sums alone would not notice a force given to the wrong node; the moments do.
            for (int j = 0; j < 2; ++j)
                QVERIFY2(std::fabs(m[j] - M[j]) < 1e-8 * (1 + std::fabs(M[j])),
                         qPrintable(QStringLiteral("%1 vs %2").arg(m[j]).arg(M[j])));
        }
    }

    void edgeAgainstTheLineKeepsTheSide()
    {
        GvBoundCondition bc;
        bc.addloadQ(lineLoad(0, {{0, 0}, {2, 0}}, {10, 10}));
        const double forward[6] = {0, 0, 2, 0, 1, 0};
        // The ends change places and the middle stays, so the same edge is crossed the other way.
        const double backward[6] = {2, 0, 0, 0, 1, 0};
        double a[6], b[6];
        // A negative load id takes every load, whatever its own id.
        bc.applyLoadQforEle1d3p(-1, forward, a);
        bc.applyLoadQforEle1d3p(-1, backward, b);
        QVERIFY(std::fabs(a[1] + a[3] + a[5] - 20) < 1e-12);
        // Both the sign and the direction of the edge turn over, and the two changes cancel, so
        // the force still points up.
        QVERIFY(std::fabs(b[1] + b[3] + b[5] - 20) < 1e-12);
        // Under uniform pressure the middle node takes two thirds of the total, here 20 * 2/3.
        QVERIFY(std::fabs(a[5] - 40.0 / 3) < 1e-12);
    }

    // A liquid surface at y = 4 on a wall from (0, 0) to (0, 10): the wall
    // gets the triangle below the surface and nothing above it.
    void liquidIsClippedAtItsSurface()
    {
        GvBoundCondition bc;
        // The pressure is 40 at the bottom and falls to 0 at y = 4. Without a point at the surface
        // it would fall to 0 only at y = 10, and the total would be 200 instead of 80.
        bc.addloadQ(loadq::liquidPressure({{0, 0}, {0, 10}}, 4, 10, 0, 1));
        QCOMPARE(bc.loadQ.first().kind, int(loadq::Liquid));
        double total = 0;
        // Ten edges of length 1 cover the wall, with a boundary exactly at the surface.
        for (int i = 0; i < 10; ++i) {
            const double xy[6] = {0, double(i), 0, double(i + 1), 0, i + 0.5};
            double re[6];
            bc.applyLoadQforEle1d3p(0, xy, re);
            if (i >= 4)
                QCOMPARE(re[0] + re[2] + re[4], 0.0);
            // The wall is vertical, so the whole force is horizontal and only the x entries are
            // summed.
            total += re[0] + re[2] + re[4];
        }
        QVERIFY(std::fabs(total - (-80)) < 1e-9);   // 10 * 4 * 4 / 2, along (-dy, dx)
    }
};

// The load methods add to their arrays and mark the loads they take, so the arrays start at zero
// and a new pass is begun before a load is used again.
class TstConditionPointLoads : public QObject
{
    Q_OBJECT
private slots:
    void beamQuarterPoint()
    {
        GvBoundCondition bc;
        bc.addloadF(pointForce(1, 0, 0, -10));
        const double beam[4] = {0, 0, 4, 0};
        double re[4] = {};
        bc.applyLoadF_begin();
        bc.applyLoadFforBeam2p(-1, beam, re);
        // The load stands 1 from the first end and 3 from the second, so the first end carries
        // three quarters of it.
        QCOMPARE(re[1], -7.5);
        QCOMPARE(re[3], -2.5);
        double again[4] = {};
        bc.applyLoadFforBeam2p(-1, beam, again);
        QCOMPARE(again[1], 0.0);   // once per pass

        double three[6] = {};
        // The load was taken by the two-node beam above, and without a new pass the three-node
        // beam would find nothing.
        bc.applyLoadF_begin();
        QVERIFY(bc.applyLoadFforBeam3p(-1, beam, three));
        QVERIFY(std::fabs(three[1] + three[3] + three[5] + 10) < 1e-12);
        QVERIFY(std::fabs(three[5] - (-7.5)) < 1e-12);   // 4 t (1 - t) at t = 1/4
    }

    void oncePerPassOnSharedEdge()
    {
        const auto db = grid(2, 1, [](int) { return 0; });
        GvBoundCondition bc;
        // The load stands in the middle of the side x = 1, so both elements would accept it.
        loadf f = pointForce(1, 0.5, 3, -8);
        f.factor = 2;
        bc.addloadF(f);
        // The second pass must give the same sums, which shows that beginning a pass frees the
        // load again.
        for (int pass = 0; pass < 2; ++pass) {
            bc.applyLoadF_begin();
            double sums[2][2] = {};
            for (int e = 0; e < 2; ++e) {
                double xy[8], re[8] = {};
                db->getEleCoor(e, xy);
                bc.applyLoadFforEle2d4p(0, xy, re);
                for (int k = 0; k < 4; ++k) {
                    sums[e][0] += re[2 * k];
                    sums[e][1] += re[2 * k + 1];
                }
            }
            // The first element takes the whole load with its factor, 2 * 3 and 2 * -8, and the
            // second gets none.
            QCOMPARE(sums[0][0], 6.0);
            QCOMPARE(sums[0][1], -16.0);
            QCOMPARE(sums[1][1], 0.0);
            QVERIFY(bc.loadF.first().applied);
        }
    }

    void eightNodeShares()
    {
        GvBoundCondition bc;
        bc.addloadF(pointForce(0.3, 0.7, 2, -5, 1));
        // This load is at the centre of the element, so nothing but its load id keeps it out.
        bc.addloadF(pointForce(0.5, 0.5, 1, 1, 2));            // another step
        // The point misses the side by so little that its negative area stays within the
        // tolerance, and the load is accepted.
        bc.addloadF(pointForce(0.5, 1.0 + 1e-6, 0, -1, 1));   // just outside the top side
        bc.addloadF(pointForce(0.5, 1.5, 0, -1, 1));          // well outside
        const double xy[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        double re[16] = {};
        bc.applyLoadF_begin();
        QVERIFY(bc.applyLoadFforEle2d8p(1, xy, re));
        double fx = 0, fy = 0, m = 0;
        // The corners come first, then the middles of the bottom, right, top and left sides,
        // matching the order of the shape functions.
        const double nodes[16] = {0, 0, 1, 0, 1, 1, 0, 1, 0.5, 0, 1, 0.5, 0.5, 1, 0, 0.5};
        for (int k = 0; k < 8; ++k) {
            fx += re[2 * k];
            fy += re[2 * k + 1];
            // The moment about the origin is x times the vertical force minus y times the
            // horizontal one.
            m += nodes[2 * k] * re[2 * k + 1] - nodes[2 * k + 1] * re[2 * k];
        }
        QVERIFY(std::fabs(fx - 2) < 1e-9);
        // The accepted loads give -5 and -1.
        QVERIFY(std::fabs(fy - (-6)) < 1e-9);
        // Moments about the origin: 0.3 * -5 - 0.7 * 2 and 0.5 * -1.
        QVERIFY(std::fabs(m - (0.3 * -5 - 0.7 * 2 - 0.5)) < 1e-6);
        QVERIFY(!bc.loadF.at(1).applied);
        QVERIFY(bc.loadF.at(2).applied);
        QVERIFY(!bc.loadF.at(3).applied);
    }

    void sliceTakesWhatItHolds()
    {
        GvBoundCondition bc;
        bc.addloadF(pointForce(0.25, 0.5, 0, -4));
        bc.addloadF(pointForce(0.75, 0.5, 0, -4));
        const double xy[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        // The slice is the left half of the element, so it holds the load at x = 0.25 and not the
        // one at x = 0.75, although both are inside the element.
        const QPolygonF left({QPointF(0, 0), QPointF(0.5, 0), QPointF(0.5, 1), QPointF(0, 1)});
        double re[16] = {};
        bc.applyLoadF_begin();
        QCOMPARE(bc.applyLoadFforEle2d8p_slope(-1, left, xy, re), 1);
        // The first load is already taken and the second is outside the slice, so a repeat finds
        // nothing and leaves re unchanged.
        QCOMPARE(bc.applyLoadFforEle2d8p_slope(-1, left, xy, re), 0);
        double fy = 0;
        for (int k = 0; k < 8; ++k)
            fy += re[2 * k + 1];
        // Only one of the two loads of -4 has reached the nodes.
        QVERIFY(std::fabs(fy + 4) < 1e-9);
    }
};

// The test classes are declared in this source file with Q_OBJECT, so the moc output has to be
// included at its end.
GV_TEST_CLASS(TstFixities)
GV_TEST_CLASS(TstConditionLoads)
GV_TEST_CLASS(TstConditionPointLoads)

#include "tst_boundcondition.moc"
