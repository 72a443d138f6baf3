#pragma once
// A real unsymmetric sparse system with one equation per node, both
// triangles stored in one-based compressed rows.
//
// Use: construct, addNep for every coupled pair, makeSpace once; then per
// solve zero_K, zero_rhand, assemble, prescribe values, solv, read x. The
// pattern is frozen by makeSpace, so its analysis is made by the first solv
// and kept for every later one. With keepFactor the factor is kept too.
#include "gvfemdata_export.h"

#include <memory>

class GVFEMDATA_EXPORT Pardisounsymmetric
{
public:
    // n equations; row i starts with its diagonal.
    explicit Pardisounsymmetric(int n);

    int n;
    double* x;    // solution, n
    int nnz;
    int* ia;      // n + 1 one-based row starts
    int* ja;      // nnz one-based columns, ascending within a row
    double* a;    // nnz entries
    double* b;    // right-hand side, n

    // Declares (i, j) and (j, i); a pair already declared is kept once.
    // Ignored after makeSpace.
    void addNep(int i, int j);
    void addNep(int i, int j, int k);
    // Freezes the pattern and allocates a, b and x, all 0. Once only.
    void makeSpace();

    // Zero-based position of entry (i, j) in a, or -1.
    int AdressOf(int i, int j) const;
    // Entries outside the pattern are skipped.
    void addKeRe(int n, const int* nodes, const double* Ke, const double* Re);
    void addKij(int i, int j, double v);
    void setKii(int i, double v);
    void addRightHand(int i, double v);
    void setRighthand(int i, double v);
    // Prescribes x[i] = v by a penalty on the diagonal.
    void setboundCondition(int i, double v);
    void zero_K();
    void zero_rhand();

    // Has every solv after the first factorise the new values in place, in
    // the first factor's memory and with its pivots, taking no memory; the
    // pivots are chosen afresh when they have grown poor. For a pattern
    // solved many times on values that change little between solves (the
    // Newton steps of a river network), where a factorisation that maps
    // and zeroes its memory each time costs several times the arithmetic.
    // Call before the first solv.
    void keepFactor();

    // Solves a x = b: 0, or 1, 2, 3 for the failing phase (analysis,
    // factorisation, solution). A singular matrix fails in phase 2.
    int solv();
    // Threads the last factorisation ran on: one (the systems of a river
    // network are far too small for more to pay).
    int lastThreads() const;

    static constexpr double penalty = 1e30;

private:
    struct Store;
    std::shared_ptr<Store> store;   // arrays and analysis; copies share them
};
