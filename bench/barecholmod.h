#pragma once
// A symmetric system of a dssStruct handed to CHOLMOD directly, for the
// benchmarks that print our time beside the bare library's.
#include "dssstruct.h"

#include <QElapsedTimer>

#include <cholmod.h>
#include <omp.h>

#include <cstring>
#include <vector>

struct BareTimes {
    double analysis = 0, factor = 0, solve = 0, lnz = 0;
    double refactor = 0;   // a second factorisation on the same analysis, when asked for
    std::vector<double> x;
    double total() const { return analysis + factor + solve; }
};

// The same matrix handed to CHOLMOD directly: zero-based lower triangle by
// columns, LL' (supernodal unless told otherwise), AMD ordering; with its
// OpenMP regions on the calling thread alone unless told otherwise (they
// name a thread count of their own, so no region may be active). The BLAS
// threads are the caller's to set.
inline BareTimes bareCholmod(const dssStruct& s, bool serialOpenMp = true, int supernodal = CHOLMOD_SUPERNODAL,
                             bool timeRefactor = false)
{
    const int dynamic = omp_get_dynamic(), threads = omp_get_max_threads();
    const int levels = omp_get_max_active_levels();
    if (serialOpenMp) {
        omp_set_dynamic(1);
        omp_set_num_threads(1);
        omp_set_max_active_levels(0);
    }
    BareTimes t;
    std::vector<int> p(size_t(s.rows) + 1), i(size_t(s.nnz));
    for (int k = 0; k <= s.rows; ++k)
        p[k] = s.rowIndex[k] - 1;
    for (int k = 0; k < s.nnz; ++k)
        i[k] = s.columns[k] - 1;
    cholmod_common c;
    cholmod_start(&c);
    c.supernodal = supernodal;
    c.final_ll = 1;
    c.nmethods = 1;   // AMD only, as dssEquation orders
    c.method[0].ordering = CHOLMOD_AMD;
    cholmod_sparse A;
    std::memset(&A, 0, sizeof A);
    A.nrow = A.ncol = size_t(s.rows);
    A.nzmax = size_t(s.nnz);
    A.p = p.data();
    A.i = i.data();
    A.x = s.values;
    A.stype = -1;
    A.itype = CHOLMOD_INT;
    A.xtype = CHOLMOD_REAL;
    A.dtype = CHOLMOD_DOUBLE;
    A.sorted = A.packed = 1;
    cholmod_dense B;
    std::memset(&B, 0, sizeof B);
    B.nrow = B.d = B.nzmax = size_t(s.rows);
    B.ncol = 1;
    B.x = s.rhs;
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;

    QElapsedTimer timer;
    timer.start();
    cholmod_factor* L = cholmod_analyze(&A, &c);
    t.analysis = timer.nsecsElapsed() / 1e6;
    t.lnz = c.lnz;
    timer.restart();
    cholmod_factorize(&A, L, &c);
    t.factor = timer.nsecsElapsed() / 1e6;
    if (timeRefactor) {
        timer.restart();
        cholmod_factorize(&A, L, &c);
        t.refactor = timer.nsecsElapsed() / 1e6;
    }
    timer.restart();
    cholmod_dense* X = cholmod_solve(CHOLMOD_A, L, &B, &c);
    t.solve = timer.nsecsElapsed() / 1e6;
    if (X)
        t.x.assign(static_cast<double*>(X->x), static_cast<double*>(X->x) + s.rows);
    cholmod_free_dense(&X, &c);
    cholmod_free_factor(&L, &c);
    cholmod_finish(&c);
    omp_set_max_active_levels(levels);
    omp_set_num_threads(threads);
    omp_set_dynamic(dynamic);
    return t;
}

