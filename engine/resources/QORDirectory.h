#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Folder listings, sorted by byte order of the names: levels, packs and tutorial steps are
// numbered in listing order.
namespace QOR {
inline constexpr int32_t kListFiles = 0;
inline constexpr int32_t kListFolders = 1;

// Appends the names directly in the folder that end in "." + extension (any case; "*" for every
// name), "." and ".." skipped: files for mode 0, sub-folders for mode 1, nothing for other modes.
void ListDirectory(const std::string& folder, std::vector<std::string>& names, int32_t mode,
                   const std::string& extension);
// Every file directly in the folder.
std::vector<std::string> ListFiles(const std::string& folder);
}  // namespace QOR
