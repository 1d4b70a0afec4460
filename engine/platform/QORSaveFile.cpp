#include "engine/platform/QORSaveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/QORLog.h"
#include "engine/platform/QORFileSystem.h"

namespace QOR {
namespace {
constexpr const char* kTemporaryMark = ".tmp";
constexpr int kTemporaryNames = 100;

// Reads errno, so it must be called before another system call can change it.
std::string Reason() { return std::strerror(errno); }

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name still leads to the open file: nobody removed or replaced it meanwhile.
bool StillNamed(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// A temporary file of this writer's own beside the path, so that no two writers ever share one.
// It stays locked while it is written: a clean-up of stale temporaries takes only unlocked ones.
int CreateTemporary(const std::string& path, std::string& temporary) {
    const std::string stem = path + kTemporaryMark + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
        temporary = stem + std::to_string(attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Left by a killed writer whose process number this one has now, or by another thread.
            if (errno == EEXIST) continue;
            return -1;
        }
        // Where the file system has no locks the file is written all the same.
        if (::flock(fd, LOCK_EX) != 0 || StillNamed(fd, temporary)) return fd;
        // A clean-up took the name between its making and its lock.
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// One write may take only part of the bytes, so the view shrinks by what was accepted until it is
// empty. A result of 0 counts as failure, which keeps the loop from running forever.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A signal interrupted the call before anything was written; try again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The rename itself reaches the disk only when the folder is flushed too.
void SyncFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        LogError(path, "cannot be saved: " + temporary + ": " + Reason());
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written) {
        LogError(path, "cannot be saved: " + temporary + ": " + Reason());
        ::unlink(temporary.c_str());
        ::close(fd);
        return false;
    }
    // Renamed while still locked and open: until then the temporary is this writer's alone.
    const bool renamed = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!renamed) {
        LogError(path, "cannot be saved: renaming " + temporary + ": " + Reason());
        ::unlink(temporary.c_str());
    }
    ::close(fd);
    if (renamed) SyncFolderOf(path);
    return renamed;
}

int RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = NameOf(path) + kTemporaryMark;
    std::vector<std::string> names;
    ListFolder(folder, false, names);
    int removed = 0;
    for (const std::string& name : names) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string stale = folder + "/" + name;
        const int fd = ::open(stale.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // A writer that is alive holds its lock: only files nobody holds are left over.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, stale) && ::unlink(stale.c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

std::string MoveFileAside(const std::string& path) {
    std::string target = path + ".broken";
    // Rename would silently replace an existing file, so a free name is sought: with ".broken" and
    // ".broken-2" taken, the result is ".broken-3".
    for (int n = 2; PathExists(target); ++n) target = path + ".broken-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        LogError(path, "cannot be moved aside to " + target + ": " + Reason());
        return {};
    }
    return target;
}
}  // namespace QOR
