#pragma once
// Large blocks of the sparse libraries on huge pages. Internal to the
// library.
//
// A process pays for every page of memory when it first touches it: a
// fresh process factorising a plane mesh of 2.4e4 unknowns took some 3,500
// page faults in its first factorisation (the factor's 1.2e6 values, the
// analysis's work space), 60-180 ms on a shared machine against 10 ms for
// the numeric factor itself; the same process's later factorisations reuse
// what it has touched. Blocks of 4 MB and more that CHOLMOD, AMD and
// UMFPACK allocate are advised to the kernel as huge pages (2 MB), which
// take one fault where 4 kB pages take 512.
class SparseMemory
{
public:
    // Has the sparse libraries allocate through the advising functions;
    // once per process (also done when the library is loaded).
    static void useHugePages();

    // Advises the whole 2 MB pages inside [p, p + bytes) as huge pages,
    // for blocks of at least minBytes; returns the bytes advised.
    static size_t advise(void* p, size_t bytes);
    static constexpr size_t minBytes = size_t(4) << 20;
};
