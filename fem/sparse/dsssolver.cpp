#include "dsssolver.h"

#include "dssstruct.h"

#include <cblas.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <mutex>

namespace {

bool allFinite(const double* x, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i]))
            return false;
    return true;
}

// CHOLMOD's supernodal factorisation opens OpenMP regions with a thread
// count of its own for its small copy loops, whatever OMP_NUM_THREADS says. Where the cores are busy those threads mostly spin on each other's
// barriers: a factorisation of 1e4 unknowns took seconds instead of tens of
// milliseconds. The solver runs them on the calling thread alone, for the
// duration of the call, and restores that thread's settings after.
class SerialOpenMp
{
public:
    SerialOpenMp() : m_dynamic(omp_get_dynamic()), m_threads(omp_get_max_threads())
    {
        omp_set_dynamic(1);   // a region gets at most the calling thread's count
        omp_set_num_threads(1);
    }
    ~SerialOpenMp()
    {
        omp_set_num_threads(m_threads);
        omp_set_dynamic(m_dynamic);
    }
    SerialOpenMp(const SerialOpenMp&) = delete;
    SerialOpenMp& operator=(const SerialOpenMp&) = delete;

private:
    int m_dynamic;
    int m_threads;
};

} // namespace

// OpenBLAS starts one thread per core; the supernodal factorisation calls
// it on many small dense blocks, where its threads mostly wait for each
// other, and together with CHOLMOD's own OpenMP threads they swamp a shared
// machine. Measured with bench_sparse on 8 busy cores, CHOLMOD factor of a
// plane-strain system: 1e4 unknowns 555 ms with the default counts, 25 ms
// with one BLAS thread, 20 ms with its OpenMP serial too; 1e5 unknowns under
// heavier load 120 s, 40 s and 0.86 s. With the OpenMP regions serial, eight
// BLAS threads gain nothing over one at 1e5 unknowns (0.58 s against
// 0.54 s). One thread it is.
void dssSolver::useOneBlasThread()
{
    static std::once_flag once;
    std::call_once(once, [] { openblas_set_num_threads(1); });
}

dssSolver::dssSolver()
{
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
    cholmod_free_factor(&m_llt, &m_common);
    cholmod_free_factor(&m_ldl, &m_common);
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
    useOneBlasThread();
    const SerialOpenMp serial;
    takePattern(s);
    cholmod_sparse A = matrixOf(s);
    if (!m_llt) {
        m_common.supernodal = m_simplicialAllowed ? CHOLMOD_AUTO : CHOLMOD_SUPERNODAL;
        m_llt = cholmod_analyze(&A, &m_common);
        m_common.supernodal = CHOLMOD_SUPERNODAL;
        if (!m_llt)
            return m_common.status < 0 ? m_common.status : int(NoMatrix);
        ++m_analyses;
    }
    m_lltValid = false;
    m_common.final_ll = true;   // a simplicial factor as LL' too, refused at a non-positive pivot
    cholmod_factorize(&A, m_llt, &m_common);
    int status = m_common.status;
    if (status >= 0 && m_llt->minor < m_llt->n)
        status = NotPositiveDefinite;
    if (status != CHOLMOD_OK) {
        // A half-made factor is no base for the next call: start afresh.
        cholmod_free_factor(&m_llt, &m_common);
        return status;
    }
    m_lltValid = true;
    return Ok;
}

void dssSolver::allowSimplicial(bool on)
{
    if (on == m_simplicialAllowed)
        return;
    m_simplicialAllowed = on;
    cholmod_free_factor(&m_llt, &m_common);   // the next factor() analyses afresh
    m_lltValid = false;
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
    const SerialOpenMp serial;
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
    useOneBlasThread();
    const SerialOpenMp serial;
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
