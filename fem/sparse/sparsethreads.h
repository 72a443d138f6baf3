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
    // Operations of the LL' factor as CHOLMOD's analysis counts them, on
    // structured plane meshes: Laplacian 1e4 unknowns 2.0e7, 1e5 7.2e8,
    // 3e5 3.8e9; plane strain 1e4 5.7e7, 1e5 1.9e9, 3e5 1.1e10. At plane
    // strain of 1e5 unknowns eight BLAS threads gained nothing over one
    // (0.58 s against 0.54 s): below that the dense blocks are too small
    // for the threads to do more than wait for each other.
    static constexpr double wideFlops = 3e9;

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
