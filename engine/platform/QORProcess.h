#pragma once
#include <cstdint>

namespace QOR {
// Ends the process at once with the code (Linux shows its low 8 bits), after flushing the
// standard streams. No destructor runs, so threads that still run cannot race them.
[[noreturn]] void ExitProcess(int32_t code);
}  // namespace QOR
