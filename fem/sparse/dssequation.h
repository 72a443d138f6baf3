#pragma once
// A symmetric sparse equation system numbered node by node with dof
// equations per node, over a dssStruct.
//
// Use: build the pattern into dss (dssStruct::make or the mesh's stage
// pattern), zero_K and zero_rightHand, assemble, prescribe values, then
// dss_step123 and read dss.solution. The factorisation keeps its ordering
// and symbolic analysis while the pattern stays the same, so repeated solves
// on one pattern only refactor.
//
// Element vectors hold dof values per local node (entry dof*i + k is
// component k of local node i); element matrices are (dof*n) x (dof*n),
// row-major, in the same order.
#include "dssstruct.h"
#include "gvfemdata_export.h"

#include <memory>

class dssSolver;

class GVFEMDATA_EXPORT dssEquation
{
public:
    explicit dssEquation(int dof);

    int dof;
    dssStruct dss;

    // Adds the upper triangle of Ke (the lower mirrors it) and Re; an entry
    // outside the pattern writes "Ke寻址错误" to the debug output and is
    // skipped. Re may be null.
    void addKeRe(int n, const int* nodes, const double* Ke, const double* Re);
    void addRe(int n, const int* nodes, const double* Re);
    // Adds Kd to the diagonals and R to the right-hand side of the nodes.
    void addKiiR(int n, const int* nodes, const double* Kd, const double* R);

    void getK(double* out) const;
    void getRighthands(double* out) const;
    void setRighthands(const double* in);
    void addRighthands(const double* in);
    void setRighthand(int i, double v);

    double getKii(int i) const;
    void setKii(int i, double v);
    void addSpring2d(int node, double k, double angleDegrees);
    void KX(const double* x, double* y) const;
    void setboundCondition(int node, int component, double value);
    void getEledisp(int n, const int* nodes, double* out) const;

    // The three stages of a solve, each 0 or -1: factorise (the analysis only
    // when the pattern changed); solve for the current right-hand side, as
    // often as wanted; end the use of the factor. The analysis and the
    // factor's storage stay for the next factorisation on the same pattern;
    // they go when the pattern changes or the last copy of the equation does.
    int dss_step1_create_define_reorder_factor();
    int dss_step2_solv();
    int dss_step3_delete();
    // The whole solve: 0, or -1 with "Solver returned error code %1" on the
    // debug output (a matrix that is not positive definite, no pattern, a
    // solution that is not finite).
    int dss_step123();
    // The solver's code of the last failed phase (0 before any failure).
    int lastError() const { return m_lastError; }
    // lastError() of a solve whose solution came out not finite (an
    // overflow).
    static constexpr int SolutionNotFinite = -11;
    // Ordering and symbolic analyses run by this system and its copies.
    int analysisCount() const;
    // Threads the last factorisation ran on (1 unless the system is large
    // and more were measured faster; see sparsethreads.h) and the
    // operations its analysis predicted.
    int lastFactorThreads() const;
    double factorFlops() const;
    // For small systems solved many times: lets the factorisation be
    // simplicial where CHOLMOD judges it cheaper (off by default).
    void allowSimplicialFactor(bool on);

    // Alternative whole solve by LDL', for symmetric matrices that need not
    // be positive definite: 0, or 1, 2, 3 for the failing phase (analysis,
    // factorisation, solution).
    int solv_PARDISO();
    // Self-test of the alternative solve on a fixed 8 x 8 indefinite system
    // with every right-hand side 1: prints the phases and the solution to
    // the standard output; 0, or the failing phase 1, 2 or 3 (a solution
    // whose residual is not small counts as a failed solution).
    static int PARDISO_test();

private:
    int failed(int status) const;
    dssSolver& solver();

    std::shared_ptr<dssSolver> handle;   // copies share it, as they share dss
    mutable int m_lastError = 0;
};
