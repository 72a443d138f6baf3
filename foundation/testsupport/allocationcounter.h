#pragma once
// Counts heap allocations of the program (malloc, calloc, realloc: Qt's
// containers and operator new all come through them), to show that warm
// paths allocate nothing.
namespace allocationCounter {
long long count();
} // namespace allocationCounter
