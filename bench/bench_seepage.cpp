// Steady seepage with a free surface: a rectangular dam 10 m long and 11 m
// high, heads 10 m upstream and 2 m downstream, a seepage face above the
// tail water, on about 2e4 and 2e5 nodes of square-ish quadrilaterals.
//
// Per size: set-up, every free-surface iteration (assembly, unsaturated
// flow, solve), the iteration count, the whole run, the ratio of a later
// iteration's time (the median of iterations 2 on) to the first (which
// alone orders and analyses the sparse pattern), and the discharge against
// Dupuit-Charny's k (h1^2 - h2^2) / 2L. Beside them, on the saturated
// conductivity matrix of the same mesh: one whole solve of dssEquation
// (with the analysis), a refactorisation and solve on the same pattern,
// and the bare CHOLMOD analysis, factor and solve. Times in ms.
//
// Usage: bench_seepage [largest node count, default 200000]
#include "barecholmod.h"
#include "dssequation.h"
#include "gvvaluegrids.h"
#include "seepboundlists.h"
#include "seepfixtures.h"
#include "seepsolver.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double k = 1e-5;   // m/s

double msSince(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// The saturated conductivity matrix of the mesh with the two heads held,
// into a fresh equation over the mesh's pattern.
void saturatedSystem(const femdb& db, dssEquation& eq, double scale)
{
    eq.dss.zero_K();
    eq.dss.zero_rightHand();
    // Unit squares scaled: the conductivity matrix of a rectangle a x b.
    double xy[8];
    db.getEleCoor(0, xy);
    const double a = xy[2] - xy[0], b = xy[7] - xy[1];
    const double r = a / b, s = b / a;
    const double Ke[16] = {(2 * s + 2 * r) / 6, (-2 * s + r) / 6, (-s - r) / 6, (s - 2 * r) / 6,
                           (-2 * s + r) / 6, (2 * s + 2 * r) / 6, (s - 2 * r) / 6, (-s - r) / 6,
                           (-s - r) / 6, (s - 2 * r) / 6, (2 * s + 2 * r) / 6, (-2 * s + r) / 6,
                           (s - 2 * r) / 6, (-s - r) / 6, (-2 * s + r) / 6, (2 * s + 2 * r) / 6};
    double kScaled[16];
    for (int i = 0; i < 16; ++i)
        kScaled[i] = Ke[i] * k * scale;
    int nodes[4];
    for (int e = 0; e < db.countOfEle(); ++e) {
        db.getNEP(e, nodes);
        eq.addKeRe(4, nodes, kScaled, nullptr);
    }
    for (int i = 0; i < db.countOfNode(); ++i) {
        if (db.get1x(i) == 0)
            eq.setboundCondition(i, 0, 10);
        else if (db.get1x(i) == 10 && db.get1y(i) < 2)
            eq.setboundCondition(i, 0, 2);
    }
}

void row(int nx, int ny)
{
    // 1. Mesh, materials, boundaries.
    seeptest::Materials mats;
    mats.add(QStringLiteral("土"), k, k, 0.2);
    seeptest::Model model;
    seeptest::addRect(model.db, 10, 11, nx, ny);
    model.finish(mats);
    femdb& db = model.db;
    femStates& states = model.states;
    SeepBoundLists bounds;
    bounds.heads << SeepHeadBound{{QPointF(0, 0), QPointF(0, 11)}, 10, QString(), -1};
    bounds.heads << SeepHeadBound{{QPointF(10, 0), QPointF(10, 2)}, 2, QString(), -1};
    bounds.faces << QList<QPointF>{QPointF(10, 2), QPointF(10, 11)};
    GvValueGrids none;

    // 2. Set-up, then the run with a time stamp at every signal: each
    // iteration starts with a progress signal; a message follows the last.
    seepsolver solver(&db, &states, &bounds, &mats.mats, &none, &none, 0);
    QElapsedTimer clock;
    std::vector<double> marks;
    QObject::connect(&solver, &seepsolver::progressChanged, &solver, [&](int) { marks.push_back(msSince(clock)); },
                     Qt::DirectConnection);
    QObject::connect(&solver, &seepsolver::info, &solver, [&](const QString&) { marks.push_back(msSince(clock)); },
                     Qt::DirectConnection);
    clock.start();
    const int setupRc = solver.setup();
    const double setupMs = msSince(clock);
    clock.restart();
    const int rc = setupRc < 0 ? setupRc : solver.solvSteady();
    const double total = msSince(clock);

    // Signals: "求解稳定渗流..." and progress 0 first, one progress per
    // iteration, then a message (or the final progress when it settled).
    std::vector<double> iters;
    for (size_t m = 3; m < marks.size(); ++m)
        if (iters.size() < size_t(seepsolver::steadyIterations))
            iters.push_back(marks[m] - marks[m - 1]);
    std::vector<double> later(iters.begin() + std::min<size_t>(1, iters.size()), iters.end());
    std::sort(later.begin(), later.end());
    const double median = later.empty() ? 0.0 : later[later.size() / 2];
    const double q = k * (100 - 4) / 20;
    femState* s = states.last();
    const double inflow = s ? s->getNotesText()->value(2).toDouble() : NAN;

    // 3. The saturated system: our whole solve, a refactorisation, bare CHOLMOD.
    dssEquation eq(1);
    db.makeDssStruct(&eq.dss, 0);
    saturatedSystem(db, eq, 1.0);
    QElapsedTimer timer;
    timer.start();
    eq.dss_step123();
    const double ours = msSince(timer);
    const BareTimes bare = bareCholmod(eq.dss);
    saturatedSystem(db, eq, 1.1);
    timer.restart();
    eq.dss_step123();
    const double again = msSince(timer);
    eq.dss.free();

    std::printf("%8d %7d %7.1f %5d %9.1f %9.1f %9.1f %6.3f %9.1f %6.4f %3d | %8.1f %8.1f %8.1f %8.1f %8.1f\n",
                db.countOfNode(), db.countOfEle(), setupMs, int(iters.size()), iters.empty() ? 0.0 : iters.front(),
                median, iters.empty() ? 0.0 : iters.back(), iters.empty() ? 0.0 : median / iters.front(), total,
                inflow / q, rc, ours, again, bare.analysis, bare.factor, bare.solve);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // The material table keeps colours: a GUI application, off the screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("gv.femdb.debug=false\ndefault.debug=false"));
    const int largest = argc > 1 ? std::atoi(argv[1]) : 200000;
    std::printf("Steady free surface of a rectangular dam (40 iterations at most); times in ms\n");
    std::printf("%8s %7s %7s %5s %9s %9s %9s %6s %9s %6s %3s | %8s %8s %8s %8s %8s\n", "nodes", "elems",
                "setup", "iter", "first", "median", "last", "ratio", "total", "q/q0", "rc", "dss1st",
                "dss2nd", "ch.anal", "ch.fact", "ch.solv");
    // ny a multiple of 11 puts a node row at the tail water.
    const int sizes[][2] = {{130, 154}, {420, 473}};
    for (const auto& s : sizes)
        if ((s[0] + 1) * (s[1] + 1) <= largest * 1.1)
            row(s[0], s[1]);
    std::printf("rc: 0 settled, 1 the free surface kept changing by more than 1e-4 m (last iterate kept)\n");
    return 0;
}
