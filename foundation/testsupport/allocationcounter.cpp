// Counts the program's heap requests: through the sanitizer's allocation
// hook under AddressSanitizer (which owns malloc and fails to start when the
// program replaces it), else by interposing counting forms of the C
// allocation functions over glibc's own.
#include "allocationcounter.h"
#include "gvsanitizer.h"

#include <atomic>

namespace {
std::atomic<long long> allocations{0};
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

void note(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (!watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = largest.load(std::memory_order_relaxed);
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}
} // namespace

#if GV_ADDRESS_SANITIZER

namespace {
void onMalloc(const volatile void*, std::size_t size)
{
    note(size);
}
void onFree(const volatile void*) {}
const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
} // namespace

bool allocationCounter::available()
{
    return hooked;
}

#else

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);

// Exported from the program so that the shared libraries bind to them too.
__attribute__((visibility("default"))) void* malloc(std::size_t size)
{
    note(size);
    return __libc_malloc(size);
}
__attribute__((visibility("default"))) void* calloc(std::size_t n, std::size_t size)
{
    note(n * size);
    return __libc_calloc(n, size);
}
__attribute__((visibility("default"))) void* realloc(void* p, std::size_t size)
{
    note(size);
    return __libc_realloc(p, size);
}
__attribute__((visibility("default"))) void free(void* p)
{
    __libc_free(p);
}
}

bool allocationCounter::available()
{
    return true;
}

#endif

long long allocationCounter::count()
{
    return allocations.load(std::memory_order_relaxed);
}

void allocationCounter::watchLargest()
{
    largest = 0;
    watching = true;
}

std::size_t allocationCounter::largestWatched()
{
    watching = false;
    return largest.load();
}
