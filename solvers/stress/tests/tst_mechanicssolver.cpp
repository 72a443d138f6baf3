// The elastic staged solver against closed forms: a column under its own
// weight between lateral rollers (settlement and stresses), stages that end
// where one stage of the same geometry ends, stages after the mesh's last
// one, and the reports of failed stages, folded elements and loads that the
// elastic run leaves out (an elastic support adds no stage); nothing on the
// debug output.
#include "femstates.h"
#include "femstatetableheads.h"
#include "femvarnames.h"
#include "gvbcload.h"
#include "gvboundcondition.h"
#include "gvmechanicssolver.h"
#include "gvtestregistry.h"
#include "stresstestmesh.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace stresstest;

namespace {

const double E = 1.0e4, nu = 0.3, unitWeight = 20.0;
const double M = E * (1 - nu) / ((1 + nu) * (1 - 2 * nu));   // constrained modulus

bc_fixedLine support(QList<QPointF> line, int fixX, int fixY, int loadId = 0)
{
    bc_fixedLine l;
    l.loadId = loadId;
    l.fixX = fixX;
    l.fixY = fixY;
    l.points = line;
    return l;
}

// Rollers on x = 0 and x = width, the base y = 0 held.
void columnSupports(GvBoundCondition& bc, double width, double height, int loadId = 0)
{
    bc.addBC_Fix(support({{0, 0}, {width, 0}}, 1, 1, loadId));
    bc.addBC_Fix(support({{0, 0}, {0, height}}, 1, 0, loadId));
    bc.addBC_Fix(support({{width, 0}, {width, height}}, 1, 0, loadId));
}

struct Run
{
    femStates seep{nullptr};
    femStates stress{nullptr};
    GvBoundCondition bc;
    GvBcLoad loads;
    Materials m;
    GvTreeModel steps{QStringLiteral("steps")};
    GvMechanicsSolver solver;
    int solve(femdb* db)
    {
        solver.set(db, &seep, &stress, &bc, &loads, &m.mats, &steps);
        return solver.solv();
    }
    double node(int state, int n, FemVar::Index v) const
    {
        return stress.at(state)->get1NodeValue(n, stress.findNodeVarIndex(femVarNames[v]));
    }
    double centre(int state, int e, FemVar::Index v) const
    {
        return stress.at(state)->get1EleValueAtEleCen(e, stress.findEleVarIndex(femVarNames[v], 0));
    }
};

} // namespace

class TstMechanicsSolver : public QObject
{
    Q_OBJECT
private slots:
    void setPreparesTheStressSet()
    {
        Run r;
        const auto db = grid(1, 1, 1, 1, [](int) { return 0; });
        r.stress.AddEleTableHead({QStringLiteral("junk")});
        r.solver.set(db.get(), &r.seep, &r.stress, &r.bc, &r.loads, &r.m.mats, &r.steps);
        QCOMPARE(*r.stress.getNodeVNames(), femStateTableHeads::Stess2d_Node());
        QCOMPARE(r.stress.getEleTableHeads()->size(), 2);
        QCOMPARE(r.stress.getEleTableHeads()->at(1), femStateTableHeads::Stess2d_Ele_MNQ());
        QCOMPARE(r.solver.getdb(), db.get());
        QCOMPARE(r.solver.getStts(), &r.stress);
        QCOMPARE(r.solver.getBc(), &r.bc);
        QCOMPARE(r.solver.getJob(), &r.steps);
    }

    // u(y) = unitWeight (H y - y^2 / 2) / M downwards, sigma y = unitWeight (H - y),
    // sigma x = nu / (1 - nu) sigma y; linear elements are exact at the
    // nodes and at the element centres for this one-dimensional state.
    void columnUnderItsOwnWeight()
    {
        const double H = 10, B = 1;
        Run r;
        r.m.soil(E, nu, unitWeight);
        const auto db = grid(2, 10, B / 2, H / 10, [](int) { return 0; });
        columnSupports(r.bc, B, H);
        MessageRecorder said;
        QCOMPARE(r.solve(db.get()), 0);
        QVERIFY(said.lines.isEmpty());
        QCOMPARE(r.stress.count(), 1);
        QCOMPARE(r.stress.getTitle(), QStringLiteral("平面应力变形"));
        QCOMPARE(r.stress.getKind(), 2);
        QCOMPARE(r.stress.at(0)->getName(), QStringLiteral("加载步=0,stress"));
        for (int n = 0; n < db->countOfNode(); ++n) {
            const double y = db->get1y(n);
            const double u = -unitWeight * (H * y - y * y / 2) / M;
            QVERIFY2(std::fabs(r.node(0, n, FemVar::DispY) - u) < 1e-9 * unitWeight * H * H / M,
                     qPrintable(QStringLiteral("node %1: %2 vs %3").arg(n).arg(r.node(0, n, FemVar::DispY)).arg(u)));
            QCOMPARE(r.node(0, n, FemVar::DispIncY), r.node(0, n, FemVar::DispY));
            QVERIFY(std::fabs(r.node(0, n, FemVar::DispX)) < 1e-12);
        }
        // The stored element values are smoothed at the nodes; an element
        // between two others keeps the centre value of the linear field.
        for (int e = 0; e < db->countOfEle(); ++e) {
            double c[2];
            db->getEleCen(e, c);
            if (c[1] < 1 || c[1] > H - 1)
                continue;
            const double sy = unitWeight * (H - c[1]);
            QVERIFY(std::fabs(r.centre(0, e, FemVar::StressY) - sy) < 1e-6 * unitWeight * H);
            QVERIFY(std::fabs(r.centre(0, e, FemVar::StressX) - nu / (1 - nu) * sy) < 1e-6 * unitWeight * H);
            QVERIFY(std::fabs(r.centre(0, e, FemVar::ShearXY)) < 1e-6 * unitWeight * H);
        }
    }

    // Each stage is solved from the unloaded state under the weight of what
    // stands: in linear elasticity a fill placed in n stages ends where one
    // stage of the same geometry ends, and every stage is the column of its
    // own height.
    void stagesEndLikeOneStage()
    {
        const double B = 1;
        Run staged, once;
        staged.m.soil(E, nu, unitWeight);
        once.m.soil(E, nu, unitWeight);
        const auto lifts = grid(2, 6, B / 2, 1, [](int j) { return j / 2; });   // stages 0-2
        const auto whole = grid(2, 6, B / 2, 1, [](int) { return 0; });
        columnSupports(staged.bc, B, 6);
        columnSupports(once.bc, B, 6);
        QCOMPARE(staged.solve(lifts.get()), 0);
        QCOMPARE(once.solve(whole.get()), 0);
        QCOMPARE(staged.stress.count(), 3);
        for (int n = 0; n < whole->countOfNode(); ++n)
            QVERIFY(std::fabs(staged.node(2, n, FemVar::DispY) - once.node(0, n, FemVar::DispY)) < 1e-12);
        for (int e = 0; e < whole->countOfEle(); ++e)
            QVERIFY(std::fabs(staged.centre(2, e, FemVar::StressY) - once.centre(0, e, FemVar::StressY))
                    < 1e-9);
        // Stage 1 stands 4 high: its top settles unitWeight H^2 / (2 M).
        QCOMPARE(staged.stress.at(1)->getNumofNode(), lifts->countOfNodeAtloadid(1));
        const int top = lifts->countOfNodeAtloadid(1) - 1;
        QCOMPARE(lifts->get1y(top), 4.0);
        QVERIFY(std::fabs(staged.node(1, top, FemVar::DispY) + unitWeight * 16 / (2 * M)) < 1e-12);
    }

    // Fixities that name a later stage than the mesh's last: those stages
    // solve the whole mesh, and their unchanged pattern keeps its analysis.
    void stagesAfterTheMesh()
    {
        Run r;
        r.m.soil(E, nu, unitWeight);
        const auto db = grid(2, 4, 0.5, 1, [](int j) { return j / 2; });   // stages 0, 1
        columnSupports(r.bc, 1, 4);
        r.bc.addBC_Fix(support({{0, 4}, {1, 4}}, 1, 1, 3));   // the top held from stage 3
        QCOMPARE(r.solve(db.get()), 0);
        QCOMPARE(r.stress.count(), 4);
        QCOMPARE(r.stress.at(3)->getLoadId(), 3);
        QCOMPARE(r.stress.at(3)->getNumofNode(), db->countOfNode());
        // Stage 2 is stage 1 again; stage 3 holds the top still.
        const int top = db->countOfNode() - 1;
        QCOMPARE(r.node(2, top, FemVar::DispY), r.node(1, top, FemVar::DispY));
        QVERIFY(std::fabs(r.node(3, top, FemVar::DispY)) < 1e-20);
        // Two patterns (stages 0 and 1); stages 2 and 3 reuse the second.
        QCOMPARE(r.solver.analysisCount(), 2);
    }

    void beamsTakeNoPart()
    {
        Run r;
        r.m.soil(E, nu, unitWeight);
        auto db = std::make_unique<femdb>(2, 4, 2);
        addGrid(*db, 2, 2, 0.5, 1, [](int) { return 0; });
        const int beam[2] = {0, 2};
        QVERIFY(db->AddEle(femConst::Beam2, 0, 0, beam));
        db->sortbyloadid();
        columnSupports(r.bc, 1, 2);
        QCOMPARE(r.solve(db.get()), 0);
        int beamEle = -1;
        for (int e = 0; e < db->countOfEle(); ++e)
            if (db->getEleType(e) == femConst::Beam2)
                beamEle = e;
        QVERIFY(beamEle >= 0);
        const int iv = r.stress.findEleVarIndex(femVarNames[FemVar::StressY], 0);
        QVERIFY(!r.stress.at(0)->elehaveEleIv(iv, beamEle));
    }

    void failedStagesAreReported()
    {
        // Stage 0 holds no element; the material of stage 1 is not
        // positive definite.
        Run r;
        r.m.soil(-E, nu, unitWeight);
        const auto db = grid(1, 2, 1, 1, [](int j) { return j + 1; });
        columnSupports(r.bc, 1, 2);
        MessageRecorder said;
        QCOMPARE(r.solve(db.get()), -1);
        QCOMPARE(r.stress.count(), 0);
        QCOMPARE(r.solver.failedStages(), QList<int>({0, 1, 2}));
        QCOMPARE(r.solver.failedCodes(),
                 QList<int>({GvMechanicsSolver::NoElements, GvMechanicsSolver::SolverFailed,
                             GvMechanicsSolver::SolverFailed}));
        QCOMPARE(said.lines.size(), 3);
        QVERIFY(said.lines.at(0).contains(QStringLiteral("加载步0")));
        QVERIFY(said.lines.at(1).contains(QStringLiteral("加载步1")));
        QVERIFY(said.lines.at(1).contains(QStringLiteral("-1")));
        QCOMPARE(r.solver.messages(), said.lines);
    }

    // A folded (clockwise) element is left out and named; the rest solves.
    void foldedElementSkipped()
    {
        const double H = 4;
        Run r;
        r.m.soil(E, nu, unitWeight);
        auto db = std::make_unique<femdb>(2, 4, 2);
        addGrid(*db, 1, 4, 1, 1, [](int) { return 0; });
        // A clockwise quadrilateral hanging off the top right of the column.
        const double extra[4][2] = {{2, 4}, {2, 3}};
        const int base = db->countOfNode();
        db->AddXYZ(extra[0]);
        db->AddXYZ(extra[1]);
        const int cw[4] = {7, 9, base, base + 1};   // (1,3), (1,4), (2,4), (2,3)
        QVERIFY(db->AddEle(femConst::Quad4, 0, 0, cw));
        db->sortbyloadid();
        columnSupports(r.bc, 1, H);
        MessageRecorder said;
        QCOMPARE(r.solve(db.get()), 0);
        QCOMPARE(said.lines.size(), 1);
        QVERIFY(said.lines.first().contains(QStringLiteral("1个单元")));
        QVERIFY(said.lines.first().contains(QStringLiteral(":4")));
        const int iv = r.stress.findEleVarIndex(femVarNames[FemVar::StressY], 0);
        QVERIFY(!r.stress.at(0)->elehaveEleIv(iv, 4));
        for (int n = 0; n < 10; ++n) {
            const double y = db->get1y(n);
            QVERIFY(std::fabs(r.node(0, n, FemVar::DispY) + unitWeight * (H * y - y * y / 2) / M) < 1e-9);
        }
    }

    // A solve of two stages writes nothing on the debug output (its trace
    // lines are off unless asked for).
    void solveQuietOnTheDebugOutput()
    {
        Run r;
        r.m.soil(E, nu, unitWeight);
        const auto db = grid(1, 2, 1, 1, [](int j) { return j; });
        columnSupports(r.bc, 1, 2);
        DebugRecorder debug;
        QCOMPARE(r.solve(db.get()), 0);
        QCOMPARE(r.stress.count(), 2);
        QVERIFY2(debug.lines.isEmpty(), qPrintable(debug.lines.join('\n')));
    }

    // An element of more than four nodes, which the element routine cannot
    // take (its arrays hold four corners), is left out and named; the
    // column solves as without it.
    void elementsOfMoreNodesSkipped_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("eight-node quadrilateral") << int(femConst::Quad8);
        QTest::newRow("twenty-node element") << int(femConst::Hex20);
    }
    void elementsOfMoreNodesSkipped()
    {
        QFETCH(int, type);
        const double H = 4;
        Run r;
        r.m.soil(E, nu, unitWeight);
        const int n = femConst::NNodeofEle(type);
        auto db = std::make_unique<femdb>(2, n, femConst::NNodeofFace(type));
        addGrid(*db, 1, 4, 1, 1, [](int) { return 0; });
        // Beside the column, joined to nothing: its own nodes.
        QList<int> nodes;
        for (int k = 0; k < n; ++k) {
            const double c[2] = {3 + std::cos(2 * M_PI * k / n), 2 + std::sin(2 * M_PI * k / n)};
            db->AddXYZ(c);
            nodes << db->countOfNode() - 1;
        }
        QVERIFY(db->AddEle(type, 0, 0, nodes.constData()));
        db->sortbyloadid();
        columnSupports(r.bc, 1, H);
        MessageRecorder said;
        QCOMPARE(r.solve(db.get()), 0);
        QCOMPARE(said.lines, QStringList{QStringLiteral("加载步0:1个单元多于4个节点,弹性计算不支持,已跳过:4")});
        const int iv = r.stress.findEleVarIndex(femVarNames[FemVar::StressY], 0);
        QVERIFY(!r.stress.at(0)->elehaveEleIv(iv, 4));
        for (int k = 0; k < 10; ++k) {
            const double y = db->get1y(k);
            QVERIFY(std::fabs(r.node(0, k, FemVar::DispY) + unitWeight * (H * y - y * y / 2) / M) < 1e-9);
        }
    }

    // A fixity typed with a stage beyond the bound would have every stage
    // up to it solved: the run is refused instead.
    void stageBeyondTheBoundRefused()
    {
        Run r;
        r.m.soil(E, nu, unitWeight);
        const auto db = grid(1, 2, 1, 1, [](int) { return 0; });
        columnSupports(r.bc, 1, 2);
        r.bc.addBC_Fix(support({{0, 2}, {1, 2}}, 1, 1, femdb::maxLoadid + 1));
        MessageRecorder said;
        QCOMPARE(r.solve(db.get()), -1);
        QCOMPARE(r.stress.count(), 0);
        QCOMPARE(said.lines, QStringList{QStringLiteral("加载步10000超过上限9999,未计算")});
    }

    void loadsLeftOutAreTold_data()
    {
        QTest::addColumn<int>("what");
        QTest::newRow("point load of the load set") << 0;
        QTest::newRow("segment load of the load set") << 1;
        QTest::newRow("distributed load of the conditions") << 2;
        QTest::newRow("point load of the conditions") << 3;
        QTest::newRow("elastic support") << 4;
        QTest::newRow("elastic support of a step after the mesh's last") << 5;
    }

    void loadsLeftOutAreTold()
    {
        QFETCH(int, what);
        Run r;
        r.m.soil(E, nu, unitWeight);
        const auto db = grid(1, 3, 1, 1, [](int j) { return j; });
        columnSupports(r.bc, 1, 3);
        switch (what) {
        case 0: r.loads.pointLoads << LoadOnPoint(); break;
        case 1: r.loads.segLoads << LoadOnSegs(); break;
        case 2: r.bc.addloadQ(loadq()); break;
        case 3: r.bc.addloadF(loadf()); break;
        case 4: r.bc.addBC_ElasBase(bc_ElasticBaseLine()); break;
        default: {
            // Adds no stage: the mesh's three stay three.
            bc_ElasticBaseLine later;
            later.loadId = 7;
            r.bc.addBC_ElasBase(later);
            break;
        }
        }
        MessageRecorder said;
        QCOMPARE(r.solve(db.get()), 0);
        QCOMPARE(r.stress.count(), 3);
        QCOMPARE(said.lines.size(), 1);   // once per run, not per stage
        QVERIFY(said.lines.first().contains(QStringLiteral("荷载")));
    }

    void refusedLoadStopsTheRun_data()
    {
        QTest::addColumn<bool>("otherLoad");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("why");   // after the note
        const QString item = QStringLiteral("主动土压力(库伦公式)\"回填\": 填土内摩擦角(度)=90不可用");
        QTest::newRow("the only load item refused") << false << true << item;
        QTest::newRow("one of two refused") << true << true << item;
        QTest::newRow("a load value that is no number") << true << false << QStringLiteral("集中力: Fy=nan不是有限数值");
    }

    // A load item that refused its load (or a value that is no number)
    // used to leave a run that ended with 0, equal to the run without it:
    // the run stops before anything is solved, naming it, the states of
    // the run before kept; the note that loads are not applied comes first,
    // also where the only load item was refused.
    void refusedLoadStopsTheRun()
    {
        QFETCH(bool, otherLoad);
        QFETCH(bool, refused);
        QFETCH(QString, why);
        Run r;
        r.m.soil(E, nu, unitWeight);
        const auto db = grid(1, 2, 1, 1, [](int) { return 0; });
        columnSupports(r.bc, 1, 2);
        QCOMPARE(r.solve(db.get()), 0);
        QCOMPARE(r.stress.count(), 1);
        const double settled = r.node(0, 3, FemVar::DispY);
        if (otherLoad) {
            LoadOnPoint p;
            p.type = 1;
            p.fy = refused ? -10 : std::numeric_limits<double>::quiet_NaN();
            r.loads.pointLoads << p;
        }
        if (refused)
            r.loads.refuse(why);
        MessageRecorder said;
        QCOMPARE(r.solve(db.get()), -1);
        QCOMPARE(said.lines.size(), 2);
        QVERIFY(said.lines.first().contains(QStringLiteral("荷载")));
        QCOMPARE(said.lines.last(), why + QStringLiteral("\n应力变形未计算"));
        QCOMPARE(r.stress.count(), 1);
        QCOMPARE(r.node(0, 3, FemVar::DispY), settled);
    }
};

GV_TEST_CLASS(TstMechanicsSolver)

#include "tst_mechanicssolver.moc"
