// The network flow solver on long channels: one iteration on a network of
// 1e4 nodes (of the unsteady steps that follow its steady start) beside
// the bare UMFPACK factorisation and solve of the same system, as it comes
// and with its memory kept mapped, and beside the bare KLU
// refactorisation and solve the solver makes of it, a 48-hour flood of 192 sub-steps on 2,000 elements with the share
// of the run spent outside the linear solves, and the cost of a simulated
// hour of a flood on one reach of 100 and of 1000 elements at steps of 10 s
// and of 5 min, and of its base flow alone on 1000 elements at 10 s.
// Each figure is taken in a fresh process of its own (the program starts
// itself once per case), as a user's run starts: a process that ran larger
// cases before has its allocator's thresholds raised by them, and its
// factorisations then cost several times less than in a fresh one.
// The machine may be shared: each figure is also given as the CPU time of
// the solving thread, which others' load changes far less than the time
// on the clock.
// Goals: an iteration under 10 ms and under twice the bare solve; the
// 48-hour run under 30 s.
// Usage: bench_waternet [rounds]  (every case once per round, default 1)
#include "gvwndb.h"
#include "gvwnsection.h"
#include "gvwnsolver.h"
#include "gvwnstates.h"
#include "gvtreeitem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QStringList>

#include <klu.h>
#include <malloc.h>
#include <umfpack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

GvWNSection rectangle(QString name, double bottom, double n = 0.025)
{
    GvWNSection s;
    s.name = name;
    s.lines = {{QPointF(0, bottom + 10), QPointF(0, bottom), QPointF(10, bottom), QPointF(10, bottom + 10)}};
    s.roughness = {n};
    GvWNSection::makeHydroParameterFuctions(&s);
    return s;
}

// Three reaches meeting at a junction: two branches of `each` elements
// into a main channel of `each` elements, elements 10 m, slope 2e-4.
void network(GvWNDb& db, int each)
{
    const double L = each * 10.0;
    db.sections.addSection(rectangle("top", 2 * 2e-4 * L));
    db.sections.addSection(rectangle("junction", 2e-4 * L));
    db.sections.addSection(rectangle("end", 0));
    GvStreamLine a, b, c;
    a.name = "A", b.name = "B", c.name = "C";
    a.centreLine = {QPointF(-L, 0), QPointF(0, 0)};
    b.centreLine = {QPointF(0, -L), QPointF(0, 0)};
    c.centreLine = {QPointF(0, 0), QPointF(L, 0)};
    for (GvStreamLine* r : {&a, &b, &c})
        r->sectionPos = {0, L};
    a.sectionIds = b.sectionIds = {0, 1};
    c.sectionIds = {1, 2};
    db.reaches = {a, b, c};
    GvWNDb::makeElements(db, 10);
    GvWNDb::makeZ0(db);
    db.bcQ.AddQt(db.reaches.at(0).nodeIds.first(), QList<QPointF>{{0, 10}, {12, 40}, {24, 10}, {1000, 10}});
    db.bcQ.AddQt(db.reaches.at(1).nodeIds.first(), 10.0);
    db.bcH.AddHt(db.reaches.at(2).nodeIds.last(), 3.0);
}

struct Bare {
    double umfpack = 0;       // numeric factorisation and solve (ms)
    double umfpackKept = 0;   // the same, its memory kept mapped
    double klu = 0;           // refactorisation in place and solve (ms)
};

// The converged system solved bare, the analysis made once before: by
// UMFPACK's numeric factorisation and solve, and by KLU's refactorisation
// in the first factor's memory and solve, as the solver keeps it.
Bare bareSolves(const GvWNDb& db, const GvWNStates& st, int repeats)
{
    const int n = db.NNode;
    std::vector<std::vector<std::pair<int, double>>> cols(static_cast<size_t>(n));
    const auto add = [&](int i, int j, double v) {
        for (auto& e : cols[size_t(j)])
            if (e.first == i) {
                e.second += v;
                return;
            }
        cols[size_t(j)].push_back({i, v});
    };
    for (int i = 0; i < n; ++i)
        add(i, i, 0);
    for (const GvStreamLine& r : db.reaches) {
        for (qsizetype k = 0; k < r.elementIds.size(); ++k) {
            const int n1 = r.nodeIds.at(k), n2 = r.nodeIds.at(k + 1);
            const double dh = st.statesH.last().at(n1) - st.statesH.last().at(n2);
            const double kk = std::fabs(dh) > 1e-9 ? st.statesQ.last().at(r.elementIds.at(k)) / dh : 1e3;
            add(n1, n1, kk), add(n2, n2, kk), add(n1, n2, -kk), add(n2, n1, -kk);
        }
    }
    const int fixed = db.reaches.at(2).nodeIds.last();
    for (auto& e : cols[size_t(fixed)])
        if (e.first == fixed)
            e.second = 1e30;
    std::vector<int> Ap{0}, Ai;
    std::vector<double> Ax, b(size_t(n), 1.0), x(static_cast<size_t>(n));
    for (auto& c : cols) {
        std::sort(c.begin(), c.end());
        for (auto& e : c)
            Ai.push_back(e.first), Ax.push_back(e.second);
        Ap.push_back(int(Ai.size()));
    }
    Bare bare;
    void *symbolic = nullptr, *numeric = nullptr;
    umfpack_di_symbolic(n, n, Ap.data(), Ai.data(), Ax.data(), &symbolic, nullptr, nullptr);
    QElapsedTimer t;
    const auto umfpackLoop = [&] {
        t.start();
        for (int r = 0; r < repeats; ++r) {
            umfpack_di_numeric(Ap.data(), Ai.data(), Ax.data(), symbolic, &numeric, nullptr, nullptr);
            umfpack_di_solve(UMFPACK_A, Ap.data(), Ai.data(), Ax.data(), x.data(), b.data(), numeric, nullptr,
                             nullptr);
            umfpack_di_free_numeric(&numeric);
        }
        return t.nsecsElapsed() * 1e-6 / repeats;
    };
    bare.umfpack = umfpackLoop();
    // Each factorisation maps its work space afresh and unmaps it at the
    // end; with the allocator's thresholds raised it stays in the heap, as
    // in a process that freed larger blocks before.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    umfpackLoop();
    bare.umfpackKept = umfpackLoop();
    umfpack_di_free_symbolic(&symbolic);

    klu_common common;
    klu_defaults(&common);
    klu_symbolic* kluSymbolic = klu_analyze(n, Ap.data(), Ai.data(), &common);
    klu_numeric* kluNumeric = klu_factor(Ap.data(), Ai.data(), Ax.data(), kluSymbolic, &common);
    t.start();
    for (int r = 0; r < repeats; ++r) {
        klu_refactor(Ap.data(), Ai.data(), Ax.data(), kluSymbolic, kluNumeric, &common);
        x = b;
        klu_solve(kluSymbolic, kluNumeric, n, 1, x.data(), &common);
    }
    bare.klu = t.nsecsElapsed() * 1e-6 / repeats;
    klu_free_numeric(&kluNumeric, &common);
    klu_free_symbolic(&kluSymbolic, &common);
    return bare;
}

// CPU seconds of the calling thread.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct Timed {
    int result = 0;
    double seconds = 0;         // the whole run
    double cpuSeconds = 0;      // the same in CPU time of the solving thread
    double solveSeconds = 0;    // its sparse solves
    int solves = 0;
    // The same at the end of the steady start.
    double startSeconds = 0, startCpuSeconds = 0, startSolveSeconds = 0;
    int startSolves = 0;
};

Timed timedRun(GvWNStates& st)
{
    GvWNSolver solver(&st);
    QElapsedTimer t;
    double cpu = 0;
    Timed r;
    QObject::connect(&solver, &GvWNSolver::sig_progress, [&](int done, int) {
        if (done != 1)
            return;
        r.startSeconds = t.nsecsElapsed() * 1e-9;
        r.startCpuSeconds = threadSeconds() - cpu;
        r.startSolveSeconds = solver.linearSolveSeconds;
        r.startSolves = GvWNSolver::numofIter;
    });
    cpu = threadSeconds();
    t.start();
    r.result = solver.solv0();
    r.seconds = t.nsecsElapsed() * 1e-9;
    r.cpuSeconds = threadSeconds() - cpu;
    r.solveSeconds = solver.linearSolveSeconds;
    r.solves = GvWNSolver::numofIter;
    return r;
}

// One reach 10 km long, 10 wide, n 0.03, bed falling 10 m, in `elements`
// elements, held 3 m above its end's bed; a flood of 10 -> 60 -> 10 m3/s
// over 2 h comes in, or the base flow of 10 m3/s alone. The job: `hours`
// in sub-steps of dt seconds.
void floodReach(GvWNDb& db, int elements, double dt, double hours, bool flood)
{
    db.sections.addSection(rectangle("top", 0, 0.03));
    db.sections.addSection(rectangle("end", -10, 0.03));
    GvStreamLine r;
    r.name = "A";
    r.centreLine = {QPointF(0, 0), QPointF(10000, 0)};
    r.sectionPos = {0, 10000};
    r.sectionIds = {0, 1};
    db.reaches = {r};
    // The division makes length / dl + 1 pieces, truncated.
    GvWNDb::makeElements(db, 10000.0 / (elements - 0.5));
    GvWNDb::makeZ0(db);
    if (flood)
        db.bcQ.AddQt(db.reaches.at(0).nodeIds.first(), QList<QPointF>{{0, 10}, {1, 60}, {2, 10}, {1000, 10}});
    else
        db.bcQ.AddQt(db.reaches.at(0).nodeIds.first(), 10.0);
    db.bcH.AddHt(db.reaches.at(0).nodeIds.last(), -7.0);
    db.jobs.AddRow();
    db.jobs.childItem(1, 1)->setValue(hours);
    db.jobs.childItem(1, 2)->setValue(int(std::lround(hours * 3600 / dt)));
}

// 1. One iteration on 1e4 nodes: the time of twelve hourly steps after
//    the steady start over their solves, each step's own work included;
//    the steady start with the run's set-up beside it.
void oneIteration()
{
    GvWNDb db;
    network(db, 3333);
    db.jobs.AddRow();   // 12 h in 12 steps
    GvWNStates st;
    st.setDb(&db);
    const Timed run = timedRun(st);
    const int iterations = std::max(run.solves - run.startSolves, 1);
    const double perIteration = (run.seconds - run.startSeconds) * 1e3 / iterations;
    const double cpuPerIteration = (run.cpuSeconds - run.startCpuSeconds) * 1e3 / iterations;
    const Bare bare = bareSolves(db, st, 20);
    std::printf("%d nodes, %d elements: result %d; the steady start with the set-up %d iterations, %.1f ms "
                "(CPU %.1f ms)\n",
                db.NNode, db.NE, run.result, run.startSolves, run.startSeconds * 1e3, run.startCpuSeconds * 1e3);
    std::printf("  one iteration of %d in 12 hourly steps: %.2f ms (CPU %.2f ms; goal < 10 ms), of it linear "
                "solves %.2f ms\n",
                iterations, perIteration, cpuPerIteration,
                (run.solveSeconds - run.startSolveSeconds) * 1e3 / iterations);
    std::printf("  bare UMFPACK factorisation + solve of the same system: %.2f ms as it comes, %.2f ms with its "
                "memory kept mapped; ratio %.2f to the latter (goal <= 2)\n",
                bare.umfpack, bare.umfpackKept, perIteration / bare.umfpackKept);
    std::printf("  bare KLU refactorisation + solve, as the solver makes them: %.2f ms; ratio %.2f\n", bare.klu,
                perIteration / bare.klu);
}

// 2. A 48-hour flood in 192 sub-steps on 2,000 elements.
void fortyEightHours()
{
    GvWNDb db;
    network(db, 667);
    for (int i = 0; i < 4; ++i) {
        db.jobs.AddRow();
        db.jobs.childItem(i + 1, 2)->setValue(48);
    }
    GvWNStates st;
    st.setDb(&db);
    const Timed run = timedRun(st);
    const double outside = run.seconds - run.solveSeconds;
    std::printf("48-hour run, %d elements, %d states stored: result %d, %d linear solves, %.2f s (CPU %.2f s; "
                "goal < 30 s)\n",
                db.NE, st.count(), run.result, run.solves, run.seconds, run.cpuSeconds);
    std::printf("  linear solves %.2f s; outside them %.2f s (%.0f %%)\n", run.solveSeconds, outside,
                100 * outside / run.seconds);
}

// 3. A simulated hour of a flood, or of the base flow, on one reach; the
//    steady start is left out of the figures.
void floodHour(int elements, double dt, bool flood)
{
    const double hours = dt < 60 ? 1.0 : 6.0;
    GvWNDb db;
    floodReach(db, elements, dt, hours, flood);
    GvWNStates st;
    st.setDb(&db);
    const Timed run = timedRun(st);
    const int steps = st.count() - 1;
    const double seconds = run.seconds - run.startSeconds;
    const double cpu = run.cpuSeconds - run.startCpuSeconds;
    const int solves = run.solves - run.startSolves;
    std::printf("  %s, %4d elements, %3.0f-s steps: result %d, %d steps, %.1f solves per step, "
                "%.3f s per simulated hour (CPU %.3f s; %.0f %% in the linear solves)\n",
                flood ? "flood    " : "base flow", db.NE, dt, run.result, steps, double(solves) / std::max(steps, 1), seconds / hours, cpu / hours,
                100 * (run.solveSeconds - run.startSolveSeconds) / seconds);
}

// Runs one case in a process of its own and passes on what it printed.
void inFreshProcess(const QStringList& args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        std::printf("  case %s failed\n", qPrintable(args.join(' ')));
    std::fputs(child.readAllStandardOutput().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The solver's diagnostic lines are not what is measured.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("iteration")) {
        oneIteration();
        return 0;
    }
    if (args.value(0) == QLatin1String("48h")) {
        fortyEightHours();
        return 0;
    }
    if (args.value(0) == QLatin1String("hour") && args.size() >= 3) {
        floodHour(args.at(1).toInt(), args.at(2).toDouble(), args.value(3) != QLatin1String("base"));
        return 0;
    }

    const int rounds = std::max(args.value(0).toInt(), 1);
    for (int round = 0; round < rounds; ++round) {
        if (rounds > 1)
            std::printf("round %d of %d\n", round + 1, rounds);
        inFreshProcess({"iteration"});
        inFreshProcess({"48h"});
        std::printf("one 10-km reach, per simulated hour (steady start not counted), each in a fresh process:\n");
        for (int elements : {100, 1000})
            for (const char* dt : {"10", "300"})
                inFreshProcess({"hour", QString::number(elements), dt});
        inFreshProcess({"hour", "1000", "10", "base"});
    }
    return 0;
}
