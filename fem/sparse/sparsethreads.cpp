#include "sparsethreads.h"

#include <cblas.h>
#include <omp.h>

#include <algorithm>
#include <mutex>

// OpenBLAS starts one thread per core; the supernodal factorisation calls
// it on many small dense blocks, where its threads mostly wait for each
// other. Measured on a quiet 8-core machine, CHOLMOD's factor of a
// 1e6-unknown Laplacian: 2.5 s on one BLAS thread, 3.3 s on four, 25.5 s
// on eight. One thread for the whole process.
void SparseThreads::useOneBlasThread()
{
    static std::once_flag once;
    std::call_once(once, [] { openblas_set_num_threads(1); });
}

// CHOLMOD opens OpenMP regions with a thread count of its own for its copy
// loops, whatever OMP_NUM_THREADS says. With dynamic adjustment on, a
// region gets at most the calling thread's count, and fewer on a loaded
// machine: one for the call.
SparseThreads::SparseThreads() : m_dynamic(omp_get_dynamic()), m_ompThreads(omp_get_max_threads())
{
    useOneBlasThread();
    omp_set_dynamic(1);
    omp_set_num_threads(1);
}

SparseThreads::~SparseThreads()
{
    omp_set_num_threads(m_ompThreads);
    omp_set_dynamic(m_dynamic);
}

void ThreadChoice::Times::add(double s)
{
    seconds[count % kept] = s;
    ++count;
}

double ThreadChoice::Times::least() const
{
    double best = seconds[0];
    for (int k = 1; k < std::min(count, kept); ++k)
        best = std::min(best, seconds[k]);
    return best;
}

int ThreadChoice::next(double flops, int granted)
{
    if (flops < wideFlops || granted < 2)
        return 1;
    if (granted != m_wide) {   // the cap changed: its times are not known
        m_wide = granted;
        m_wideTimes = Times();
    }
    ++m_calls;
    if (m_one.count < trials || m_wideTimes.count < trials)
        return m_one.count <= m_wideTimes.count ? 1 : m_wide;
    const bool wideWins = m_wideTimes.least() < (1.0 - margin) * m_one.least();
    const bool retry = m_calls % retryEvery == 0;
    return wideWins != retry ? m_wide : 1;
}

void ThreadChoice::record(int threads, double seconds)
{
    if (threads == 1)
        m_one.add(seconds);
    else if (threads == m_wide)
        m_wideTimes.add(seconds);
}

void ThreadChoice::reset()
{
    *this = ThreadChoice();
}
