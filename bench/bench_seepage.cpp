// Steady seepage with a free surface: a rectangular dam 10 m long and 11 m
// high, heads 10 m upstream and 2 m downstream, a seepage face above the
// tail water, on square-ish quadrilaterals of about 2.2e4, 4.4e4 and 2e5
// nodes and on triangles (two per square) of about 2.2e4 and 6.2e4 nodes.
//
// Per mesh: set-up, the free-surface iterations the run took, the change
// of its last iterate (root mean square over the nodes, a share of the span
// of the levels) and its mass balance |q_in + q_out| / q_in, as the run
// judges them; the code; the discharge against Dupuit-Charny's
// k (h1^2 - h2^2) / 2L; the first iteration (which alone orders and
// analyses the sparse pattern), the median of the later ones and the whole
// run. Beside them, on the saturated conductivity matrix of the same mesh:
// one whole solve of dssEquation (with the analysis), one re-solve on the
// same pattern (factor and solve), and the bare CHOLMOD analysis, factor
// and solve; last, the run over its iterations times that re-solve. Times
// in ms.
//
// Then the dam of k 1 m/s, heads 2.1 and 0.35 m, 10 m long (Charny's
// q = 0.214375 m3/s per m) on meshes refined where the water leaves:
// quadrilaterals graded to 2 mm (31,640 nodes) and to 1 mm (47,532 nodes)
// at the foot of the seepage face, and the mesher's triangles at 0.02 m
// (about 6e4 nodes). Per mesh: iterations, change, balance, code, inflow
// and outflow over q, the exit height (the highest face node water leaves)
// and the whole run in ms.
//
// Then the first table's meshes again, each in a process of its own (the
// program starting itself): what a single run from a script or the console
// pays, with the memory its first factorisation touches for the first
// time. "pgflt" is the page faults of the run (set-up and iterations) in
// its process.
//
// Last, the dam of k 1 m/s, 10 m long, head 2.1 m and no tail water, with a
// drain along its base from x = 6 to 10 and its downstream face a seepage
// face, on grids of 5 to 1.6 cm (quadrilaterals) and 2 and 1.25 cm
// (triangles, two per square): iterations, change, balance, code, inflow
// over the coarsest mesh's, outflow over inflow and the whole run in ms;
// and the same dam of heads 2.1 and 0.35 m in horizontal layers 0.5 m
// thick of k 1 and 0.001 m/s on 5 cm, whose surface creeps.
//
// Usage: bench_seepage [largest node count, default 200000]
//        bench_seepage --fresh nx ny triangles (one row of the first table)
#include "barecholmod.h"
#include "dssequation.h"
#include "gvmesher.h"
#include "gvmesherserversafe.h"
#include "gvmeshzones.h"
#include "gvvaluegrids.h"
#include "seepboundlists.h"
#include "seepfixtures.h"
#include "seepsolver.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr double k = 1e-5;   // m/s

double msSince(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

long pageFaults()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_minflt + use.ru_majflt;
}

// The conductivity matrix (scaled by k) of a plane element of n = 3 or 4
// corners: a linear triangle, or a rectangle (the dam's elements are one
// or the other).
void elementMatrix(const double* xy, int n, double* Ke)
{
    if (n == 3) {
        const double b[3] = {xy[3] - xy[5], xy[5] - xy[1], xy[1] - xy[3]};
        const double c[3] = {xy[4] - xy[2], xy[0] - xy[4], xy[2] - xy[0]};
        const double area = (xy[2] - xy[0]) * (xy[5] - xy[1]) - (xy[4] - xy[0]) * (xy[3] - xy[1]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                Ke[3 * i + j] = k * (b[i] * b[j] + c[i] * c[j]) / (2 * area);
        return;
    }
    const double a = xy[2] - xy[0], h = xy[7] - xy[1];
    const double r = a / h, s = h / a;
    const double unit[16] = {(2 * s + 2 * r) / 6, (-2 * s + r) / 6, (-s - r) / 6, (s - 2 * r) / 6,
                             (-2 * s + r) / 6, (2 * s + 2 * r) / 6, (s - 2 * r) / 6, (-s - r) / 6,
                             (-s - r) / 6, (s - 2 * r) / 6, (2 * s + 2 * r) / 6, (-2 * s + r) / 6,
                             (s - 2 * r) / 6, (-s - r) / 6, (-2 * s + r) / 6, (2 * s + 2 * r) / 6};
    for (int i = 0; i < 16; ++i)
        Ke[i] = k * unit[i];
}

// The saturated conductivity matrix of the mesh with the two heads held,
// scaled, into a fresh equation over the mesh's pattern.
void saturatedSystem(const femdb& db, dssEquation& eq, double scale)
{
    eq.dss.zero_K();
    eq.dss.zero_rightHand();
    int nodes[4];
    double xy[8], Ke[16];
    for (int e = 0; e < db.countOfEle(); ++e) {
        const int n = db.getNNode(e);
        db.getNEP(e, nodes);
        db.getEleCoor(e, xy);
        elementMatrix(xy, n, Ke);
        for (int i = 0; i < n * n; ++i)
            Ke[i] *= scale;
        eq.addKeRe(n, nodes, Ke, nullptr);
    }
    for (int i = 0; i < db.countOfNode(); ++i) {
        if (db.get1x(i) == 0)
            eq.setboundCondition(i, 0, 10);
        else if (db.get1x(i) == 10 && db.get1y(i) < 2)
            eq.setboundCondition(i, 0, 2);
    }
}

void row(int nx, int ny, bool triangles)
{
    // 1. Mesh, materials, boundaries.
    seeptest::Materials mats;
    mats.add(QStringLiteral("土"), k, k, 0.2);
    seeptest::Model model;
    if (triangles)
        seeptest::addRectTriangles(model.db, 10, 11, nx, ny);
    else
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
    const long faultsBefore = pageFaults();
    clock.start();
    const int setupRc = solver.setup();
    const double setupMs = msSince(clock);
    clock.restart();
    const int rc = setupRc < 0 ? setupRc : solver.solvSteady();
    const double total = msSince(clock);
    const long faults = pageFaults() - faultsBefore;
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

    // 3. The saturated system: our whole solve, a re-solve on the same
    // pattern, bare CHOLMOD.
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

    std::printf("%-5s %7d %7d %7.1f %5d %8.1e %8.1e %3d %6.4f %9.1f %9.1f %9.1f %7ld | %8.1f %8.1f %8.1f %8.1f %8.1f | %5.2f\n",
                triangles ? "tri" : "quad", db.countOfNode(), db.countOfEle(), setupMs, settling.iterations,
                settling.change, settling.balance, rc, inflow / q, iters.empty() ? 0.0 : iters.front(), median, total,
                faults, ours, again, bare.analysis, bare.factor, bare.solve,
                settling.iterations > 0 ? total / (settling.iterations * again) : 0.0);
    std::fflush(stdout);
}

// A steady run over a finished model: its code, time, flows and figures.
struct Solved {
    int rc = 0;
    double ms = 0, in = NAN, out = NAN;
    seepsolver::Settling settling;
};

Solved solve(seeptest::Model& model, seeptest::Materials& mats, const SeepBoundLists& bounds)
{
    GvValueGrids none;
    seepsolver solver(&model.db, &model.states, &bounds, &mats.mats, &none, &none, 0);
    QElapsedTimer clock;
    clock.start();
    Solved r;
    r.rc = solver.setup();
    if (r.rc >= 0)
        r.rc = solver.solvSteady();
    r.ms = msSince(clock);
    r.settling = solver.lastSettling();
    if (femState* s = model.states.last()) {
        r.in = s->getNotesText()->value(2).toDouble();
        r.out = s->getNotesText()->value(3).toDouble();
    }
    return r;
}

// The dam of heads 2.1 and 0.35 m on db (built, not yet finished): its
// figures in a line.
void exitRow(const char* name, seeptest::Materials& mats, seeptest::Model& model)
{
    constexpr double L = 10, H1 = 2.1, H2 = 0.35, q = (H1 * H1 - H2 * H2) / (2 * L);
    model.finish(mats);
    femdb& db = model.db;
    SeepBoundLists bounds;
    bounds.heads << SeepHeadBound{{QPointF(0, 0), QPointF(0, H1)}, H1, QString(), -1};
    bounds.heads << SeepHeadBound{{QPointF(L, 0), QPointF(L, H2)}, H2, QString(), -1};
    bounds.faces << QList<QPointF>{QPointF(L, H2), QPointF(L, H1)};
    const Solved r = solve(model, mats, bounds);
    const seepsolver::Settling& settling = r.settling;
    const int rc = r.rc;
    const double total = r.ms, in = r.in, out = r.out;
    femState* s = model.states.last();
    double exit = H2;
    for (int i = 0; s && i < db.countOfNode(); ++i)
        if (std::fabs(db.get1x(i) - L) < 1e-9 && db.get1y(i) > H2 && s->get1NodeValue(i, 2) < -1e-9 * q)
            exit = std::max(exit, db.get1y(i));
    std::printf("%-22s %7d %7d %5d %8.1e %8.1e %3d %7.4f %7.4f %7.4f %9.1f\n", name, db.countOfNode(), db.countOfEle(),
                settling.iterations, settling.change, settling.balance, rc, in / q, -out / q, exit, total);
    std::fflush(stdout);
}

// The quadrilaterals of the 10 x 2.1 m dam graded to `finest` at the foot
// of its face: nx columns, `below` rows under the tail water, `above` over
// it.
void gradedExitRow(const char* name, int nx, int below, int above, double finest)
{
    seeptest::Materials mats;
    mats.add(QStringLiteral("土"), 1, 1, 0.1);
    seeptest::Model model;
    std::vector<double> ys = seeptest::gradedTowards(0, 0.35, below, finest);
    const std::vector<double> upper = seeptest::gradedTowards(2.1, 0.35, above, finest);
    ys.insert(ys.end(), upper.rbegin() + 1, upper.rend());
    seeptest::addGrid(model.db, seeptest::gradedTowards(0, 10, nx, finest), ys, false);
    exitRow(name, mats, model);
}

// The mesher's triangles of `size` over the dam, a corner at the tail
// water.
void meshedExitRow(const char* name, double size)
{
    GvMeshZones z;
    z.refSize = size;
    z.triangleOnly = 2;
    const QVector<QPointF> outline{{0, 0}, {10, 0}, {10, 0.35}, {10, 2.1}, {0, 2.1}, {0, 0}};
    z.outlines << outline;
    z.areas << 21.0;
    z.sizeFactors << 1.0;
    z.stages << 0;
    z.matIds << 0;
    z.matNames << QStringLiteral("土");
    z.kinds << GvMeshZones::Zone;
    seeptest::Materials mats;
    mats.add(QStringLiteral("土"), 1, 1, 0.1);
    seeptest::Model model;
    QByteArray geo;
    QString message;
    GvMesherServerSafe::zones2geoData(z.toByteArray(), geo);
    if (GvMesher::meshByNG(&z, geo, &model.db, &message) != GvMesher::Ok) {
        std::printf("%-22s mesh failed: %s\n", name, qPrintable(message));
        return;
    }
    exitRow(name, mats, model);
}

// The dam on a drain along its base from x = 10 - drain, or in layers,
// on a grid of `size`: its figures in a line; returns its inflow.
double drainRow(const char* name, double size, bool triangles, double reference, bool layered = false)
{
    constexpr double L = 10, H1 = 2.1, H2 = 0.35;
    seeptest::Materials mats;
    mats.add(QStringLiteral("砂"), 1, 1, 0.1);
    mats.add(QStringLiteral("粘土"), 0.001, 0.001, 0.1);
    seeptest::Model model;
    const std::vector<double> ys = seeptest::evenCuts(0, H1, int(std::lround(H1 / size)));
    seeptest::addGrid(model.db, seeptest::evenCuts(0, L, int(std::lround(L / size))), ys, triangles,
                      [&](int, int j) { return layered ? int((ys[j] + ys[j + 1]) / 2 / 0.5) % 2 : 0; });
    model.finish(mats);
    SeepBoundLists bounds;
    bounds.heads << SeepHeadBound{{QPointF(0, 0), QPointF(0, H1)}, H1, QString(), -1};
    if (layered) {
        bounds.heads << SeepHeadBound{{QPointF(L, 0), QPointF(L, H2)}, H2, QString(), -1};
        bounds.faces << QList<QPointF>{QPointF(L, H2), QPointF(L, H1)};
    } else {
        bounds.faces << QList<QPointF>{QPointF(6, 0), QPointF(L, 0)} << QList<QPointF>{QPointF(L, 0), QPointF(L, H1)};
    }
    const Solved r = solve(model, mats, bounds);
    const double in = r.in;
    std::printf("%-22s %7d %7d %5d %8.1e %8.1e %3d %9.4f %7.4f %8s %9.1f\n", name, model.db.countOfNode(),
                model.db.countOfEle(), r.settling.iterations, r.settling.change, r.settling.balance, r.rc,
                reference > 0 ? in / reference : in, -r.out / in,
                r.settling.creeping ? QByteArray::number(r.settling.drift * 100, 'g', 2).constData() : "-", r.ms);
    std::fflush(stdout);
    return in;
}

} // namespace

int main(int argc, char** argv)
{
    // The material table keeps colours: a GUI application, off the screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("gv.femdb.debug=false\ndefault.debug=false"));
    if (argc == 5 && qstrcmp(argv[1], "--fresh") == 0) {
        row(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]) != 0);
        return 0;
    }
    const int largest = argc > 1 ? std::atoi(argv[1]) : 200000;
    auto header = [] {
        std::printf("%-5s %7s %7s %7s %5s %8s %8s %3s %6s %9s %9s %9s %7s | %8s %8s %8s %8s %8s | %5s\n", "mesh",
                    "nodes", "elems", "setup", "iter", "change", "balance", "rc", "q/q0", "first", "median", "total",
                    "pgflt", "dss1st", "dss2nd", "ch.anal", "ch.fact", "ch.solv", "ratio");
    };
    std::printf("Steady free surface of a rectangular dam (40 iterations at most); times in ms\n");
    header();
    // ny a multiple of 11 puts a node row at the tail water.
    struct Size {
        int nx, ny;
        bool triangles;
    };
    const Size sizes[] = {{140, 154, false}, {198, 220, false}, {140, 154, true}, {234, 264, true}, {420, 473, false}};
    for (const Size& s : sizes)
        if ((s.nx + 1) * (s.ny + 1) <= largest * 1.1)
            row(s.nx, s.ny, s.triangles);
    std::printf("\nThe same, each mesh in a fresh process of its own\n");
    header();
    for (const Size& s : sizes)
        if ((s.nx + 1) * (s.ny + 1) <= largest * 1.1) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--fresh"), QString::number(s.nx), QString::number(s.ny),
                         QString::number(int(s.triangles))});
            if (!child.waitForFinished(-1) || child.exitCode() != 0)
                std::printf("%-5s fresh process failed\n", s.triangles ? "tri" : "quad");
            std::printf("%s", child.readAllStandardOutput().constData());
            std::fflush(stdout);
        }
    std::printf("rc: 0 settled (change <= %g of the span of the levels), 1 not settled (the iterate of the smallest "
                "change kept); dss2nd: one re-solve of the system on its pattern (factor and solve); ratio: the run "
                "over its iterations times dss2nd\n",
                seepsolver::settledChange);

    std::printf("\nThe dam of heads 2.1 and 0.35 m (Charny q = 0.214375) refined where the water leaves\n");
    std::printf("%-22s %7s %7s %5s %8s %8s %3s %7s %7s %7s %9s\n", "mesh", "nodes", "elems", "iter", "change",
                "balance", "rc", "in/q", "out/q", "exit m", "total ms");
    gradedExitRow("quad graded to 2 mm", 225, 40, 99, 0.002);
    gradedExitRow("quad graded to 1 mm", 232, 50, 153, 0.001);
    if (largest >= 60000)
        meshedExitRow("mesher tri 0.02 m", 0.02);

    std::printf("\nThe dam of head 2.1 m on a drain along its base from x = 6 to 10, its face a seepage face; "
                "then in layers of k 1 and 0.001\n");
    std::printf("%-22s %7s %7s %5s %8s %8s %3s %9s %7s %8s %9s\n", "mesh", "nodes", "elems", "iter", "change",
                "balance", "rc", "in/coarse", "out/in", "creep %", "total ms");
    const double coarse = drainRow("drain, quad 5 cm", 0.05, false, 0);
    drainRow("drain, quad 2.5 cm", 0.025, false, coarse);
    drainRow("drain, tri 2 cm", 0.02, true, coarse);
    if (largest >= 80000)
        drainRow("drain, quad 1.6 cm", 0.016, false, coarse);
    if (largest >= 130000)
        drainRow("drain, tri 1.25 cm", 0.0125, true, coarse);
    drainRow("layers, quad 5 cm", 0.05, false, 0, true);
    return 0;
}
