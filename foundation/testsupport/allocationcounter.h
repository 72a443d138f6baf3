#pragma once
// Watches the program's heap requests (malloc, calloc, realloc: Qt's
// containers and operator new all come through them): how many there were,
// to show that warm paths allocate nothing, and the largest one, to show
// that damaged input never asks for more than a cap. Under AddressSanitizer
// the sanitizer's allocator reports them in place of the C functions.
#include <cstddef>

namespace allocationCounter {
// False where requests cannot be watched: tests that rely on it skip then,
// saying so.
bool available();
long long count();
// Starts noting the largest single request.
void watchLargest();
// Stops noting; the largest request in bytes since watchLargest().
std::size_t largestWatched();
} // namespace allocationCounter
