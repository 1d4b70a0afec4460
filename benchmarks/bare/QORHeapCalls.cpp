/*
 * Replaces the C library's allocation functions with versions that forward to its internal entry
 * points and add one to a shared atomic count. The blocks still come from the library's heap, so
 * its own free releases them. The count is not reset: subtract two readings to measure a stretch.
 */
#include "benchmarks/bare/QORHeapCalls.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C library's own entry points, which its malloc and friends are built on.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {
std::atomic<uint64_t> gCalls{0};

// A failed allocation counts too, its null passed through unchanged.
void* Counted(void* memory) {
    gCalls.fetch_add(1, std::memory_order_relaxed);
    return memory;
}
}  // namespace

namespace QOR::Bench {
uint64_t HeapCalls() { return gCalls.load(std::memory_order_relaxed); }
}  // namespace QOR::Bench

extern "C" {
void* malloc(size_t size) { return Counted(__libc_malloc(size)); }
void* calloc(size_t count, size_t size) { return Counted(__libc_calloc(count, size)); }
void* realloc(void* memory, size_t size) { return Counted(__libc_realloc(memory, size)); }
void* memalign(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
int posix_memalign(void** memory, size_t alignment, size_t size) {
    // An alignment of 24 is a multiple of 8 but is refused, since 24 & 23 is 16. Refused calls are
    // not counted.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* taken = Counted(__libc_memalign(alignment, size));
    if (!taken && size != 0) return ENOMEM;
    *memory = taken;
    return 0;
}
}
