#pragma once
#include <cstdint>
#include <string>

// The application's folders, every separator "/". Built once, on first use; building them makes
// the Resources folder the process's current directory.
struct QS_APP_PATHS {
    std::string baseFolder;       // the current directory at start, followed by "/"
    std::string resourcesFolder;  // the same directory followed by "/Resources/"
    std::string currentFolder;    // the Resources folder, once it is the current directory
};

namespace QOR {
// Builds the paths (again, when called a second time): a missing Resources folder is created and
// raises onResourceError, then it becomes the current directory. Returns the base folder.
std::string InitAppPaths();
// The base folder; the paths are built on first use.
std::string GetAppPaths();
// The paths, built on first use.
const QS_APP_PATHS& AppPaths();

// Creates every missing folder along the path, split at "/" only. 1 when the path is a folder
// afterwards; -1, with an error naming the folder that could not be made, otherwise.
int32_t CreateDirectories(const std::string& path);
}  // namespace QOR
