#pragma once
#include <cstdint>
#include <string>

namespace QOR {
// Ends the process at once with the code (Linux shows its low 8 bits), after flushing the
// standard streams. No destructor runs, so threads that still run cannot race them.
[[noreturn]] void ExitProcess(int32_t code);
// Hands a file to the desktop's opener (xdg-open) as one argument, never through a shell, and
// does not wait for it; false when the opener could not be started.
bool OpenWithDesktop(const std::string& path);
// Blocks of a megabyte and more (pictures, mostly) get pages of their own, given back to the
// system as soon as they are freed; the C library would otherwise move that limit up to the
// largest block freed so far and keep such blocks in its heap.
void KeepLargeBlocksApart();
// Gives the pages of freed memory back to the system. The C library keeps them for the next
// allocation otherwise, and a heap freed in the middle never shrinks.
void ReturnFreedMemory();
}  // namespace QOR
