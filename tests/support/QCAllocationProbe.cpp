/*
 * Replaces the global operator new and delete with versions on malloc and free that report each
 * request to the probe active on the calling thread. Probes form a stack through previous_, so
 * they must end in reverse order on the thread that made them.
 */
#include "tests/support/QCAllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {
thread_local QCAllocationProbe* tProbe = nullptr;

// Records a request once, before trying it, so failed ones count too. A size of 0 asks malloc for
// 1 byte, since malloc(0) may return null. The new-handler is called until memory is found or it
// throws.
void* Allocate(std::size_t size) {
    if (tProbe) tProbe->Record(size);
    while (true) {
        if (void* memory = std::malloc(size ? size : 1)) return memory;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateNoThrow(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
}  // namespace

// While an inner probe lives, the outer one receives nothing.
QCAllocationProbe::QCAllocationProbe() : previous_(tProbe) { tProbe = this; }

QCAllocationProbe::~QCAllocationProbe() { tProbe = previous_; }

void QCAllocationProbe::Record(size_t size) {
    ++count_;
    if (size > largest_) largest_ = size;
}

// Every plain form is replaced, so that memory from these always goes back through free().
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
