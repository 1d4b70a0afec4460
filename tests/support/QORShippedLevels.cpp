/*
 * Lists the level files of the shipped packs by walking the resources folder one pack at a time,
 * then sorts them so the order doesn't depend on the file system.
 */
#include "tests/support/QORShippedLevels.h"

#include <algorithm>

namespace QOR::Test {
std::vector<QS_SHIPPED_LEVEL> ShippedLevels() {
    namespace fs = std::filesystem;
    std::vector<QS_SHIPPED_LEVEL> levels;
    for (const fs::directory_entry& folder : fs::directory_iterator(QOR_RESOURCES_DIR)) {
        if (!fs::exists(folder.path() / "main" / "pack.xml")) continue;
        // This scan does not descend, so main/pack.xml is not itself listed.
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path()))
            if (file.path().extension() == ".xml")
                levels.push_back({folder.path().filename().string() + "." + file.path().stem().string(), file.path()});
    }
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return levels;
}
}  // namespace QOR::Test
