#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace QOR::Test {
struct QS_SHIPPED_LEVEL {
    std::string name;  // the game's name of it, "<pack folder>.<file stem>"
    std::filesystem::path file;
};

// Every level file of the shipped packs, sorted by name.
std::vector<QS_SHIPPED_LEVEL> ShippedLevels();
// The one with the most cells, of those the one with the most filled cells; an empty name when
// no level can be read.
QS_SHIPPED_LEVEL LargestShippedLevel();
}  // namespace QOR::Test
