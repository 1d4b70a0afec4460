#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The POSIX file and folder calls the engine needs. Paths are UTF-8 with "/" separators.
namespace QOR {
// The process's current directory, at most 1024 bytes; empty when it cannot be read.
std::string GetCurrentFolder();
bool SetCurrentFolder(const std::string& path);

// Symbolic links are followed.
bool PathExists(const std::string& path);
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
// The length in bytes of a file; -1 when it cannot be read.
int64_t FileLength(const std::string& path);

// Creates one folder (its parent must exist); true when it exists as a folder afterwards.
bool MakeFolder(const std::string& path);

// Appends the names of the regular files (or, with folders set, the sub-folders) directly in the
// folder, "." and ".." skipped, sorted by byte order so that numbered content keeps its order on
// every file system. False when the folder cannot be read.
bool ListFolder(const std::string& folder, bool folders, std::vector<std::string>& names);

// The user's application-data folder without a trailing "/": $XDG_DATA_HOME when it is an
// absolute path, else $HOME/.local/share.
std::string GetUserDataFolder();
}  // namespace QOR
