#include "sparsethreads.h"

#include "gvcomputethreads.h"

#include <cblas.h>
#include <omp.h>

#include <mutex>

namespace {

// Held while a factorisation runs wide.
std::mutex& wideLock()
{
    static std::mutex m;
    return m;
}

} // namespace

// OpenBLAS starts one thread per core; the supernodal factorisation calls
// it on many small dense blocks, where its threads mostly wait for each
// other, and together with CHOLMOD's own OpenMP threads they swamp a shared
// machine. Measured with bench_sparse on 8 busy cores, CHOLMOD factor of a
// plane-strain system: 1e4 unknowns 555 ms with the default counts, 25 ms
// with one BLAS thread, 20 ms with its OpenMP serial too. One thread is the
// process's default; only large factorisations take more, for their call.
void SparseThreads::useOneBlasThread()
{
    static std::once_flag once;
    std::call_once(once, [] { openblas_set_num_threads(1); });
}

int SparseThreads::threadsFor(double flops, int available)
{
    return flops >= wideFlops && available > 1 ? available : 1;
}

// CHOLMOD's supernodal factorisation opens OpenMP regions with a thread
// count of its own for its copy loops, whatever OMP_NUM_THREADS says. With
// dynamic adjustment on, a region gets at most the calling thread's count
// (and fewer on a loaded machine), so that count decides: one for a small
// system, where those threads mostly spin on each other's barriers (a
// factorisation of 1e4 unknowns took seconds instead of tens of
// milliseconds on busy cores).
SparseThreads::SparseThreads(double flops)
    : m_dynamic(omp_get_dynamic()), m_ompThreads(omp_get_max_threads())
{
    useOneBlasThread();
    // The settings file is read only where threads are in question.
    const int wanted = flops >= wideFlops ? threadsFor(flops, GvComputeThreads::available()) : 1;
    if (wanted > 1 && wideLock().try_lock()) {
        m_threads = wanted;
        m_blasThreads = openblas_get_num_threads();
        openblas_set_num_threads(wanted);
    }
    omp_set_dynamic(1);
    omp_set_num_threads(m_threads);
}

SparseThreads::~SparseThreads()
{
    omp_set_num_threads(m_ompThreads);
    omp_set_dynamic(m_dynamic);
    if (m_blasThreads > 0) {
        openblas_set_num_threads(m_blasThreads);
        wideLock().unlock();
    }
}
