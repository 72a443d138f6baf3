// Element load vectors of a stress run: weight of quadrilaterals,
// triangles and beams, the drawing's point and segment loads against their
// resultants and moments, water pressure on a submerged impermeable block
// (buoyancy), stage increments, corner sums and the zero filter.
#include "femstates.h"
#include "femstatetableheads.h"
#include "femvarnames.h"
#include "gvbcload.h"
#include "gvfemloadtools.h"
#include "gvtestregistry.h"
#include "stresstestmesh.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

using namespace stresstest;

namespace {

// Position of slot k of an element's record: corners, then mid-sides (a
// beam: ends, then middle).
QPointF slotPoint(const femdb& db, int e, int k)
{
    double xy[8];
    db.getEleCoor(e, xy);
    if (db.getEleType(e) == femConst::Beam2) {
        if (k < 2)
            return QPointF(xy[2 * k], xy[2 * k + 1]);
        return QPointF((xy[0] + xy[2]) / 2, (xy[1] + xy[3]) / 2);
    }
    if (k < 4)
        return QPointF(xy[2 * k], xy[2 * k + 1]);
    const int a = k - 4, b = (k - 3) % 4;
    return QPointF((xy[2 * a] + xy[2 * b]) / 2, (xy[2 * a + 1] + xy[2 * b + 1]) / 2);
}

// Force and moment about p of every slot load of a stage.
void stageSums(const femdb& db, const QList<gv::EleLoad>& stage, QPointF p, double& fx, double& fy,
               double& m)
{
    fx = fy = m = 0;
    for (const gv::EleLoad& r : stage)
        for (int k = 0; k < 8; ++k) {
            const double lx = r.loads[2 * k], ly = r.loads[2 * k + 1];
            if (lx == 0 && ly == 0)
                continue;
            const QPointF at = slotPoint(db, r.element, k);
            fx += lx;
            fy += ly;
            m += (at.x() - p.x()) * ly - (at.y() - p.y()) * lx;
        }
}

} // namespace

class TstFemLoadTools : public QObject
{
    Q_OBJECT
private slots:
    void weightOfUnitSquare()
    {
        Materials m;
        m.soil(1e4, 0.3, 20);
        const auto db = grid(1, 1, 1, 1, [](int) { return 0; });
        GvFemLoadTools::StageLoads loads;
        GvFemLoadTools::make(db.get(), &m.mats, nullptr, {QStringLiteral("s0")}, loads);
        QCOMPARE(loads.size(), 1);
        QCOMPARE(loads.first().size(), 1);
        const gv::EleLoad& r = loads.first().first();
        QCOMPARE(r.loadNodes, 8.0);
        for (int k = 0; k < 4; ++k) {
            QVERIFY2(std::fabs(r.loads[2 * k + 1] - 20.0 / 12) < 1e-9, qPrintable(QString::number(r.loads[2 * k + 1], 'g', 17)));
            QVERIFY(std::fabs(r.loads[2 * (k + 4) + 1] + 20.0 / 3) < 1e-9);
        }
        double fx, fy;
        GvFemLoadTools::GetTotal(0, loads, fx, fy);
        QVERIFY(std::fabs(fy + 20) < 1e-9);
        GvFemLoadTools::makeLoadAsRe4n(loads);
        for (int k = 0; k < 4; ++k)
            QVERIFY(std::fabs(loads[0][0].cornerLoads[2 * k + 1] + 5) < 1e-9);
    }

    void weightOfBeam()
    {
        Materials m;
        m.soil(1e4, 0.3, 20);
        const int beamMat = m.beam(0.5, 1, 25);
        femdb db(2, 4, 2);
        const double a[2] = {0, 0}, b[2] = {2, 0};
        db.AddXYZ(a);
        db.AddXYZ(b);
        const int n[2] = {0, 1};
        db.AddEle(femConst::Beam2, beamMat, 0, n);
        db.sortbyloadid();
        GvFemLoadTools::StageLoads loads;
        GvFemLoadTools::make(&db, &m.mats, nullptr, {QStringLiteral("s0")}, loads);
        const gv::EleLoad& r = loads[0][0];
        QCOMPARE(r.loadNodes, 3.0);
        QVERIFY(std::fabs(r.loads[1] + 4.1665) < 1e-9);
        QVERIFY(std::fabs(r.loads[3] + 4.1665) < 1e-9);
        QVERIFY(std::fabs(r.loads[5] + 16.6665) < 1e-9);
        // The middle's share reaches the two end nodes of the mesh.
        GvFemLoadTools::makeLoadAsRe4n(loads);
        QList<double> fx, fy;
        GvFemLoadTools::GetLoadOnDbNode(0, &db, loads, fx, fy);
        QVERIFY(std::fabs(fy[0] + fy[1] + 24.9995) < 1e-9);
        QVERIFY(std::fabs(fy[0] - fy[1]) < 1e-12);
    }

    // A triangle's slots on its first corner come back to that node.
    void triangleNodeSumsKeepTheWeight()
    {
        Materials m;
        m.soil(1e4, 0.3, 18);
        femdb db(2, 4, 2);
        const double c[3][2] = {{0, 0}, {2, 0}, {0, 1}};
        for (const auto& p : c)
            db.AddXYZ(p);
        const int n[3] = {0, 1, 2};
        QVERIFY(db.AddEle(femConst::Tri3, 0, 0, n));
        db.sortbyloadid();
        GvFemLoadTools::StageLoads loads;
        GvFemLoadTools::make(&db, &m.mats, nullptr, {QStringLiteral("s0")}, loads);
        QCOMPARE(loads[0][0].slotMap[3], 0);
        QCOMPARE(loads[0][0].slotMap[4], 3);
        // The six-node triangle's consistent weight: nothing on the
        // corners, a third on each mid-side, nothing on slots 3 and 7.
        for (int k = 0; k < 8; ++k) {
            const double expected = k >= 4 && k <= 6 ? -6 : 0;
            QVERIFY2(std::fabs(loads[0][0].loads[2 * k + 1] - expected) < 1e-12 && loads[0][0].loads[2 * k] == 0,
                     qPrintable(QStringLiteral("slot %1: %2").arg(k).arg(loads[0][0].loads[2 * k + 1])));
        }
        double fx, fy;
        GvFemLoadTools::GetTotal(0, loads, fx, fy);
        QVERIFY(std::fabs(fy + 18) < 1e-9);   // area 1
        GvFemLoadTools::makeLoadAsRe4n(loads);
        QList<double> nx, ny;
        GvFemLoadTools::GetLoadOnDbNode(0, &db, loads, nx, ny);
        QVERIFY(std::fabs(ny[0] + ny[1] + ny[2] + 18) < 1e-9);
        // Equal thirds, as for a constant-strain triangle.
        for (int k = 0; k < 3; ++k)
            QVERIFY(std::fabs(ny[k] + 6) < 1e-6);
    }

    // Random trapezoid loads along the top of a mesh and random point
    // loads: each stage's slot loads have the resultant and the moment of
    // the loads that name it; a point load is applied once.
    void drawnLoadsMatchTheirResultants()
    {
        QRandomGenerator rng(2025);
        Materials m;
        m.soil(1e4, 0.3, 0);
        auto db = std::make_unique<femdb>(2, 4, 2);
        addGrid(*db, 6, 3, 1, 1, [](int) { return 0; });
        const int beam[2] = {0, 1};   // a beam on the bottom side of element 0
        db->AddEle(femConst::Beam2, 0, 1, beam);
        db->sortbyloadid();
        GvFemLoadTools::StageLoads loads;
        GvFemLoadTools::make(db.get(), &m.mats, nullptr, {QStringLiteral("a"), QStringLiteral("b")}, loads);
        for (int run = 0; run < 10; ++run) {
            GvFemLoadTools::StageLoads out = loads;
            GvBcLoad set;
            // Top side from x = 1 to x = 5, drawn either way, through nodes.
            LoadOnSegs top;
            top.loadStep = 0;
            const bool reversed = rng.bounded(2) == 1;
            QList<QPointF> pts = {{1, 3}, {2.0 + rng.bounded(2), 3}, {5, 3}};
            if (reversed)
                std::reverse(pts.begin(), pts.end());
            // Values continuous at the vertex, as the load items give them.
            double qn = rng.bounded(50.0) - 10, qt = rng.bounded(10.0) - 5;
            for (int i = 0; i + 1 < pts.size(); ++i) {
                top.segments << QLineF(pts[i], pts[i + 1]);
                top.qnStart << qn;
                top.qtStart << qt;
                qn = rng.bounded(50.0) - 10;
                qt = rng.bounded(10.0) - 5;
                top.qnEnd << qn;
                top.qtEnd << qt;
            }
            set.segLoads << top;
            LoadOnPoint p;
            p.loadStep = 0;
            p.x = 0.5 + rng.bounded(5.0);
            p.y = double(rng.bounded(4));   // on a row of element sides now and then
            p.fx = rng.bounded(20.0) - 10;
            p.fy = rng.bounded(20.0) - 10;
            set.pointLoads << p;
            LoadOnPoint later = p;
            later.loadStep = 1;
            later.x = 0.25;
            later.y = 0;   // on the beam, and on the bottom side of element 0
            set.pointLoads << later;
            GvFemLoadTools::AddLoadOfCadLoadItem(db.get(), &set, out);

            GvForce2d expected = top.toForce2d();
            expected.add(p.toForce2d());
            for (int probe = 0; probe < 3; ++probe) {
                const QPointF o(rng.bounded(20.0) - 10, rng.bounded(20.0) - 10);
                double fx, fy, mo;
                stageSums(*db, out[0], o, fx, fy, mo);
                QVERIFY(std::fabs(fx - expected.fx) < 1e-9 * (1 + std::fabs(expected.fx)));
                QVERIFY(std::fabs(fy - expected.fy) < 1e-9 * (1 + std::fabs(expected.fy)));
                // The report's resultant places triangles at 0.666667.
                QVERIFY2(std::fabs(mo - expected.momentAt(o)) < 1e-4 * (1 + std::fabs(mo)),
                         qPrintable(QStringLiteral("%1 vs %2").arg(mo).arg(expected.momentAt(o))));
            }
            double fx1, fy1, m1;
            stageSums(*db, out[1], QPointF(), fx1, fy1, m1);
            QVERIFY(std::fabs(fx1 - later.fx) < 1e-9 && std::fabs(fy1 - later.fy) < 1e-9);
            // Element 0 takes it, the first in element order.
            double e0 = 0;
            for (int k = 0; k < 16; ++k)
                e0 += std::fabs(out[1][0].loads[k] - loads[1][0].loads[k]);
            QVERIFY(e0 > 0);
        }
    }

    void sharedSideLoadedOnce()
    {
        Materials m;
        m.soil(1e4, 0.3, 0);
        const auto db = grid(2, 1, 1, 1, [](int) { return 0; });
        GvFemLoadTools::StageLoads loads;
        GvFemLoadTools::make(db.get(), &m.mats, nullptr, {QStringLiteral("a")}, loads);
        GvBcLoad set;
        LoadOnSegs inside;   // along the side shared by elements 0 and 1
        inside.segments << QLineF(1, 0, 1, 1);
        inside.qnStart << 10;
        inside.qnEnd << 10;
        inside.qtStart << 0;
        inside.qtEnd << 0;
        set.segLoads << inside;
        LoadOnPoint p;   // on the shared side
        p.x = 1;
        p.y = 0.5;
        p.fy = -7;
        set.pointLoads << p;
        GvFemLoadTools::AddLoadOfCadLoadItem(db.get(), &set, loads);
        double fx = 0, fy = 0;
        GvFemLoadTools::GetTotal(0, loads, fx, fy);
        QVERIFY(std::fabs(fx + 10) < 1e-12);   // left normal of an upward line
        QVERIFY(std::fabs(fy + 7) < 1e-12);
        for (double v : loads[0][1].loads)
            QCOMPARE(v, 0.0);
    }

    // Hydrostatic water all round an impermeable block: the face pressures
    // add up to the buoyancy, 10 kN/m3 times its volume, upwards.
    void buoyancyOfSubmergedBlock()
    {
        Materials m;
        m.soil(1e4, 0.3, 0, 0, false);   // no seepage
        m.soil(1e4, 0.3, 0);             // seepage soil
        m.mats.matShifTable_initialize_seep();
        m.mats.matShifTable_initialize_stress();
        auto db = std::make_unique<femdb>(2, 4, 2);
        addGrid(*db, 2, 1, 1, 1, [](int) { return 0; }, 0, 0);
        db->sortbyloadid();
        femStates seep(db.get(), femStateTableHeads::Seep2d_Node(), femStateTableHeads::Seep2d_Ele());
        seep.addState(QStringLiteral("s0"), 0, 4);
        const int ip = seep.findNodeVarIndex(femVarNames[FemVar::Pressure]);
        const double level = 7.5;
        for (int n = 0; n < db->countOfNode(); ++n)
            seep.last()->set1NodeValue(ip, n, level - db->get1y(n));
        GvFemLoadTools::StageLoads loads;
        const QStringList names = {QStringLiteral("s0")};
        GvFemLoadTools::make(db.get(), &m.mats, &seep, names, loads);
        GvFemLoadTools::AddSeepFaceLoadOnNonSeepEle(db.get(), &m.mats, &seep, names, loads);
        double fx, fy, mo;
        stageSums(*db, loads[0], QPointF(1, 0.5), fx, fy, mo);
        QVERIFY(std::fabs(fx) < 1e-9);
        QVERIFY(std::fabs(fy - 20) < 1e-9);
        QVERIFY(std::fabs(mo) < 1e-9);   // through the centre of the block
    }

    // A wall beam with seepage soil on its left: the water pushes it to the
    // right, the pressure integrated over its height; with soil on both
    // sides or none, nothing.
    void waterPushesBeamAwayFromTheSoil_data()
    {
        QTest::addColumn<bool>("soilRight");
        QTest::addColumn<double>("fx");
        QTest::newRow("soil on the left") << false << 70.0;
        QTest::newRow("soil on both sides") << true << 0.0;
    }

    void waterPushesBeamAwayFromTheSoil()
    {
        QFETCH(bool, soilRight);
        QFETCH(double, fx);
        Materials m;
        m.soil(1e4, 0.3, 0);
        const int beamMat = m.beam(0.5, 1, 0);
        m.mats.matShifTable_initialize_seep();
        m.mats.matShifTable_initialize_stress();
        auto db = std::make_unique<femdb>(2, 4, 2);
        addGrid(*db, soilRight ? 2 : 1, 1, 1, 1, [](int) { return 0; });
        const int wall[2] = {1, soilRight ? 4 : 3};   // (1, 0) up to (1, 1)
        QVERIFY(db->AddEle(femConst::Beam2, beamMat, 0, wall));
        db->sortbyloadid();
        femStates seep(db.get(), femStateTableHeads::Seep2d_Node(), femStateTableHeads::Seep2d_Ele());
        seep.addState(QStringLiteral("s0"), 0, 4);
        const int ip = seep.findNodeVarIndex(femVarNames[FemVar::Pressure]);
        for (int n = 0; n < db->countOfNode(); ++n)
            seep.last()->set1NodeValue(ip, n, 7.5 - db->get1y(n));
        GvFemLoadTools::StageLoads loads;
        const QStringList names = {QStringLiteral("s0")};
        GvFemLoadTools::make(db.get(), &m.mats, &seep, names, loads);
        GvFemLoadTools::AddSeepFaceLoadOnNonSeepEle(db.get(), &m.mats, &seep, names, loads);
        int beam = -1;
        for (int e = 0; e < db->countOfEle(); ++e)
            if (db->getEleType(e) == femConst::Beam2)
                beam = e;
        QVERIFY(beam >= 0);
        const gv::EleLoad& r = loads[0][beam];
        QVERIFY(std::fabs(r.loads[0] + r.loads[2] + r.loads[4] - fx) < 1e-9);
        QVERIFY(std::fabs(r.loads[1] + r.loads[3] + r.loads[5]) < 1e-9);
    }

    void deltasAndZeros()
    {
        Materials m;
        m.soil(1e4, 0.3, 20);
        const auto db = grid(1, 2, 1, 1, [](int j) { return j; });
        GvFemLoadTools::StageLoads loads;
        GvFemLoadTools::make(db.get(), &m.mats, nullptr, {QStringLiteral("a"), QStringLiteral("b")}, loads);
        QCOMPARE(loads[0].size(), 1);
        QCOMPARE(loads[1].size(), 2);
        const gv::EleLoad fresh = loads[1][1];
        GvFemLoadTools::makeDelta(loads);
        QVERIFY(GvFemLoadTools::formatZero(loads[1][0]));
        for (int k = 0; k < 16; ++k)
            QCOMPARE(loads[1][1].loads[k], fresh.loads[k]);
        QVERIFY(!GvFemLoadTools::formatZero(loads[0][0]));

        gv::EleLoad tiny;
        for (double& v : tiny.loads)
            v = 1e-9;
        QVERIFY(GvFemLoadTools::formatZero(tiny));
        QCOMPARE(tiny.loads[7], 0.0);
        QVERIFY(GvFemLoadTools_new::formatZero(tiny));
    }
};

GV_TEST_CLASS(TstFemLoadTools)

#include "tst_femloadtools.moc"
