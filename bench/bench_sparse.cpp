// Sparse equation systems on structured meshes of unit squares: the steady
// Laplacian (one unknown per node, bottom row prescribed) and plane strain
// (two per node, bottom row fixed, self-weight), 1e4 to 1e6 unknowns.
//
// Table 1, per system and size, times in ms: dssEquation ("ours", its LL'
// factor computed by the elimination tree on CHOLMOD's analysis, on the
// threads it chose by measurement) beside bare CHOLMOD on one thread (one
// BLAS thread, no OpenMP region active) on the same matrix in the same run:
// the first factorisation (analysis and numeric factor) and the
// refactorisation of a second solve on the same pattern (numeric only), and
// ours over bare for both (at most 1.05 wanted; a row above says SLOWER).
// "thr" is the threads ours used in its last refactorisations.
//
// Table 2, per system and size: ours refactorising on one thread (the cap
// TERRAVEX_MAX_THREADS=1) and on every core (no cap), the gain of the
// cores over one thread, and the largest difference of ours' solutions
// (one thread and every core) from bare CHOLMOD's, relative to its largest
// entry (below 1e-10 wanted; a row above says DIFFERS).
//
// Then the unsymmetric system (Laplacian plus an upwind convection term) at
// 1e4 and 1e5. Each time is the least of several runs (one first
// factorisation per size at 1e6): the machine may be shared. The last line
// is the time of the whole run.
//
// Usage: bench_sparse [largest unknown count, default 1000000]
#include "barecholmod.h"
#include "gvcomputethreads.h"
#include "dssequation.h"
#include "ke2d.h"
#include "pardisounsymmetric.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <cblas.h>
#include <cholmod.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double msSince(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// m x m nodes, (m-1)^2 unit squares numbered row by row.
struct Grid {
    int m;
    std::vector<int> nodes, counts;
    std::vector<double> coor;   // per element, corners anticlockwise

    explicit Grid(int side) : m(side)
    {
        for (int j = 0; j + 1 < m; ++j)
            for (int i = 0; i + 1 < m; ++i) {
                const int a = j * m + i;
                nodes.insert(nodes.end(), {a, a + 1, a + m + 1, a + m});
                counts.push_back(4);
            }
    }
    int nodeCount() const { return m * m; }
    int elementCount() const { return int(counts.size()); }
};

const double kLaplace[16] = {4.0 / 6, -1.0 / 6, -2.0 / 6, -1.0 / 6, -1.0 / 6, 4.0 / 6, -1.0 / 6, -2.0 / 6,
                             -2.0 / 6, -1.0 / 6, 4.0 / 6, -1.0 / 6, -1.0 / 6, -2.0 / 6, -1.0 / 6, 4.0 / 6};

// Element matrices and loads of every square, bottom row prescribed. scale
// multiplies the conductivity or the modulus (a later iteration's values).
void assemble(dssEquation& eq, const Grid& g, double scale)
{
    eq.dss.zero_K();
    eq.dss.zero_rightHand();
    const double square[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    double Ke[64], Re[8];
    for (int e = 0; e < g.elementCount(); ++e) {
        const int* nodes = g.nodes.data() + 4 * e;
        if (eq.dof == 1) {
            const double source[4] = {0.25, 0.25, 0.25, 0.25};
            for (int i = 0; i < 16; ++i)
                Ke[i] = kLaplace[i] * scale;
            eq.addKeRe(4, nodes, Ke, source);
        } else {
            ke2d::KeRe(e, square, 3e4 * scale, 0.3, 0.0, -20.0, Ke, Re, false);
            eq.addKeRe(4, nodes, Ke, Re);
        }
    }
    for (int i = 0; i < g.m; ++i)   // bottom row
        for (int k = 0; k < eq.dof; ++k)
            eq.setboundCondition(i, k, 0.0);
}

// Largest difference of x from the reference, relative to its largest entry.
double relativeDifference(const double* x, const std::vector<double>& reference)
{
    double diff = 0.0, scale = 0.0;
    for (size_t i = 0; i < reference.size(); ++i) {
        diff = std::max(diff, std::fabs(x[i] - reference[i]));
        scale = std::max(scale, std::fabs(reference[i]));
    }
    return reference.empty() || !(scale > 0.0) ? 1e300 : diff / scale;
}

// Sets or clears the thread cap for one scope.
class ThreadCap
{
public:
    explicit ThreadCap(int cap)
    {
        if (cap > 0)
            qputenv("TERRAVEX_MAX_THREADS", QByteArray::number(cap));
        else
            qunsetenv("TERRAVEX_MAX_THREADS");
    }
    ~ThreadCap() { qunsetenv("TERRAVEX_MAX_THREADS"); }
};

struct Row {
    int rows = 0;
    double flops = 0;
    double first = 1e300, refactor = 1e300;              // ours as it chooses
    double bareFirst = 1e300, bareRefactor = 1e300;      // CHOLMOD, one thread
    double one = 1e300, wide = 1e300;                    // ours capped to one thread, uncapped
    int threads = 1;                                     // of ours' last refactorisation
    int wideThreads = 1;
    double diff = 0;                                     // worst relative difference from bare
    bool failed = false;
};

// Refactorisations of eq as assembled under a cap (0: none): the least
// time per thread count used; the solution checked against the reference
// unless it is empty (other values).
void refactorRuns(dssEquation& eq, int cap, int runs, Row& row, const std::vector<double>& reference)
{
    const ThreadCap limit(cap);
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        row.failed |= eq.dss_step1_create_define_reorder_factor() != 0;
        const double ms = msSince(timer);
        row.failed |= eq.dss_step2_solv() != 0;
        eq.dss_step3_delete();
        const int threads = eq.lastFactorThreads();
        if (threads == 1)
            row.one = std::min(row.one, ms);
        else {
            row.wide = std::min(row.wide, ms);
            row.wideThreads = threads;
        }
        if (cap == 0 && run + 2 >= runs) {   // the choice settled: ours as it runs
            row.refactor = std::min(row.refactor, ms);
            row.threads = threads;
        }
        if (!reference.empty())
            row.diff = std::max(row.diff, relativeDifference(eq.dss.solution, reference));
    }
}

// One system and size: bare CHOLMOD, then ours from a cold start (the first
// factorisation), then its refactorisations on one thread and uncapped.
Row symmetricRow(int dof, int target)
{
    const Grid g(int(std::ceil(std::sqrt(double(target) / dof))));
    const bool large = target > 100000;
    const int firstRuns = large ? 1 : 3;
    Row row;
    std::vector<double> reference;
    for (int run = 0; run < firstRuns; ++run) {
        dssEquation eq(dof);   // a cold start: nothing analysed yet
        eq.dss.make(dof, g.nodeCount(), g.elementCount(), 4, g.nodes.data(), g.counts.data());
        assemble(eq, g, 1.0);
        openblas_set_num_threads(1);
        const BareTimes b = bareCholmod(eq.dss, true, CHOLMOD_SUPERNODAL, true);
        row.bareFirst = std::min(row.bareFirst, b.analysis + b.factor);
        row.bareRefactor = std::min(row.bareRefactor, b.refactor);
        reference = b.x;

        QElapsedTimer timer;
        timer.start();
        row.failed |= eq.dss_step1_create_define_reorder_factor() != 0;
        row.first = std::min(row.first, msSince(timer));
        row.failed |= eq.dss_step2_solv() != 0;
        eq.dss_step3_delete();
        row.diff = std::max(row.diff, relativeDifference(eq.dss.solution, reference));
        row.rows = eq.dss.rows;
        row.flops = eq.factorFlops();

        if (run + 1 == firstRuns) {
            // One thread, then uncapped: the first uncapped call tries the
            // cores, the later ones run on the faster. New values between,
            // then the first ones again to check the solutions.
            refactorRuns(eq, 1, 1, row, reference);
            assemble(eq, g, 1.1);
            refactorRuns(eq, 1, large ? 1 : 3, row, {});
            refactorRuns(eq, 0, large ? 3 : 5, row, {});
            assemble(eq, g, 1.0);
            refactorRuns(eq, 0, 2, row, reference);
        }
        eq.dss.free();
    }
    row.failed |= reference.empty();
    return row;
}

void printSymmetric(const char* name, const Row& r)
{
    const double firstRatio = r.first / r.bareFirst, refactorRatio = r.refactor / r.bareRefactor;
    std::printf("%-13s %9d %8.1e | %9.0f %9.0f %4d | %9.0f %9.0f | %6.2f %6.2f %s%s\n", name, r.rows, r.flops,
                r.first, r.refactor, r.threads, r.bareFirst, r.bareRefactor, firstRatio, refactorRatio,
                firstRatio > 1.05 || refactorRatio > 1.05 ? "SLOWER " : "", r.failed ? "FAILED" : "");
    std::fflush(stdout);
}

void printThreads(const char* name, const Row& r)
{
    const bool tried = r.wide < 1e300;
    std::printf("%-13s %9d | %9.0f %9s %4d | %6s | %9.1e %s\n", name, r.rows, r.one,
                tried ? QByteArray::number(r.wide, 'f', 0).constData() : "-", tried ? r.wideThreads : 1,
                tried ? QByteArray::number(r.one / r.wide, 'f', 2).constData() : "-", r.diff,
                r.diff > 1e-10 ? "DIFFERS" : "");
    std::fflush(stdout);
}

void unsymmetricRow(int target)
{
    const Grid g(int(std::ceil(std::sqrt(double(target)))));
    const int runs = 3;
    double pattern = 1e300, assembly = 1e300, solves[2] = {1e300, 1e300};
    int rc = 0, n = 0, nnz = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        Pardisounsymmetric eq(g.nodeCount());
        for (int e = 0; e < g.elementCount(); ++e) {
            const int* q = g.nodes.data() + 4 * e;
            eq.addNep(q[0], q[1], q[2]);
            eq.addNep(q[0], q[2], q[3]);
            eq.addNep(q[1], q[3]);
        }
        eq.makeSpace();
        pattern = std::min(pattern, msSince(timer));

        // Laplacian plus an upwind flow in +x: node 1 of each element takes
        // from node 0, node 2 from node 3; the second solve's flow is faster.
        for (int round = 0; round < 2; ++round) {
            double Ke[16];
            std::copy(kLaplace, kLaplace + 16, Ke);
            const double v = round == 0 ? 0.5 : 0.8;
            Ke[1 * 4 + 1] += v;
            Ke[1 * 4 + 0] -= v;
            Ke[2 * 4 + 2] += v;
            Ke[2 * 4 + 3] -= v;
            timer.restart();
            eq.zero_K();
            eq.zero_rhand();
            const double source[4] = {0.25, 0.25, 0.25, 0.25};
            for (int e = 0; e < g.elementCount(); ++e)
                eq.addKeRe(4, g.nodes.data() + 4 * e, Ke, source);
            for (int i = 0; i < g.m; ++i)
                eq.setboundCondition(i * g.m, 0.0);   // left column
            assembly = std::min(assembly, msSince(timer));
            timer.restart();
            rc |= eq.solv();
            solves[round] = std::min(solves[round], msSince(timer));
        }
        n = eq.n;
        nnz = eq.nnz;
    }
    std::printf("%9d %10d %8.0f %8.0f %12.0f %12.0f %7.2f %s\n", n, nnz, pattern, assembly, solves[0],
                solves[1], solves[1] / solves[0], rc ? "FAILED" : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::max(100, std::atoi(argv[1])) : 1000000;
    std::vector<int> sizes;
    for (int n = 10000; n <= largest; n *= 10)
        sizes.push_back(n);
    QElapsedTimer whole;
    whole.start();

    std::vector<Row> rows;
    std::printf("Ours beside bare CHOLMOD on one thread (ms; ratios ours / bare, at most 1.05 wanted)\n");
    std::printf("%-13s %9s %8s | %9s %9s %4s | %9s %9s | %6s %6s\n", "system", "unknowns", "flops", "ours 1st",
                "refactor", "thr", "bare 1st", "refactor", "1st", "refac");
    for (int dof : {1, 2})
        for (int n : sizes) {
            rows.push_back(symmetricRow(dof, n));
            printSymmetric(dof == 1 ? "Laplacian" : "plane strain", rows.back());
        }

    std::printf("\nOurs refactorising on one thread and on every core (%d cores granted; ms)\n",
                GvComputeThreads::available());
    std::printf("%-13s %9s | %9s %9s %4s | %6s | %9s\n", "system", "unknowns", "1 thread", "cores", "thr", "gain",
                "max diff");
    for (size_t k = 0; k < rows.size(); ++k)
        printThreads(k < sizes.size() ? "Laplacian" : "plane strain", rows[k]);

    std::printf("\nUnsymmetric (Laplacian + upwind convection), times in ms\n");
    std::printf("%9s %10s %8s %8s %12s %12s %7s\n", "unknowns", "nnz", "pattern", "assembly", "1st solve",
                "2nd solve", "2nd/1st");
    for (int n : sizes)
        if (n <= 100000)
            unsymmetricRow(n);
    std::printf("\nWhole run %.0f s\n", whole.elapsed() / 1000.0);
    return 0;
}
