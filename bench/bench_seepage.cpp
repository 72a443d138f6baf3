// Steady seepage with a free surface: a rectangular dam 10 m long and 11 m
// high, heads 10 m upstream and 2 m downstream, a seepage face above the
// tail water, on about 2e4 and 2e5 nodes of square-ish quadrilaterals.
//
// Per size: set-up, the free-surface iterations the run took, the change
// of its last iterate (root mean square over the nodes, a share of the span
// of the levels) and its mass balance |q_in + q_out| / q_in, as the run
// judges them; the code; the discharge against Dupuit-Charny's
// k (h1^2 - h2^2) / 2L; the first iteration (which alone orders and
// analyses the sparse pattern), the median of the later ones (assembly,
// unsaturated flow, solve) and the whole run. Beside them, on the saturated
// conductivity matrix of the same mesh: one whole solve of dssEquation
// (with the analysis), one linear solve on the same pattern (factor and
// solve), and the bare CHOLMOD analysis, factor and solve. Times in ms.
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

    // 2. Set-up, then the run with a time stamp at every progress signal:
    // 0 first, then one as each iteration starts, and one more when the
    // surface has settled; the first line after the iterations ends the last.
    seepsolver solver(&db, &states, &bounds, &mats.mats, &none, &none, 0);
    QElapsedTimer clock;
    std::vector<double> marks;
    double firstLineAfter = -1;
    QObject::connect(&solver, &seepsolver::progressChanged, &solver, [&](int) { marks.push_back(msSince(clock)); },
                     Qt::DirectConnection);
    QObject::connect(&solver, &seepsolver::info, &solver, [&](const QString&) {
        if (marks.size() > 1 && firstLineAfter < 0)
            firstLineAfter = msSince(clock);
    }, Qt::DirectConnection);
    clock.start();
    const int setupRc = solver.setup();
    const double setupMs = msSince(clock);
    clock.restart();
    const int rc = setupRc < 0 ? setupRc : solver.solvSteady();
    const double total = msSince(clock);
    const seepsolver::Settling& settling = solver.lastSettling();

    // Iteration i runs from progress mark i + 1 to the next mark, or to the
    // first line after the iterations.
    std::vector<double> iters;
    for (int i = 0; i < settling.iterations && size_t(i + 1) < marks.size(); ++i) {
        const double end = size_t(i + 2) < marks.size() ? marks[i + 2] : firstLineAfter;
        iters.push_back(end - marks[i + 1]);
    }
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

    std::printf("%8d %7d %7.1f %5d %8.1e %8.1e %3d %6.4f %9.1f %9.1f %9.1f | %8.1f %8.1f %8.1f %8.1f %8.1f\n",
                db.countOfNode(), db.countOfEle(), setupMs, settling.iterations, settling.change, settling.balance, rc,
                inflow / q, iters.empty() ? 0.0 : iters.front(), median, total, ours, again, bare.analysis,
                bare.factor, bare.solve);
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
    std::printf("%8s %7s %7s %5s %8s %8s %3s %6s %9s %9s %9s | %8s %8s %8s %8s %8s\n", "nodes", "elems",
                "setup", "iter", "change", "balance", "rc", "q/q0", "first", "median", "total", "dss1st",
                "dss2nd", "ch.anal", "ch.fact", "ch.solv");
    // ny a multiple of 11 puts a node row at the tail water.
    const int sizes[][2] = {{130, 154}, {420, 473}};
    for (const auto& s : sizes)
        if ((s[0] + 1) * (s[1] + 1) <= largest * 1.1)
            row(s[0], s[1]);
    std::printf("rc: 0 settled (change <= %g of the span of the levels and balance <= %g), 1 not settled (the "
                "iterate of the smallest change kept); dss2nd: one linear solve of the system on its pattern\n",
                seepsolver::settledChange, seepsolver::settledBalance);
    return 0;
}
