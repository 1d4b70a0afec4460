/*
 * Derives the application's folders from the current directory and keeps them in one record shared
 * between threads under a lock. The getters fill it on first use through InitAppPaths, which then
 * moves the process into the Resources folder. CreateDirectories serves that step when the folder
 * is missing, and takes no lock itself.
 */
#include "engine/resources/QS_APP_PATHS.h"

#include <algorithm>
#include <mutex>

#include "engine/core/QORLog.h"
#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QORFileSystem.h"

namespace QOR {
namespace {
QS_APP_PATHS gPaths;
bool gPathsBuilt = false;
// The loading worker reads the paths while the main thread may build them.
std::recursive_mutex gPathsLock;
}  // namespace

std::string InitAppPaths() {
    std::lock_guard guard(gPathsLock);
    std::string start = GetCurrentFolder();
    if (start.empty()) LogError("Resources", "the current directory cannot be read");
    std::replace(start.begin(), start.end(), '\\', '/');
    gPaths.baseFolder = start + "/";
    gPaths.resourcesFolder = start + "/Resources/";
    gPaths.currentFolder.clear();
    // Set before the hook can run, so that a handler asking for the paths on this thread gets them
    // and does not start a second build.
    gPathsBuilt = true;
    if (!PathExists(gPaths.resourcesFolder)) {
        CreateDirectories(gPaths.resourcesFolder);
        RaiseHook(gHooks.onResourceError);
    }
    if (SetCurrentFolder(gPaths.resourcesFolder)) {
        gPaths.currentFolder = gPaths.resourcesFolder;
    } else {
        LogError(gPaths.resourcesFolder, "cannot be made the current directory");
    }
    return gPaths.baseFolder;
}

std::string GetAppPaths() {
    std::lock_guard guard(gPathsLock);
    if (!gPathsBuilt) return InitAppPaths();
    return gPaths.baseFolder;
}

const QS_APP_PATHS& AppPaths() {
    std::lock_guard guard(gPathsLock);
    if (!gPathsBuilt) InitAppPaths();
    return gPaths;
}

int32_t CreateDirectories(const std::string& path) {
    if (PathExists(path)) {
        if (IsFolder(path)) return kSuccess;
        LogError(path, "is a file, not a folder");
        return kFailed;
    }
    // A backslash is an ordinary character of a name here: the folders made are the ones named.
    std::string prefix;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        // The slash stays with its piece: "/data/x" is tried as "/", "/data/" and "/data/x", the
        // root being skipped and existing folders passed over.
        size_t end = slash == std::string::npos ? path.size() : slash + 1;
        prefix.append(path, start, end - start);
        start = end;
        if (prefix == "/" || PathExists(prefix)) continue;
        if (!MakeFolder(prefix)) {
            LogError(prefix, "the folder cannot be created");
            return kFailed;
        }
    }
    return kSuccess;
}
}  // namespace QOR
