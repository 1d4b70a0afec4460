/*
 * Saves by writing a complete temporary file, flushing it and renaming it over the target, so the
 * target name refers to either the old content or the new. Errors before the rename remove the
 * temporary file and are logged with the system's reason. A second routine renames an unreadable
 * file to a free name, so it is kept and not overwritten.
 */
#include "engine/platform/QORSaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/QORLog.h"
#include "engine/platform/QORFileSystem.h"

namespace QOR {
namespace {
// Reads errno, so it must be called before another system call can change it.
std::string Reason() { return std::strerror(errno); }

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
    const size_t slash = path.rfind('/');
    // "save/a.dat" gives "save", "/a.dat" gives "/" and "a.dat" gives ".".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place, so a folder that cannot be flushed does not fail the save.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    // Same folder means same file system, which rename needs to replace the target in one step.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError(path, "cannot be saved: " + temporary + ": " + Reason());
        return false;
    }
    // The data must be on the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept now because close may overwrite errno.
    const std::string writeReason = written ? std::string() : Reason();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        LogError(path, "cannot be saved: " + temporary + ": " + (written ? Reason() : writeReason));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        LogError(path, "cannot be saved: renaming " + temporary + ": " + Reason());
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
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
