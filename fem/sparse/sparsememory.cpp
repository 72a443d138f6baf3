/*
 * Routes SuiteSparse's allocations through malloc, calloc and realloc wrappers that pass each new
 * block to advise, which marks its interior for huge pages; a static initialiser installs them at
 * load.
 */
#include "sparsememory.h"

#include <SuiteSparse_config.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace {

constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;

void* advisedMalloc(size_t bytes)
{
    void* p = std::malloc(bytes);
    SparseMemory::advise(p, bytes);
    return p;
}

void* advisedCalloc(size_t count, size_t size)
{
    void* p = std::calloc(count, size);
    if (p)   // calloc refused an overflowing count * size
        SparseMemory::advise(p, count * size);
    return p;
}

void* advisedRealloc(void* old, size_t bytes)
{
    void* p = std::realloc(old, bytes);
    // On failure p is null, which advise ignores, and the old block remains the caller's.
    SparseMemory::advise(p, bytes);
    return p;
}

// At load, before any thread of the program calls the libraries.
[[maybe_unused]] const bool installed = (SparseMemory::useHugePages(), true);

} // namespace

size_t SparseMemory::advise(void* p, size_t bytes)
{
    if (!p || bytes < minBytes)
        return 0;
    // Start rounds up and end rounds down, keeping neighbouring memory out: 4 MB at address 5 MB
    // gives 6 to 8 MB, so 2 MB is advised.
    const std::uintptr_t first = (std::uintptr_t(p) + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (std::uintptr_t(p) + bytes) & ~(hugePage - 1);
    // A refused madvise costs only the advice; the block stays usable.
    if (end <= first || madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE) != 0)
        return 0;
    return end - first;
}

// The blocks stay glibc's: the libraries free them with free.
void SparseMemory::useHugePages()
{
    static std::once_flag once;
    std::call_once(once, [] {
        SuiteSparse_config.malloc_func = advisedMalloc;
        SuiteSparse_config.calloc_func = advisedCalloc;
        SuiteSparse_config.realloc_func = advisedRealloc;
        SuiteSparse_config.free_func = std::free;
    });
}
