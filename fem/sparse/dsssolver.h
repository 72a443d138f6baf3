#pragma once
// The direct solver behind dssEquation: sparse Cholesky (supernodal LL'),
// with LDL' as the alternative, on one symmetric matrix given as a
// dssStruct. Internal to the library.
//
// The upper triangle in compressed rows is, read by columns, the lower
// triangle in compressed columns: the values are handed over as they stand;
// only a zero-based copy of the pattern is kept. That copy is also the key of
// the cached analysis: while the pattern stays the same, later
// factorisations skip the ordering and the symbolic analysis.
//
// A supernodal LL' factor is computed by TreeFactor on CHOLMOD's analysis,
// on one thread or, for a large system where measurement shows it faster,
// on the threads granted (see sparsethreads.h); a simplicial one by CHOLMOD.
#include "sparsethreads.h"

#include <cholmod.h>

#include <memory>

class dssStruct;
class TreeFactor;

class dssSolver
{
public:
    // Codes written after "Solver returned error code": the solver's own
    // status where it has one, else these.
    enum Status {
        Ok = 0,
        NotPositiveDefinite = CHOLMOD_NOT_POSDEF,
        NoMatrix = CHOLMOD_INVALID,
        NoFactor = -10,
        NotFinite = -11,
    };

    dssSolver();
    ~dssSolver();
    dssSolver(const dssSolver&) = delete;
    dssSolver& operator=(const dssSolver&) = delete;

    // LL' of s.values; the analysis is redone only when the pattern changed.
    int factor(const dssStruct& s);
    // s.solution from s.rhs with the factor of the last factor().
    int solve(dssStruct& s);
    // Ends the use of the factor: solve() refuses until the next factor().
    // The analysis and the factor's storage are kept for that next factor().
    void release();
    bool hasFactor() const;
    // Lets CHOLMOD factorise simplicially where it judges the factor too
    // sparse for dense blocks to pay (small or thin systems); off, the
    // factor is supernodal whatever the size. Drops the current analysis.
    void allowSimplicial(bool on);
    // Ordering and symbolic analyses of the LL' factor made so far.
    int analyses() const { return m_analyses; }

    // The alternative whole solve by LDL' (symmetric, not necessarily
    // positive definite): 0, or 1, 2, 3 for the failing phase (analysis,
    // factorisation, solution).
    int solveLdl(dssStruct& s);
    // Entries and flop count of the last LDL' factor.
    double ldlFactorEntries() const { return m_ldlEntries; }
    double ldlFactorFlops() const { return m_ldlFlops; }

    // Threads the last LL' factorisation ran on: 1, or the threads granted
    // for a large system where they were measured faster than one.
    int lastThreads() const { return m_lastThreads; }
    // Floating-point operations of the LL' factor, as its analysis predicts.
    double factorFlops() const { return m_lltFlops; }

private:
    bool takePattern(const dssStruct& s);
    cholmod_sparse matrixOf(const dssStruct& s);
    int solveWith(cholmod_factor* L, dssStruct& s);
    void freeFactors();
    void dropLlt();
    int numeric(cholmod_sparse& A);

    cholmod_common m_common;
    int m_n = -1;
    int m_nnz = -1;
    int* m_p = nullptr;   // zero-based column starts, m_n + 1
    int* m_i = nullptr;   // zero-based row numbers, m_nnz
    cholmod_factor* m_llt = nullptr;   // LL', supernodal unless allowed otherwise
    std::unique_ptr<TreeFactor> m_tree;   // on m_llt's supernodes; goes with them
    ThreadChoice m_choice;             // threads of m_tree's factorisations
    bool m_lltValid = false;           // m_llt holds the factor of the current values
    bool m_simplicialAllowed = false;
    cholmod_factor* m_ldl = nullptr;   // simplicial LDL'
    cholmod_dense* m_x = nullptr;
    cholmod_dense* m_y = nullptr;
    cholmod_dense* m_e = nullptr;
    int m_analyses = 0;
    double m_lltFlops = 0.0;
    int m_lastThreads = 1;
    double m_ldlEntries = 0.0;
    double m_ldlFlops = 0.0;
};
