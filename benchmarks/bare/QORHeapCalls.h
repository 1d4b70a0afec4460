#pragma once
#include <cstdint>

// Every call of the C heap (malloc, calloc, realloc and the aligned forms) made in this process on
// any thread, the drivers' own included. A program that asks for the count links the counting
// heap; others keep the C library's.
namespace QOR::Bench {
uint64_t HeapCalls();
}  // namespace QOR::Bench
