#include "dsssolver.h"

#include "dssstruct.h"
#include "gvcomputethreads.h"
#include "sparsememory.h"
#include "treefactor.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <new>

namespace {

bool allFinite(const double* x, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i]))
            return false;
    return true;
}

} // namespace

dssSolver::dssSolver()
{
    SparseMemory::useHugePages();
    cholmod_start(&m_common);
    m_common.print = 0;   // failures reach the caller as codes
    m_common.supernodal = CHOLMOD_SUPERNODAL;
    // AMD alone. On plane meshes the library's further try of METIS barely
    // cuts the fill (1.05e8 against 1.06e8 entries for 1e6 plane-strain
    // unknowns) but triples the analysis (8 s against 2.7 s).
    m_common.nmethods = 1;
    m_common.method[0].ordering = CHOLMOD_AMD;
}

dssSolver::~dssSolver()
{
    freeFactors();
    cholmod_free_dense(&m_x, &m_common);
    cholmod_free_dense(&m_y, &m_common);
    cholmod_free_dense(&m_e, &m_common);
    cholmod_finish(&m_common);
    delete[] m_p;
    delete[] m_i;
}

void dssSolver::freeFactors()
{
    dropLlt();
    cholmod_free_factor(&m_ldl, &m_common);
}

void dssSolver::dropLlt()
{
    m_tree.reset();
    m_choice.reset();
    cholmod_free_factor(&m_llt, &m_common);
    m_lltValid = false;
}

// Keeps a zero-based copy of the pattern; true when it differs from the
// one the cached analyses were made for (which are then dropped).
bool dssSolver::takePattern(const dssStruct& s)
{
    bool changed = false;
    if (s.rows != m_n || s.nnz != m_nnz) {
        delete[] m_p;
        delete[] m_i;
        m_n = s.rows;
        m_nnz = s.nnz;
        m_p = new int[size_t(m_n) + 1];
        m_i = new int[size_t(m_nnz)];
        changed = true;
    }
    for (int k = 0; k <= m_n; ++k) {
        const int v = s.rowIndex[k] - 1;
        if (m_p[k] != v || changed) {
            m_p[k] = v;
            changed = true;
        }
    }
    for (int k = 0; k < m_nnz; ++k) {
        const int v = s.columns[k] - 1;
        if (m_i[k] != v || changed) {
            m_i[k] = v;
            changed = true;
        }
    }
    if (changed)
        freeFactors();
    return changed;
}

cholmod_sparse dssSolver::matrixOf(const dssStruct& s)
{
    cholmod_sparse A;
    std::memset(&A, 0, sizeof A);
    A.nrow = A.ncol = size_t(m_n);
    A.nzmax = size_t(m_nnz);
    A.p = m_p;
    A.i = m_i;
    A.x = s.values;
    A.stype = -1;   // the lower triangle by columns
    A.itype = CHOLMOD_INT;
    A.xtype = CHOLMOD_REAL;
    A.dtype = CHOLMOD_DOUBLE;
    A.sorted = 1;
    A.packed = 1;
    return A;
}

static bool validMatrix(const dssStruct& s)
{
    return s.rows > 0 && s.nnz > 0 && s.rowIndex && s.columns && s.values && s.rhs
           && s.solution && s.rowIndex[0] == 1 && s.rowIndex[s.rows] == s.nnz + 1;
}

int dssSolver::factor(const dssStruct& s)
{
    if (!validMatrix(s))
        return NoMatrix;
    takePattern(s);
    cholmod_sparse A = matrixOf(s);
    const SparseThreads serial;
    if (!m_llt) {
        m_common.supernodal = m_simplicialAllowed ? CHOLMOD_AUTO : CHOLMOD_SUPERNODAL;
        m_llt = cholmod_analyze(&A, &m_common);
        m_common.supernodal = CHOLMOD_SUPERNODAL;
        if (!m_llt)
            return m_common.status < 0 ? m_common.status : int(NoMatrix);
        ++m_analyses;
        m_lltFlops = m_common.fl;
    }
    m_lltValid = false;
    const int status = numeric(A);
    if (status != Ok) {
        // A half-made factor is no base for the next call: start afresh.
        dropLlt();
        return status;
    }
    m_lltValid = true;
    return Ok;
}

// The values of the analysed factor: by the tree on its supernodes (its
// values allocated and touched once, outside the timed call, so that the
// first time is not the page faults'), else by CHOLMOD.
int dssSolver::numeric(cholmod_sparse& A)
{
    m_lastThreads = 1;
    try {
        if (m_llt->is_super && !m_tree)
            m_tree = std::make_unique<TreeFactor>(*m_llt, m_p, m_i, m_n);
    } catch (const std::bad_alloc&) {
        return CHOLMOD_OUT_OF_MEMORY;
    }
    if (!m_tree || !m_tree->usable()) {
        m_common.final_ll = true;   // a simplicial factor as LL' too, refused at a non-positive pivot
        cholmod_factorize(&A, m_llt, &m_common);
        const int status = m_common.status;
        if (status >= 0 && m_llt->minor < m_llt->n)
            return NotPositiveDefinite;
        return status;
    }
    if (m_llt->xtype == CHOLMOD_PATTERN) {
        if (!cholmod_change_factor(CHOLMOD_REAL, true, true, true, true, m_llt, &m_common))
            return m_common.status < 0 ? m_common.status : int(NoMatrix);
        std::memset(m_llt->x, 0, sizeof(double) * m_llt->xsize);
    }
    // The settings file is read only where threads are in question.
    const int granted = m_lltFlops >= ThreadChoice::wideFlops ? GvComputeThreads::available() : 1;
    m_lastThreads = m_choice.next(m_lltFlops, granted);
    const auto start = std::chrono::steady_clock::now();
    int minor = 0;
    try {
        minor = m_tree->factor(*m_llt, static_cast<const double*>(A.x), m_lastThreads);
    } catch (const std::bad_alloc&) {
        return CHOLMOD_OUT_OF_MEMORY;
    }
    m_choice.record(m_lastThreads, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return minor < m_n ? int(NotPositiveDefinite) : int(Ok);
}

void dssSolver::allowSimplicial(bool on)
{
    if (on == m_simplicialAllowed)
        return;
    m_simplicialAllowed = on;
    dropLlt();   // the next factor() analyses afresh
}

bool dssSolver::hasFactor() const
{
    return m_llt && m_lltValid;
}

int dssSolver::solveWith(cholmod_factor* L, dssStruct& s)
{
    cholmod_dense B;
    std::memset(&B, 0, sizeof B);
    B.nrow = B.d = B.nzmax = size_t(s.rows);
    B.ncol = 1;
    B.x = s.rhs;
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    if (!cholmod_solve2(CHOLMOD_A, L, &B, nullptr, &m_x, nullptr, &m_y, &m_e, &m_common))
        return m_common.status < 0 ? m_common.status : int(NoFactor);
    const double* x = static_cast<const double*>(m_x->x);
    if (!allFinite(x, s.rows))
        return NotFinite;
    std::memcpy(s.solution, x, sizeof(double) * size_t(s.rows));
    return Ok;
}

int dssSolver::solve(dssStruct& s)
{
    if (!hasFactor() || !validMatrix(s) || s.rows != m_n)
        return NoFactor;
    const SparseThreads serial;
    return solveWith(m_llt, s);
}

// The factor stays allocated: the next factorisation on the same pattern
// writes into it instead of allocating and touching it afresh, which saves
// about a third of its time. It goes with the pattern or the solver.
void dssSolver::release()
{
    m_lltValid = false;
}

int dssSolver::solveLdl(dssStruct& s)
{
    enum Phase { Analysis = 1, Factorisation = 2, Solution = 3 };
    if (!validMatrix(s))
        return Analysis;
    const SparseThreads serial;
    takePattern(s);
    cholmod_sparse A = matrixOf(s);
    if (!m_ldl) {
        m_common.supernodal = CHOLMOD_SIMPLICIAL;
        m_ldl = cholmod_analyze(&A, &m_common);
        m_common.supernodal = CHOLMOD_SUPERNODAL;
        if (!m_ldl)
            return Analysis;
        m_ldlEntries = m_common.lnz;
        m_ldlFlops = m_common.fl;
    }
    m_common.final_ll = false;
    cholmod_factorize(&A, m_ldl, &m_common);
    if (m_common.status != CHOLMOD_OK || m_ldl->minor < m_ldl->n) {
        cholmod_free_factor(&m_ldl, &m_common);
        return Factorisation;
    }
    return solveWith(m_ldl, s) == Ok ? 0 : int(Solution);
}
