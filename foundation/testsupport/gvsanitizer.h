#pragma once
// Whether this build runs under AddressSanitizer, and what tests that watch
// the heap use in its place. The sanitizer brings its own allocator: the C
// allocation functions cannot be replaced, glibc's heap statistics see none
// of the program's blocks, and its shadow memory takes terabytes of address
// space, so such tests ask the sanitizer instead.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define GV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GV_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef GV_ADDRESS_SANITIZER
#define GV_ADDRESS_SANITIZER 0
#endif

#if GV_ADDRESS_SANITIZER
// The sanitizer's allocator interface (not in every compiler's headers).
extern "C" {
std::size_t __sanitizer_get_current_allocated_bytes();
// Called after every allocation and before every release; at most a few
// pairs per program, never removed. Returns 0 when none could be added.
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
}
#else
#include <malloc.h>
#endif

namespace gvtest {

// Bytes of the program's heap blocks in use now.
inline std::size_t heapInUse()
{
#if GV_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;   // small blocks and mapped ones
#endif
}

} // namespace gvtest
