#pragma once
#include <string_view>

namespace QOR {
// Reports that a required file could not be loaded (missing or broken) and ends the process at
// once with the code -1. The box has no parent window, so the loading worker may call it too.
[[noreturn]] void FatalLoadError(std::string_view name);
}  // namespace QOR
