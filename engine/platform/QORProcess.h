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
}  // namespace QOR
