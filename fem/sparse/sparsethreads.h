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
// (treefactor.h) of one pattern by measurement: one thread and the threads
// granted are each timed `trials` times, alternately, one thread first; then
// the threads serve only where the least of their last timings beats the
// least of one thread's by `margin`. A busy machine slows a timing, never
// speeds it up: the least of several is the option's own time, and one slow
// timing of one thread no longer hands the factorisations to threads that
// keep losing. The option that lost is timed again now and then, so that a
// change in the machine's load is followed.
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
    // Timings of each option before the first choice.
    static constexpr int trials = 2;
    // Timings kept of each option; the least of them counts.
    static constexpr int kept = 3;
    // The threads must save this share of one thread's time.
    static constexpr double margin = 0.1;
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
    // The last `kept` timings of one option.
    struct Times {
        double seconds[kept] = {};
        int count = 0;
        void add(double s);
        double least() const;
    };

    int m_wide = 0;      // the threads the wide times were taken with
    Times m_one, m_wideTimes;
    int m_calls = 0;
};
