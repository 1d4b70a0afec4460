#include "engine/platform/QCFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/QORLog.h"

QCFileLock::QCFileLock(std::string lockPath) : path(std::move(lockPath)) {
    // Read-only is enough to lock, also a file this user may not write. Not inherited by
    // programs the process starts (the companion files' opener): a lock that outlived the
    // process would block the next start.
    descriptor = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        QOR::LogWarning(path, std::string("cannot be opened to be locked: ") + std::strerror(errno));
        return;
    }
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state = State::kHeld;
    } else if (errno == EWOULDBLOCK) {
        state = State::kTaken;
    } else {
        QOR::LogWarning(path, std::string("cannot be locked: ") + std::strerror(errno));
    }
}

QCFileLock::~QCFileLock() {
    if (descriptor >= 0) ::close(descriptor);
}
