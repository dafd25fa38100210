#pragma once
// Counts the heap allocations of the whole process: the benchmark program defines the C
// allocation functions itself, so that every request (operator new, the processor libraries',
// the kernel's and the engine's) passes a counter on its way to the C library's allocator.
#include <cstdint>

namespace norvbench {

// Allocation requests (malloc, calloc, realloc, the aligned forms) since the program started.
uint64_t heapAllocations();

}  // namespace norvbench
