/*
 * Records the largest heap request made between start and stop. With glibc, the program's own
 * malloc, calloc and realloc report each size to note and then hand the work to the C library;
 * elsewhere they are not built and stop returns 0.
 */
#include "allocwatch.h"

#include <atomic>
#if __has_include(<features.h>)
#include <features.h>
#endif

namespace {
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

// Runs inside malloc, so it must not allocate.
void note(std::size_t n)
{
    if (!watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen: with n 300, if another thread has just stored 500, the loop
    // ends and 500 stays.
    while (n > seen && !largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
    }
}
} // namespace

#if defined(__GLIBC__)
extern "C" {
// Calling malloc from the replacements would recurse; these names reach glibc's allocator
// directly.
void* __libc_malloc(std::size_t) noexcept;
void* __libc_calloc(std::size_t, std::size_t) noexcept;
void* __libc_realloc(void*, std::size_t) noexcept;

// Exported from the program so that the shared libraries bind to them too.
__attribute__((visibility("default"))) void* malloc(std::size_t n) noexcept
{
    note(n);
    return __libc_malloc(n);
}

__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) noexcept
{
    note(count * size);
    return __libc_calloc(count, size);
}

__attribute__((visibility("default"))) void* realloc(void* p, std::size_t n) noexcept
{
    note(n);
    return __libc_realloc(p, n);
}
}
#endif

namespace allocwatch {

bool available()
{
#if defined(__GLIBC__)
    return true;
#else
    return false;
#endif
}

void start()
{
    // Cleared before watching begins, so no new request is wiped out.
    largest = 0;
    watching = true;
}

std::size_t stop()
{
    watching = false;
    return largest.load();
}

} // namespace allocwatch
