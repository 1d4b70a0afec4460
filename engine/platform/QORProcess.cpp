#include "engine/platform/QORProcess.h"

#include <unistd.h>

#include <cstdio>

namespace QOR {
void ExitProcess(int32_t code) {
    std::fflush(nullptr);
    _exit(code);
}
}  // namespace QOR
