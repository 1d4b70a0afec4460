/*
 * Lists the level files found in the resource packs and picks the largest by its grid. Both
 * functions read the disk afresh on each call, and the second parses each file the first returns.
 */
#include "tests/support/QORShippedLevels.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace QOR::Test {
std::vector<QS_SHIPPED_LEVEL> ShippedLevels() {
    namespace fs = std::filesystem;
    std::vector<QS_SHIPPED_LEVEL> levels;
    for (const fs::directory_entry& folder : fs::directory_iterator(QOR_RESOURCES_DIR)) {
        if (!fs::exists(folder.path() / "main" / "pack.xml")) continue;
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path()))
            if (file.path().extension() == ".xml")
                levels.push_back({folder.path().filename().string() + "." + file.path().stem().string(), file.path()});
    }
    // Directory iteration has no fixed order, so the sort makes the result repeatable.
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return levels;
}

QS_SHIPPED_LEVEL LargestShippedLevel() {
    QS_SHIPPED_LEVEL largest;
    std::pair<int, int> largestSize{-1, -1};  // cells, filled cells
    for (const QS_SHIPPED_LEVEL& level : ShippedLevels()) {
        pugi::xml_document document;
        if (!document.load_file(level.file.c_str())) continue;
        const pugi::xml_node root = document.child("level");
        int columns = 0, rows = 0;
        if (std::sscanf(root.child("settings").attribute("grid").as_string(), "%d %d", &columns, &rows) != 2) continue;
        std::pair<int, int> size{columns * rows, 0};
        for (pugi::xml_node cell : root.child("gElements").children("c")) size.second += cell.attribute("type").as_int() == 100;
        // Pairs compare cells first: {100, 40} beats {100, 30} and {81, 81}. A full tie keeps the
        // earlier name.
        if (size > largestSize) {
            largestSize = size;
            largest = level;
        }
    }
    return largest;
}
}  // namespace QOR::Test
