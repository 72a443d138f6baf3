// The network flow solver on long channels: one iteration on a network of
// 1e4 nodes beside the bare UMFPACK factorisation and solve of the same
// system, a 48-hour flood of 192 sub-steps on 2,000 elements with the share
// of the run spent outside the linear solves, and the cost of a simulated
// hour of a flood on one reach of 100 and of 1000 elements at steps of 10 s
// and of 5 min.
// Goals: an iteration under 10 ms; the 48-hour run under 30 s.
#include "gvwndb.h"
#include "gvwnsection.h"
#include "gvwnsolver.h"
#include "gvwnstates.h"
#include "gvtreeitem.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

#include <umfpack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Numeric factorisation and solve of the converged system, the analysis
// made once before, as the solver keeps it.
double bareUmfpack(const GvWNDb& db, const GvWNStates& st, int repeats)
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
    void *symbolic = nullptr, *numeric = nullptr;
    umfpack_di_symbolic(n, n, Ap.data(), Ai.data(), Ax.data(), &symbolic, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < repeats; ++r) {
        umfpack_di_numeric(Ap.data(), Ai.data(), Ax.data(), symbolic, &numeric, nullptr, nullptr);
        umfpack_di_solve(UMFPACK_A, Ap.data(), Ai.data(), Ax.data(), x.data(), b.data(), numeric, nullptr, nullptr);
        umfpack_di_free_numeric(&numeric);
    }
    const double ms = t.nsecsElapsed() * 1e-6 / repeats;
    umfpack_di_free_symbolic(&symbolic);
    return ms;
}

struct Timed {
    int result = 0;
    double seconds = 0;         // the whole run
    double solveSeconds = 0;    // its sparse solves
    int solves = 0;
};

Timed timedRun(GvWNStates& st)
{
    GvWNSolver solver(&st);
    QElapsedTimer t;
    t.start();
    Timed r;
    r.result = solver.solv0();
    r.seconds = t.nsecsElapsed() * 1e-9;
    r.solveSeconds = solver.linearSolveSeconds;
    r.solves = GvWNSolver::numofIter;
    return r;
}

// One reach 10 km long, 10 wide, n 0.03, bed falling 10 m, in `elements`
// elements, held 3 m above its end's bed; a flood of 10 -> 60 -> 10 m3/s
// over 2 h comes in. The job: `hours` in sub-steps of dt seconds.
void floodReach(GvWNDb& db, int elements, double dt, double hours)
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
    db.bcQ.AddQt(db.reaches.at(0).nodeIds.first(), QList<QPointF>{{0, 10}, {1, 60}, {2, 10}, {1000, 10}});
    db.bcH.AddHt(db.reaches.at(0).nodeIds.last(), -7.0);
    db.jobs.AddRow();
    db.jobs.childItem(1, 1)->setValue(hours);
    db.jobs.childItem(1, 2)->setValue(int(std::lround(hours * 3600 / dt)));
}
} // namespace

int main()
{
    // The solver's diagnostic lines are not what is measured.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    // 1. One iteration on 1e4 nodes: a steady run's time over its solves.
    {
        GvWNDb db;
        network(db, 3333);
        GvWNStates st;
        st.setDb(&db);
        const Timed run = timedRun(st);
        const int iterations = std::max(run.solves, 1);
        const double perIteration = run.seconds * 1e3 / iterations;
        const double bare = bareUmfpack(db, st, 20);
        std::printf("steady run, %d nodes, %d elements: result %d, %d iterations, %.1f ms\n", db.NNode, db.NE,
                    run.result, run.solves, run.seconds * 1e3);
        std::printf("  one iteration %.2f ms (goal < 10 ms), of it linear solves %.2f ms\n", perIteration,
                    run.solveSeconds * 1e3 / iterations);
        std::printf("  bare UMFPACK factorisation + solve of the same system %.2f ms; ratio %.1f\n", bare,
                    perIteration / bare);
    }

    // 2. A 48-hour flood in 192 sub-steps on 2,000 elements.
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
        std::printf("48-hour run, %d elements, %d states stored: result %d, %d linear solves, %.2f s (goal < 30 s)\n",
                    db.NE, st.count(), run.result, run.solves, run.seconds);
        std::printf("  linear solves %.2f s; outside them %.2f s (%.0f %%)\n", run.solveSeconds, outside,
                    100 * outside / run.seconds);
    }

    // 3. A simulated hour of a flood on one reach, by division and step;
    //    the steady start is left out of the figures.
    std::printf("flood on one 10-km reach, per simulated hour (steady start not counted):\n");
    for (int elements : {100, 1000}) {
        for (double dt : {10.0, 300.0}) {
            const double hours = dt < 60 ? 1.0 : 6.0;
            GvWNDb steadyDb, db;
            floodReach(steadyDb, elements, dt, hours);
            floodReach(db, elements, dt, hours);
            steadyDb.jobs.removeRows(1, 1);
            GvWNStates steadySt, st;
            steadySt.setDb(&steadyDb);
            st.setDb(&db);
            const Timed start = timedRun(steadySt);
            const Timed run = timedRun(st);
            const int steps = st.count() - 1;
            const double seconds = run.seconds - start.seconds;
            const int solves = run.solves - start.solves;
            std::printf("  %4d elements, %3.0f-s steps: result %d, %d steps, %.1f solves per step, "
                        "%.3f s per simulated hour (%.0f %% in the linear solves)\n",
                        db.NE, dt, run.result, steps, double(solves) / std::max(steps, 1), seconds / hours,
                        100 * (run.solveSeconds - start.solveSeconds) / seconds);
        }
    }
    return 0;
}
