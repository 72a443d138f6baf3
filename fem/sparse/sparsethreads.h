#pragma once
// The threads of the sparse solvers. Internal to the library.
//
// SparseThreads holds a call into the libraries to the calling thread:
// OpenBLAS at one thread (set once per process) and the libraries' OpenMP
// regions on the calling thread alone. Threads in the BLAS made large
// plane-mesh factorisations several times slower, never faster: the many
// small dense blocks of a supernodal factorisation leave its threads
// waiting on each other.
//
// ThreadChoice picks the threads of the tree-parallel factorisation
// (treefactor.h) of one pattern by measurement: one thread first, then the
// threads granted, then whichever was faster; the other is timed again now
// and then, so that a change in the machine's load is followed.
class SparseThreads
{
public:
    SparseThreads();
    ~SparseThreads();
    SparseThreads(const SparseThreads&) = delete;
    SparseThreads& operator=(const SparseThreads&) = delete;

    // Makes OpenBLAS use one thread, once per process.
    static void useOneBlasThread();

private:
    int m_dynamic;
    int m_ompThreads;
};

class ThreadChoice
{
public:
    // Operations of the LL' factor, as CHOLMOD's analysis counts them, from
    // which threads are tried: plane meshes of about 1e5 unknowns (Laplacian
    // 7.2e8, plane strain 1.9e9). Below, starting the threads costs more
    // than they could save.
    static constexpr double wideFlops = 5e8;
    // Every this many factorisations the choice that lost is timed again.
    static constexpr int retryEvery = 32;

    // Threads for the next factorisation of `flops` operations, `granted`
    // the threads the caps allow.
    int next(double flops, int granted);
    // The time the factorisation just made on `threads` took.
    void record(int threads, double seconds);
    // Forgets the times (a new pattern).
    void reset();

private:
    int m_wide = 0;              // the threads the wide times were taken with
    double m_oneTime = -1.0;     // last time on one thread, -1 before any
    double m_wideTime = -1.0;    // last time on m_wide threads
    int m_calls = 0;
};
