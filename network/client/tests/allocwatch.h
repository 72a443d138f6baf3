#pragma once
// Largest single heap request made while watching. The test program routes
// malloc, calloc and realloc through a counter (glibc only), so requests
// made inside Qt count as well.
#include <cstddef>

namespace allocwatch {

bool available();
void start();
// Stops watching; the largest request in bytes since start.
std::size_t stop();

} // namespace allocwatch
