// The elastic staged solver on a plane-strain embankment of 5e4 nodes:
// 250 x 200 nodes of unit squares placed in five lifts (stages 0-4), rollers
// on both sides and a held base from stage 0, and a crest segment held from
// stage 9, so that stages 5-9 solve the whole mesh on an unchanged pattern.
// Prints the total time, the time of every stage and how many symbolic
// analyses ran (stages 5-9 reuse the analysis of stage 4); then, for the
// last stage's system, our whole first solve (analysis, factor, solve)
// beside a bare CHOLMOD call on the same matrix.
//
// Usage: bench_stress [nodes across, default 250] [nodes up, default 200]
#include "barecholmod.h"
#include "dssequation.h"
#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "gvbcload.h"
#include "gvboundcondition.h"
#include "gvmaterials.h"
#include "gvmechanicssolver.h"
#include "gvmsg.h"
#include "gvtreemodel.h"
#include "ke2d.h"

#include <QGuiApplication>
#include <QElapsedTimer>

#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int stages = 10;
const int lifts = 5;

// The solver names each stage on the debug output as it starts it: the
// times of those lines give the time of every stage.
QElapsedTimer runClock;
QList<double> stageStarts;

void quiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (text.startsWith(QLatin1String("GvMechanicsSolver")))
        stageStarts << runClock.nsecsElapsed() / 1e6;
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

double msSince(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// The last stage's system as the solver builds it.
void assembleLastStage(femdb& db, GvMaterials& mats, GvBoundCondition& bc, dssEquation& eq)
{
    const int L = stages - 1;
    db.makeDssStruct(&eq.dss, L);
    eq.dss.zero_K();
    eq.dss.zero_rightHand();
    double coor[8], Ke[64], Re[8];
    int nodes[4];
    for (int e = 0; e < db.countOfEleAtloadid(L); ++e) {
        db.getEleCoor(e, coor);
        db.getNEP(e, nodes);
        GvMaterial* m = mats.at(db.getEleMatid(e));
        ke2d::KeRe(e, coor, m->getE(), m->getBosong(), 0, -m->getGama(), Ke, Re, false);
        eq.addKeRe(4, nodes, Ke, Re);
    }
    QList<bc_fixEdge> edges;
    bc.getBc_fixEdges(&db, L, edges);
    for (const bc_fixEdge& f : edges)
        for (const int n : {f.node1, f.node2}) {
            if (f.fixX)
                eq.setboundCondition(n, 0, f.valueX);
            if (f.fixY)
                eq.setboundCondition(n, 1, f.valueY);
        }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    GvMsg::setSink({[](const QString& t) { std::printf("message: %s\n", qPrintable(t)); }, nullptr});
    const int nx = argc > 1 ? std::atoi(argv[1]) : 250;
    const int ny = argc > 2 ? std::atoi(argv[2]) : 200;

    // 1. The mesh: rows placed in five lifts.
    femdb db(2, 4, 2);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const double c[2] = {double(i), double(j)};
            db.AddXYZ(c);
        }
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            const int a = j * nx + i;
            const int n[4] = {a, a + 1, a + nx + 1, a + nx};
            db.AddEle(femConst::Quad4, 0, j * lifts / (ny - 1), n);
        }
    db.sortbyloadid();

    // 2. Material and fixities.
    GvMaterials mats;
    GvTreeModel seepShift(QStringLiteral("seep")), stressShift(QStringLiteral("stress"));
    mats.matShiftTable_seep = &seepShift;
    mats.matShiftTable_stress = &stressShift;
    mats.AddMat(0, QStringLiteral("fill"));
    mats.at(0)->setElasEV(3e4, 0.3);
    mats.at(0)->SetValue(QStringLiteral("容重(KN/m3)"), 20.0);
    GvBoundCondition bc;
    const double W = nx - 1, H = ny - 1;
    auto line = [&](QList<QPointF> pts, int fx, int fy, int id) {
        bc_fixedLine l;
        l.points = pts;
        l.fixX = fx;
        l.fixY = fy;
        l.loadId = id;
        bc.addBC_Fix(l);
    };
    line({{0, 0}, {W, 0}}, 1, 1, 0);
    line({{0, 0}, {0, H}}, 1, 0, 0);
    line({{W, 0}, {W, H}}, 1, 0, 0);
    line({{std::floor(W / 2), H}, {std::floor(W / 2) + 1, H}}, 1, 1, stages - 1);

    // 3. The staged run.
    femStates seep(&db), stress(&db);
    GvBcLoad loads;
    GvTreeModel steps(QStringLiteral("steps"));
    GvMechanicsSolver solver;
    solver.set(&db, &seep, &stress, &bc, &loads, &mats, &steps);
    QElapsedTimer timer;
    timer.start();
    runClock.start();
    const int rc = solver.solv();
    const double total = msSince(timer);
    stageStarts << runClock.nsecsElapsed() / 1e6;
    std::printf("elastic staged solver: %d nodes, %d elements, %d stages (%d lifts), rc %d\n",
                db.countOfNode(), db.countOfEle(), stages, lifts, rc);
    std::printf("  total %.0f ms, per stage %.0f ms, states %d, symbolic analyses %d\n", total,
                total / stages, stress.count(), solver.analysisCount());
    std::printf("  per stage (ms):");
    for (int i = 0; i + 1 < stageStarts.size(); ++i)
        std::printf(" %.0f", stageStarts.at(i + 1) - stageStarts.at(i));
    std::printf("\n");

    // 4. The last stage's system: our whole first solve beside bare CHOLMOD.
    dssEquation eq(2);
    assembleLastStage(db, mats, bc, eq);
    std::vector<double> values(eq.dss.values, eq.dss.values + eq.dss.nnz);
    std::vector<double> rhs(eq.dss.rhs, eq.dss.rhs + eq.dss.rows);
    const BareTimes bare = bareCholmod(eq.dss);
    std::copy(values.begin(), values.end(), eq.dss.values);
    std::copy(rhs.begin(), rhs.end(), eq.dss.rhs);
    timer.restart();
    eq.dss_step123();
    const double ours = msSince(timer);
    std::printf("last stage, %d unknowns: dssEquation %.0f ms, bare CHOLMOD %.0f ms "
                "(analysis %.0f, factor %.0f), ratio %.2f\n",
                eq.dss.rows, ours, bare.total(), bare.analysis, bare.factor, ours / bare.total());
    eq.dss.free();
    return rc == 0 ? 0 : 1;
}
