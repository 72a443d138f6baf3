#include "pardisounsymmetric.h"

#include "sparsethreads.h"

#include <QDebug>
#include <QString>

#include <klu.h>
#include <umfpack.h>

#include <algorithm>
#include <cmath>
#include <vector>

struct Pardisounsymmetric::Store {
    std::vector<std::vector<int>> lists;   // declared columns per row, until makeSpace
    bool frozen = false;
    std::vector<int> ia, ja;               // one-based, as the members show them
    std::vector<int> rowStart, column;     // zero-based copies for the solver
    std::vector<double> a, b, x;
    void* symbolic = nullptr;              // analysis of the frozen pattern

    // The kept factor: its analysis, the factor refactorised in place, the
    // solution's work array, and the reciprocal condition estimate of the
    // last fresh pivoting.
    bool keep = false;
    klu_common common;
    klu_symbolic* keptSymbolic = nullptr;
    klu_numeric* kept = nullptr;
    std::vector<double> work;
    double pivotedRcond = 0;

    Store() { klu_defaults(&common); }
    ~Store()
    {
        if (symbolic)
            umfpack_di_free_symbolic(&symbolic);
        if (kept)
            klu_free_numeric(&kept, &common);
        if (keptSymbolic)
            klu_free_symbolic(&keptSymbolic, &common);
    }

    int solveKept(int n);
};

namespace {

// A refactorisation whose reciprocal condition estimate falls below this
// share of the last fresh pivoting's has pivots grown too small for the new
// values: the pivots are chosen again.
constexpr double pivotDecline = 1e-3;

bool allFinite(const std::vector<double>& v)
{
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

} // namespace

// KLU on the transpose, as solv reads the rows (see there).
int Pardisounsymmetric::Store::solveKept(int count)
{
    enum Phase { Analysis = 1, Factorisation = 2, Solution = 3 };
    // 1. Analysis, once per frozen pattern.
    if (!keptSymbolic) {
        if (frozen && count > 0)
            keptSymbolic = klu_analyze(count, rowStart.data(), column.data(), &common);
        if (!keptSymbolic) {
            qDebug().noquote() << QStringLiteral("ERROR during symbolic factorization: %1").arg(common.status);
            return Analysis;
        }
    }

    // 2. The values in the kept factor; pivots chosen afresh for the first
    //    values, after a failed refactorisation, and when they have grown
    //    poor. A singular matrix gives no factor.
    if (!allFinite(a))
        return Factorisation;
    bool pivot = !kept;
    if (kept) {
        pivot = !klu_refactor(rowStart.data(), column.data(), a.data(), keptSymbolic, kept, &common)
                || !klu_rcond(keptSymbolic, kept, &common) || !(common.rcond >= pivotDecline * pivotedRcond);
    }
    if (pivot) {
        if (kept)
            klu_free_numeric(&kept, &common);
        kept = klu_factor(rowStart.data(), column.data(), a.data(), keptSymbolic, &common);
        if (!kept)
            return Factorisation;
        if (common.status != KLU_OK) {
            klu_free_numeric(&kept, &common);
            return Factorisation;
        }
        klu_rcond(keptSymbolic, kept, &common);
        pivotedRcond = common.rcond;
    }

    // 3. Solution in the kept work array.
    work.assign(b.begin(), b.end());
    if (!klu_tsolve(keptSymbolic, kept, count, 1, work.data(), &common) || !allFinite(work))
        return Solution;
    std::copy(work.begin(), work.end(), x.begin());
    return 0;
}

Pardisounsymmetric::Pardisounsymmetric(int count)
    : n(std::max(count, 0)), x(nullptr), nnz(0), ia(nullptr), ja(nullptr), a(nullptr), b(nullptr),
      store(std::make_shared<Store>())
{
    store->lists.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        store->lists[i].push_back(i);
}

void Pardisounsymmetric::addNep(int i, int j)
{
    if (store->frozen || i < 0 || j < 0 || i >= n || j >= n)
        return;
    auto declare = [this](int r, int c) {
        std::vector<int>& row = store->lists[r];
        if (std::find(row.begin(), row.end(), c) == row.end())
            row.push_back(c);
    };
    declare(i, j);
    declare(j, i);
}

void Pardisounsymmetric::addNep(int i, int j, int k)
{
    addNep(i, j);
    addNep(i, k);
    addNep(j, k);
}

void Pardisounsymmetric::makeSpace()
{
    Store& s = *store;
    if (s.frozen)
        return;
    s.frozen = true;
    s.ia.assign(size_t(n) + 1, 1);
    for (int i = 0; i < n; ++i) {
        std::sort(s.lists[i].begin(), s.lists[i].end());
        s.ia[i + 1] = s.ia[i] + int(s.lists[i].size());
    }
    nnz = s.ia[n] - 1;
    s.ja.reserve(size_t(nnz));
    for (const std::vector<int>& row : s.lists)
        for (int c : row)
            s.ja.push_back(c + 1);
    std::vector<std::vector<int>>().swap(s.lists);

    s.rowStart.resize(s.ia.size());
    std::transform(s.ia.begin(), s.ia.end(), s.rowStart.begin(), [](int v) { return v - 1; });
    s.column.resize(s.ja.size());
    std::transform(s.ja.begin(), s.ja.end(), s.column.begin(), [](int v) { return v - 1; });

    s.a.assign(size_t(nnz), 0.0);
    s.b.assign(size_t(n), 0.0);
    s.x.assign(size_t(n), 0.0);
    ia = s.ia.data();
    ja = s.ja.data();
    a = s.a.data();
    b = s.b.data();
    x = s.x.data();
}

int Pardisounsymmetric::AdressOf(int i, int j) const
{
    if (!ia || i < 0 || i >= n)
        return -1;
    const int wanted = j + 1;
    for (int p = ia[i] - 1; p <= ia[i + 1] - 2; ++p)
        if (ja[p] == wanted)
            return p;
    return -1;
}

void Pardisounsymmetric::addKeRe(int count, const int* nodes, const double* Ke, const double* Re)
{
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j)
            addKij(nodes[i], nodes[j], Ke[i * count + j]);
        if (Re)
            addRightHand(nodes[i], Re[i]);
    }
}

void Pardisounsymmetric::addKij(int i, int j, double v)
{
    const int p = AdressOf(i, j);
    if (p >= 0)
        a[p] += v;
}

void Pardisounsymmetric::setKii(int i, double v)
{
    const int p = AdressOf(i, i);
    if (p >= 0)
        a[p] = v;
}

void Pardisounsymmetric::addRightHand(int i, double v)
{
    if (b && i >= 0 && i < n)
        b[i] += v;
}

void Pardisounsymmetric::setRighthand(int i, double v)
{
    if (b && i >= 0 && i < n)
        b[i] = v;
}

void Pardisounsymmetric::setboundCondition(int i, double v)
{
    if (!b || i < 0 || i >= n)
        return;
    b[i] = v * penalty;
    setKii(i, penalty);
}

void Pardisounsymmetric::zero_K()
{
    std::fill(store->a.begin(), store->a.end(), 0.0);
}

void Pardisounsymmetric::zero_rhand()
{
    std::fill(store->b.begin(), store->b.end(), 0.0);
}

// The one-based rows read as zero-based columns are the transpose, so the
// solver factors that and solves with its transpose.
void Pardisounsymmetric::keepFactor()
{
    store->keep = true;
}

int Pardisounsymmetric::solv()
{
    enum Phase { Analysis = 1, Factorisation = 2, Solution = 3 };
    Store& s = *store;
    if (s.keep)
        return s.solveKept(n);
    double control[UMFPACK_CONTROL];
    double info[UMFPACK_INFO];
    umfpack_di_defaults(control);

    // 1. Analysis, once per frozen pattern.
    if (!s.symbolic) {
        const SparseThreads serial;
        int status = UMFPACK_ERROR_invalid_matrix;
        if (s.frozen && n > 0)
            status = umfpack_di_symbolic(n, n, s.rowStart.data(), s.column.data(), s.a.data(),
                                         &s.symbolic, control, info);
        if (status != UMFPACK_OK) {
            if (s.symbolic)
                umfpack_di_free_symbolic(&s.symbolic);
            qDebug().noquote() << QStringLiteral("ERROR during symbolic factorization: %1").arg(status);
            return Analysis;
        }
    }

    // 2. Factorisation, on one thread; a singular matrix gives no usable
    //    factor.
    void* numeric = nullptr;
    const SparseThreads serial;
    int status = umfpack_di_numeric(s.rowStart.data(), s.column.data(), s.a.data(), s.symbolic,
                                    &numeric, control, info);
    if (status != UMFPACK_OK) {
        if (numeric)
            umfpack_di_free_numeric(&numeric);
        return Factorisation;
    }

    // 3. Solution, then the factor's memory is released.
    std::vector<double> solution(static_cast<size_t>(n));
    status = umfpack_di_solve(UMFPACK_At, s.rowStart.data(), s.column.data(), s.a.data(),
                              solution.data(), s.b.data(), numeric, control, info);
    umfpack_di_free_numeric(&numeric);
    if (status != UMFPACK_OK)
        return Solution;
    for (double v : solution)
        if (!std::isfinite(v))
            return Solution;
    std::copy(solution.begin(), solution.end(), s.x.begin());
    return 0;
}

int Pardisounsymmetric::lastThreads() const
{
    return 1;
}
