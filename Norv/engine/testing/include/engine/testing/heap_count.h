#pragma once
// Counts the heap allocations of the whole process: a program that links this defines the C
// allocation functions itself, so that every request (operator new, the processor libraries',
// the kernel's and the engine's) passes a counter on its way to the C library's allocator. Link
// it only into a program of its own (the chain benchmark, the chain's allocation test).
//
// Under AddressSanitizer the sanitizer's allocator takes the C allocation functions' place, and
// nothing is counted.
#include <cstdint>

namespace engine::testing {

// True when heapAllocations counts (not under AddressSanitizer).
bool heapCounting();

// Allocation requests (malloc, calloc, realloc, the aligned forms) since the program started.
uint64_t heapAllocations();

}  // namespace engine::testing
