/*
 * Maps element matrices and vectors onto one sparse symmetric system and drives its direct
 * solution. Assembly turns component k of a node into equation dof*node + k and hands the entry to
 * the dssStruct, which stores just the upper triangle. The solve calls pass that same struct to a
 * solver created on first need. The pattern must exist and be zeroed before assembly, and a
 * factorisation must precede each separate solution step. The staged solve reduces solver codes to
 * 0 or -1 and keeps the code itself aside, while the LDL' route returns its phase number directly.
 */
#include "dssequation.h"

#include "dsssolver.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

// The public header repeats this code as a plain number because it only forward-declares the
// solver; the build stops if the two drift apart.
static_assert(dssEquation::SolutionNotFinite == dssSolver::NotFinite);

dssEquation::dssEquation(int dofPerNode) : dof(dofPerNode)
{
    // Building a pattern overwrites dss.dof but not the equation's own dof, which does the
    // numbering here, so both must be given the same value.
    dss.dof = dofPerNode;
}

dssSolver& dssEquation::solver()
{
    // A copy taken before this point holds a null handle and creates its own solver later; one
    // taken afterwards shares this one.
    if (!handle)
        handle = std::make_shared<dssSolver>();
    return *handle;
}

// Ke must be symmetric, since just one of each mirrored pair is read. With dof 2 and nodes {5, 3},
// local row 1 is equation 11 and local column 2 is equation 6, so that entry is skipped. The pair
// is added from local row 2, column 1, that is Ke[2*4 + 1], at (6, 11).
void dssEquation::addKeRe(int n, const int* nodes, const double* Ke, const double* Re)
{
    const int size = dof * n;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < dof; ++k) {
            const int local = dof * i + k;
            const int r = dof * nodes[i] + k;
            const double* KeRow = Ke + size_t(local) * size;
            for (int j = 0; j < n; ++j)
                for (int l = 0; l < dof; ++l) {
                    const int c = dof * nodes[j] + l;
                    if (c < r)
                        continue;   // met as its mirror (j, i)
                    if (dss.addValue(r, c, KeRow[dof * j + l]) < 0)
                        qDebug().noquote() << QStringLiteral("Ke寻址错误");
                }
            // Outside the column loops, so that each load enters once per equation.
            if (Re)
                dss.addRHands(r, Re[local]);
        }
}

void dssEquation::addRe(int n, const int* nodes, const double* Re)
{
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < dof; ++k)
            dss.addRHands(dof * nodes[i] + k, Re[dof * i + k]);
}

// Only diagonal entries are touched, so lumped terms need no coupling between nodes in the
// pattern.
void dssEquation::addKiiR(int n, const int* nodes, const double* Kd, const double* R)
{
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < dof; ++k) {
            const int g = dof * nodes[i] + k;
            dss.addValue(g, g, Kd[dof * i + k]);
            dss.addRHands(g, R[dof * i + k]);
        }
}

// Copies the nnz stored entries in pattern order, not a full matrix; out must have room for them.
void dssEquation::getK(double* out) const
{
    std::copy(dss.values, dss.values + dss.nnz, out);
}

void dssEquation::getRighthands(double* out) const
{
    std::copy(dss.rhs, dss.rhs + dss.rows, out);
}

void dssEquation::setRighthands(const double* in)
{
    std::copy(in, in + dss.rows, dss.rhs);
}

void dssEquation::addRighthands(const double* in)
{
    for (int i = 0; i < dss.rows; ++i)
        dss.rhs[i] += in[i];
}

void dssEquation::setRighthand(int i, double v)
{
    if (i >= 0 && i < dss.rows)
        dss.rhs[i] = v;
}

double dssEquation::getKii(int i) const
{
    return dss.getKii(i);
}

void dssEquation::setKii(int i, double v)
{
    dss.setKii(i, v);
}

void dssEquation::addSpring2d(int node, double k, double angleDegrees)
{
    dss.addSpring2d(node, k, angleDegrees);
}

void dssEquation::KX(const double* x, double* y) const
{
    dss.KX(x, y);
}

// Node 3, component 1 with dof 2 is equation 7. Zeroing the matrix or replacing the right-hand
// side afterwards wipes the prescription, so it has to be set again for each new assembly.
void dssEquation::setboundCondition(int node, int component, double value)
{
    dss.setBoundValue(dof * node + component, value);
}

void dssEquation::getEledisp(int n, const int* nodes, double* out) const
{
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < dof; ++k) {
            // Equations outside the system read as 0, so an element may list absent nodes and
            // still get a full vector.
            const int g = dof * nodes[i] + k;
            out[dof * i + k] = (g >= 0 && g < dss.rows) ? dss.solution[g] : 0.0;
        }
}

// Asks the handle directly, so that a mere query neither creates a solver nor needs a non-const
// object.
int dssEquation::analysisCount() const
{
    return handle ? handle->analyses() : 0;
}

int dssEquation::lastFactorThreads() const
{
    return handle ? handle->lastThreads() : 1;
}

double dssEquation::factorFlops() const
{
    return handle ? handle->factorFlops() : 0.0;
}

int dssEquation::failed(int status) const
{
    // Nothing resets this on success: it stays the code of the latest failure, so test the return
    // value first.
    m_lastError = status;
    qDebug().noquote() << QStringLiteral("Solver returned error code %1").arg(status);
    return -1;
}

int dssEquation::dss_step1_create_define_reorder_factor()
{
    const int status = solver().factor(dss);
    return status == dssSolver::Ok ? 0 : failed(status);
}

int dssEquation::dss_step2_solv()
{
    const int status = solver().solve(dss);
    return status == dssSolver::Ok ? 0 : failed(status);
}

int dssEquation::dss_step3_delete()
{
    if (handle)
        handle->release();
    return 0;
}

int dssEquation::dss_step123()
{
    if (dss_step1_create_define_reorder_factor() != 0)
        return -1;
    // The result is held back so that the factor is released whether or not the solution
    // succeeded.
    const int rc = dss_step2_solv();
    dss_step3_delete();
    return rc;
}

void dssEquation::allowSimplicialFactor(bool on)
{
    solver().allowSimplicial(on);
}

// Bypasses failed(), so lastError() does not change here.
int dssEquation::solv_PARDISO()
{
    return solver().solveLdl(dss);
}

int dssEquation::PARDISO_test()
{
    // Real symmetric indefinite 8 x 8, upper triangle in one-based rows.
    static const int ia[9] = {1, 5, 8, 10, 12, 15, 17, 18, 19};
    static const int ja[18] = {1, 3, 6, 7, 2, 3, 5, 3, 8, 4, 7, 5, 6, 7, 6, 8, 7, 8};
    // The diagonal holds -4 in the second row beside 7 in the first, which makes the matrix
    // indefinite and unfit for LL'.
    static const double a[18] = {7.0, 1.0, 2.0, 7.0, -4.0, 8.0, 2.0, 1.0, 5.0,
                                 7.0, 9.0, 5.0, 1.0, 5.0, -1.0, 5.0, 11.0, 5.0};
    const int n = 8;

    dssEquation eq(1);
    dssStruct& s = eq.dss;
    s.rows = n;
    s.nnz = 18;
    // Allocated with new[] because free() releases these arrays with delete[].
    s.rowIndex = new int[n + 1];
    s.columns = new int[18];
    s.values = new double[18];
    s.rhs = new double[n];
    s.solution = new double[n];
    std::copy(ia, ia + n + 1, s.rowIndex);
    std::copy(ja, ja + 18, s.columns);
    std::copy(a, a + 18, s.values);
    std::fill(s.rhs, s.rhs + n, 1.0);
    // A failed solution phase leaves this array unwritten, yet the residual below still reads it.
    s.zero_X();

    dssSolver& solver = eq.solver();
    const int phase = solver.solveLdl(s);
    int rc = phase;
    if (phase == 1) {
        std::printf("\nERROR during symbolic factorization: %d", phase);
    } else {
        std::printf("\nReordering completed ... ");
        // Both figures are recorded by the analysis, so they can be printed even when the
        // numerical phase failed.
        std::printf("\nNumber of nonzeros in factors = %d", int(solver.ldlFactorEntries()));
        std::printf("\nNumber of factorization MFLOPS = %d", int(solver.ldlFactorFlops() / 1e6));
        if (phase == 2) {
            std::printf("\nERROR during numerical factorization: %d", phase);
        } else {
            std::printf("\nFactorization completed ... ");
            // The solution must satisfy the system, not just be finite.
            double r[n];
            s.getBoundRForce(r);
            double worst = 0.0;
            for (double v : r)
                worst = std::max(worst, std::fabs(v));
            // Only a solve that reported success is downgraded to 3 by its residual.
            if (phase == 0 && worst > 1e-10)
                rc = 3;
            if (rc == 3) {
                std::printf("\nERROR during solution: %d", rc);
            } else {
                std::printf("\nSolve completed ... ");
                std::printf("\nThe solution of the system is: ");
                for (int i = 0; i < n; ++i) {
                    std::printf("\n x [%d] = % f", i, s.solution[i]);
                    qDebug().noquote() << QString::asprintf(" x [%d] = % f", i, s.solution[i]);
                }
                std::printf("\n");
            }
        }
    }
    std::fflush(stdout);
    s.free();
    return rc;
}
