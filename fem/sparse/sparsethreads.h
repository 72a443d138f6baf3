#pragma once
// The thread counts of one sparse factorisation, chosen from the work its
// analysis predicts. Internal to the library.
//
// Small systems run as they always have: OpenBLAS at one thread (set once
// per process) and the library's OpenMP regions on the calling thread
// alone. A factorisation predicted to cost at least wideFlops runs its
// dense block updates, where threads pay, on the cores that
// GvComputeThreads::available() grants: OpenBLAS and OpenMP get that count
// for the call and have their own back after. OpenBLAS keeps one count for
// the whole process, so one factorisation at a time runs wide; a second
// that starts meanwhile runs on one thread.
class SparseThreads
{
public:
    // Measured with bench_sparse: below some 1e9 operations the dense
    // blocks are too small for the BLAS threads to do more than wait for
    // each other (plane strain at 1e4 unknowns is 4e7; at 1e5 unknowns
    // 1.3e9, where eight threads gain little; at 1e6, 3e10).
    static constexpr double wideFlops = 2e9;

    // 1 below wideFlops, else `available`.
    static int threadsFor(double flops, int available);

    // Takes the counts for one call: flops of the factorisation ahead,
    // 0 for a call that does no dense work worth threads (a solve).
    explicit SparseThreads(double flops);
    ~SparseThreads();
    SparseThreads(const SparseThreads&) = delete;
    SparseThreads& operator=(const SparseThreads&) = delete;

    // Threads the call runs on.
    int threads() const { return m_threads; }

    // Makes OpenBLAS use one thread, once per process.
    static void useOneBlasThread();

private:
    int m_dynamic;
    int m_ompThreads;
    int m_blasThreads = 0;   // the count to restore, when running wide
    int m_threads = 1;
};
