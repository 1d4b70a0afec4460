#pragma once
#include <string>
#include <string_view>

// Writing the user's files so that a failed or interrupted save never costs the old file.
namespace QOR {
// Writes the bytes to a temporary file of this call's own beside the path (path + ".tmp." and a
// unique end), flushes it to the disk and renames it over the path. False, with an error on
// standard error and the old file untouched, on failure.
bool ReplaceFile(const std::string& path, std::string_view bytes);
// Removes the temporary files of the path that a killed or failed save left behind (every name
// that begins with path + ".tmp"); one that a live writer is still writing stays. The count removed.
int RemoveStaleTemporaries(const std::string& path);
// Renames a file that cannot be read out of the way: path + ".broken", or ".broken-2", ".broken-3"
// ... when that name is taken. The new path, or empty when the rename failed.
std::string MoveFileAside(const std::string& path);
}  // namespace QOR
