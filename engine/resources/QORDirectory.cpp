/*
 * Lists a folder through ListFolder and keeps the names with the wanted extension, in the order
 * received.
 */
#include "engine/resources/QORDirectory.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/QORFileSystem.h"

namespace QOR {
namespace {
bool HasExtension(const std::string& name, const std::string& extension) {
    if (extension == "*") return true;
    // The name must be longer than the extension to have room for the dot: for "a.xml" and "xml"
    // the dot is expected at index 1.
    if (name.size() <= extension.size() || name[name.size() - extension.size() - 1] != '.') return false;
    return std::equal(extension.begin(), extension.end(), name.end() - extension.size(), [](char a, char b) {
        // The casts are needed because tolower is undefined for negative char values.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
}  // namespace

void ListDirectory(const std::string& folder, std::vector<std::string>& names, int32_t mode,
                   const std::string& extension) {
    if (mode != kListFiles && mode != kListFolders) return;
    std::vector<std::string> found;
    ListFolder(folder, mode == kListFolders, found);
    for (std::string& name : found) {
        if (HasExtension(name, extension)) names.push_back(std::move(name));
    }
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    ListDirectory(folder, names, kListFiles, "*");
    return names;
}
}  // namespace QOR
