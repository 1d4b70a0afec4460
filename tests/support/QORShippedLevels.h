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
}  // namespace QOR::Test
