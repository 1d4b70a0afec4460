#include "engine/platform/QORProcess.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace QOR {
void ExitProcess(int32_t code) {
    std::fflush(nullptr);
    _exit(code);
}

bool OpenWithDesktop(const std::string& path) {
    char program[] = "xdg-open";
    std::string argument = path;
    char* arguments[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) return false;
    // Collected if it is already done; otherwise the process ends soon after and leaves it to init.
    waitpid(child, nullptr, WNOHANG);
    return true;
}

void KeepLargeBlocksApart() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

void ReturnFreedMemory() { malloc_trim(0); }
}  // namespace QOR
