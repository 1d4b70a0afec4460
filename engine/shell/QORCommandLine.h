#pragma once
#include <cstdint>

namespace QOR {
// Builds gCommandLine from the program's arguments (argument 0 included).
void ParseCommandLine(int argc, const char* const* argv);
// The body of main(): command line, then the onMain hook's result (-108 when none).
int32_t RunMain(int argc, const char* const* argv);
}  // namespace QOR
