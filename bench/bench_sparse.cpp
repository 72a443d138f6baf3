// Sparse equation systems on structured meshes of unit squares: the steady
// Laplacian (one unknown per node, bottom row prescribed) and plane strain
// (two per node, bottom row fixed, self-weight), 1e4 to 1e6 unknowns.
//
// Per size, for dssEquation: pattern, assembly, first factorisation (with
// the analysis), solve, the whole first solve, and the refactorisation of a
// second solve on the same pattern with new values; for a bare CHOLMOD call
// on the same matrix in the same run: analysis, factor, solve and the whole.
// Then the ratio of the two whole solves, the second whole solve as a
// fraction of the first, and the entries of the factor. The unsymmetric
// system (Laplacian plus an upwind convection term) follows at 1e4 and 1e5.
// First comes the factor time under the default thread counts of OpenBLAS
// and of CHOLMOD's OpenMP regions against one thread. Then the threads of a
// factorisation by its size: per system and size, the operations the
// analysis predicts, the threads dssEquation chose, its refactorisation
// beside bare CHOLMOD's factor on one thread and on every core. Times in
// ms, each the least of four runs up to 1e5 unknowns.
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
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

struct Times {
    double pattern = 1e300, assembly = 1e300, factor = 1e300, solve = 1e300, first = 1e300;
    double refactor = 1e300, second = 1e300;
    void keepLeast(const Times& t)
    {
        pattern = std::min(pattern, t.pattern);
        assembly = std::min(assembly, t.assembly);
        factor = std::min(factor, t.factor);
        solve = std::min(solve, t.solve);
        first = std::min(first, t.first);
        refactor = std::min(refactor, t.refactor);
        second = std::min(second, t.second);
    }
};

// Each figure is the least of a few runs: the machine is shared.
void symmetricRow(int dof, int target)
{
    const Grid g(int(std::ceil(std::sqrt(double(target) / dof))));
    const int runs = target <= 100000 ? 4 : 1;
    Times ours;
    BareTimes bare;
    bare.analysis = bare.factor = bare.solve = 1e300;
    bool failed = false;
    int rows = 0, nnz = 0;
    for (int run = 0; run < runs; ++run) {
        Times t;
        dssEquation eq(dof);   // a cold start: nothing analysed yet
        QElapsedTimer timer;
        timer.start();
        eq.dss.make(dof, g.nodeCount(), g.elementCount(), 4, g.nodes.data(), g.counts.data());
        t.pattern = msSince(timer);
        timer.restart();
        assemble(eq, g, 1.0);
        t.assembly = msSince(timer);

        // The bare library on the same matrix, before or after ours by turns.
        BareTimes b;
        if (run % 2 == 1)
            b = bareCholmod(eq.dss);

        // First solve: analysis, factor, solve, end.
        timer.restart();
        failed |= eq.dss_step1_create_define_reorder_factor() != 0;
        t.factor = msSince(timer);
        timer.restart();
        failed |= eq.dss_step2_solv() != 0;
        t.solve = msSince(timer);
        eq.dss_step3_delete();
        t.first = msSince(timer) + t.factor;

        if (run % 2 == 0)
            b = bareCholmod(eq.dss);
        bare.analysis = std::min(bare.analysis, b.analysis);
        bare.factor = std::min(bare.factor, b.factor);
        bare.solve = std::min(bare.solve, b.solve);
        bare.lnz = b.lnz;
        double diff = 0.0, scale = 0.0;
        for (int i = 0; i < eq.dss.rows; ++i) {
            diff = std::max(diff, std::fabs(b.x[i] - eq.dss.solution[i]));
            scale = std::max(scale, std::fabs(b.x[i]));
        }
        failed |= b.x.empty() || diff > 1e-8 * scale;

        // Second solve on the same pattern with new values.
        assemble(eq, g, 1.1);
        timer.restart();
        failed |= eq.dss_step1_create_define_reorder_factor() != 0;
        t.refactor = msSince(timer);
        failed |= eq.dss_step2_solv() != 0;
        eq.dss_step3_delete();
        t.second = msSince(timer);
        ours.keepLeast(t);
        rows = eq.dss.rows;
        nnz = eq.dss.nnz;
        eq.dss.free();
    }
    std::printf("%9d %10d %8.0f %8.0f %10.0f %7.0f %8.0f %8.0f | %8.0f %8.0f %7.0f %8.0f | %6.2f %7.2f %9.1e %s\n",
                rows, nnz, ours.pattern, ours.assembly, ours.factor, ours.solve, ours.first,
                ours.refactor, bare.analysis, bare.factor, bare.solve, bare.total(),
                ours.first / bare.total(), ours.second / ours.first, bare.lnz, failed ? "FAILED" : "");
    std::fflush(stdout);
}

void unsymmetricRow(int target)
{
    const Grid g(int(std::ceil(std::sqrt(double(target)))));
    const int runs = 3;
    double pattern = 1e300, assembly = 1e300, solves[2] = {1e300, 1e300}, oneThread = 1e300;
    int rc = 0, n = 0, nnz = 0, threads = 1;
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
            if (round == 1) {
                threads = eq.lastThreads();
                // The same solve held to one thread.
                qputenv("TERRAVEX_MAX_THREADS", QByteArray("1"));
                timer.restart();
                rc |= eq.solv();
                oneThread = std::min(oneThread, msSince(timer));
                qunsetenv("TERRAVEX_MAX_THREADS");
            }
        }
        n = eq.n;
        nnz = eq.nnz;
    }
    std::printf("%9d %10d %8.0f %8.0f %12.0f %12.0f %7.2f %8d %12.0f %s\n", n, nnz, pattern, assembly,
                solves[0], solves[1], solves[1] / solves[0], threads, oneThread, rc ? "FAILED" : "");
    std::fflush(stdout);
}

// Factor time of a plane-strain system under the default thread counts of
// OpenBLAS and of CHOLMOD's OpenMP regions, and with either or both on the
// calling thread alone (as dssEquation runs). The least of two runs each.
void threadRow(int target)
{
    const int defaultThreads = openblas_get_num_threads();
    const Grid g(int(std::ceil(std::sqrt(double(target) / 2))));
    dssEquation eq(2);
    eq.dss.make(2, g.nodeCount(), g.elementCount(), 4, g.nodes.data(), g.counts.data());
    assemble(eq, g, 1.0);
    std::printf("Plane strain, %d unknowns, CHOLMOD factor in ms:\n", eq.dss.rows);
    std::printf("%28s %16s %16s\n", "", "its OpenMP", "OpenMP serial");
    for (int blas : {defaultThreads, 1}) {
        double ms[2] = {1e300, 1e300};
        for (int run = 0; run < 2; ++run)
            for (int serial = 0; serial < 2; ++serial) {
                openblas_set_num_threads(blas);
                ms[serial] = std::min(ms[serial], bareCholmod(eq.dss, serial == 1).factor);
            }
        std::printf("%20d BLAS threads %16.0f %16.0f\n", blas, ms[0], ms[1]);
    }
    std::fflush(stdout);
    eq.dss.free();
}

// Numeric factorisation of one system by dssEquation (its threads chosen
// by the analysis) beside bare CHOLMOD on one thread and on every core; the
// analyses are left out of all three.
void threadsRow(int dof, int target)
{
    const Grid g(int(std::ceil(std::sqrt(double(target) / dof))));
    const int runs = target <= 100000 ? 4 : 1;
    const int cores = GvComputeThreads::cores();
    dssEquation eq(dof);
    eq.dss.make(dof, g.nodeCount(), g.elementCount(), 4, g.nodes.data(), g.counts.data());
    assemble(eq, g, 1.0);
    bool failed = eq.dss_step123() != 0;   // the analysis, once
    double ours = 1e300, one = 1e300, all = 1e300;
    std::vector<double> x;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        failed |= eq.dss_step1_create_define_reorder_factor() != 0;
        ours = std::min(ours, msSince(timer));
        failed |= eq.dss_step2_solv() != 0;
        eq.dss_step3_delete();
        openblas_set_num_threads(1);
        BareTimes b = bareCholmod(eq.dss);
        one = std::min(one, b.factor);
        x = b.x;
        openblas_set_num_threads(cores);
        b = bareCholmod(eq.dss, false);
        all = std::min(all, b.factor);
        openblas_set_num_threads(1);
        for (size_t i = 0; i < x.size(); ++i)
            failed |= std::fabs(b.x[i] - x[i]) > 1e-8 * (1.0 + std::fabs(x[i]));
    }
    for (int i = 0; i < eq.dss.rows; ++i)
        failed |= x.empty() || std::fabs(eq.dss.solution[i] - x[i]) > 1e-8 * (1.0 + std::fabs(x[i]));
    std::printf("%-13s %9d %9.1e %8d %10.0f | %12.0f %12.0f | %8.2f %s\n", dof == 1 ? "Laplacian" : "plane strain",
                eq.dss.rows, eq.factorFlops(), eq.lastFactorThreads(), ours, one, all, one / ours,
                failed ? "FAILED" : "");
    std::fflush(stdout);
    eq.dss.free();
}

} // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::max(100, std::atoi(argv[1])) : 1000000;
    std::vector<int> sizes;
    for (int n = 10000; n <= largest; n *= 10)
        sizes.push_back(n);

    threadRow(10000);

    std::printf("\nFactorisation threads by size (numeric factor in ms; %d cores)\n",
                GvComputeThreads::cores());
    std::printf("%-13s %9s %9s %8s %10s | %12s %12s | %8s\n", "system", "unknowns", "flops", "threads",
                "ours", "bare 1 thr", "bare all", "1 thr/ours");
    for (int dof : {1, 2})
        for (int n : sizes)
            threadsRow(dof, n);

    const char* head = "%9s %10s %8s %8s %10s %7s %8s %8s | %8s %8s %7s %8s | %6s %7s %9s\n";
    for (int dof : {1, 2}) {
        std::printf("\n%s (times in ms; left: dssEquation, right: bare CHOLMOD)\n",
                    dof == 1 ? "Laplacian, 1 unknown per node" : "Plane strain, 2 unknowns per node");
        std::printf(head, "unknowns", "nnz", "pattern", "assembly", "an+factor", "solve", "whole",
                    "refactor", "analysis", "factor", "solve", "whole", "ratio", "2nd/1st", "nnz(L)");
        for (int n : sizes)
            symmetricRow(dof, n);
    }

    std::printf("\nUnsymmetric (Laplacian + upwind convection), times in ms\n");
    std::printf("%9s %10s %8s %8s %12s %12s %7s %8s %12s\n", "unknowns", "nnz", "pattern", "assembly",
                "1st solve", "2nd solve", "2nd/1st", "threads", "on 1 thread");
    for (int n : sizes)
        if (n <= 100000)
            unsymmetricRow(n);
    return 0;
}
