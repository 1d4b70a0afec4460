/*
 * Wraps POSIX calls so that failures come back as false, -1 or an empty string instead of
 * exceptions or errno. The path queries share one stat helper, while ListFolder reads a directory
 * and falls back to that helper when an entry's type is unclear. No state is kept here, but
 * relative paths depend on the process's current directory, which SetCurrentFolder changes.
 */
#include "engine/platform/QORFileSystem.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace QOR {
namespace {
bool StatPath(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }
}  // namespace

std::string GetCurrentFolder() {
    char buffer[1024];
    // The terminating zero needs room too, so the longest path that fits is 1023 bytes.
    if (!::getcwd(buffer, sizeof buffer)) return {};
    return buffer;
}

bool SetCurrentFolder(const std::string& path) { return ::chdir(path.c_str()) == 0; }

bool PathExists(const std::string& path) {
    struct stat info;
    return StatPath(path, info);
}

bool IsFile(const std::string& path) {
    struct stat info;
    return StatPath(path, info) && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return StatPath(path, info) && S_ISDIR(info.st_mode);
}

int64_t FileLength(const std::string& path) {
    struct stat info;
    if (!StatPath(path, info) || !S_ISREG(info.st_mode)) return -1;
    return int64_t(info.st_size);
}

bool MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    // EEXIST is also reported when a plain file has that name, hence the folder check. errno is
    // read first because stat may overwrite it.
    return errno == EEXIST && IsFolder(path);
}

bool ListFolder(const std::string& folder, bool folders, std::vector<std::string>& names) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    std::vector<std::string> found;
    std::string prefix = folder.empty() ? std::string() : folder + "/";
    while (const dirent* item = ::readdir(dir)) {
        std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        bool isFolder = item->d_type == DT_DIR;
        bool isFile = item->d_type == DT_REG;
        // Some file systems leave the type unknown, and a link must be judged by its target. A
        // broken link fails stat and is skipped.
        if (item->d_type == DT_UNKNOWN || item->d_type == DT_LNK) {
            struct stat info;
            if (!StatPath(prefix + name, info)) continue;
            isFolder = S_ISDIR(info.st_mode);
            isFile = S_ISREG(info.st_mode);
        }
        if (folders ? isFolder : isFile) found.push_back(std::move(name));
    }
    ::closedir(dir);
    // Only the new names are sorted; those already in the caller's list stay in front, untouched.
    std::sort(found.begin(), found.end());
    names.insert(names.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return true;
}

std::string GetUserDataFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        std::string folder = dataHome;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    std::string home;
    if (const char* variable = std::getenv("HOME"); variable && variable[0] != '\0') {
        home = variable;
    } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    // The loop above leaves a lone "/", which would give "//.local/share"; cleared, it gives
    // "/.local/share".
    if (home == "/") home.clear();
    return home + "/.local/share";
}
}  // namespace QOR
