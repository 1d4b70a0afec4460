// Every level file shipped under Resources/ loads with the gameplay's level loader, and its board,
// with the clue numbers over its cells, fits the level screen.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcLevelSettings.h"
#include "game/gameplay/gcProcess.h"

namespace {
// The level screen at 1024 x 768 the levels are made for (tools/README.md, "Levels"): a bar of
// coins and hearts along the top, the controls in a column on the right, the clue panels
// ("left_ear" and "up_ear" of the ambient resource) above and left of the board.
constexpr float kScreenHeight = 768.0f;
constexpr float kTopBar = 72.0f;
constexpr float kControlsLeft = 864.0f;
constexpr float kCluePanel = 160.0f;
// A clue number is drawn centred on its point and reaches this far from it, two digits wide.
constexpr float kClueReach = 10.0f;

struct ShippedLevel {
    std::string resource;  // as the pack names it: folder, a space, file
    std::string path;
};

std::ostream& operator<<(std::ostream& out, const ShippedLevel& level) { return out << level.resource; }

// The levels as the pack manager finds them: folders of Resources beginning with "tutorial" or
// "pack", every file directly inside each, in byte order.
std::vector<ShippedLevel> ShippedLevels() {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(QOR_RESOURCES_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && (name.starts_with("tutorial") || name.starts_with("pack"))) folders.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    std::vector<ShippedLevel> levels;
    for (const std::string& folder : folders) {
        std::vector<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QOR_RESOURCES_DIR) / folder))
            if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        for (const std::string& file : files)
            levels.push_back({folder + " " + file, (fs::path(QOR_RESOURCES_DIR) / folder / file).string()});
    }
    return levels;
}

// A level loaded the way the gameplay loads one, with the shipped clue layout.
struct LoadedLevel {
    QCEventDispatcher dispatcher;
    gcLevelSettings settings;
    gcProcess process{settings, dispatcher};

    ::testing::AssertionResult Load(const ShippedLevel& level) {
        pugi::xml_document document;
        pugi::xml_document numbers;
        if (!document.load_file(level.path.c_str())) return ::testing::AssertionFailure() << "not XML";
        const std::string numbersFile = std::string(QOR_RESOURCES_DIR) + "/data/share/main/other/numbers.xml";
        if (!numbers.load_file(numbersFile.c_str())) return ::testing::AssertionFailure() << "no " << numbersFile;
        pugi::xml_node root = document.document_element();
        if (!settings.Load(root.child("settings"), level.resource))
            return ::testing::AssertionFailure() << "the settings do not load";
        if (!process.LoadLevel(root.child("gElements"), numbers.document_element(), level.resource))
            return ::testing::AssertionFailure() << "the cells do not load";
        return ::testing::AssertionSuccess();
    }
};

class ShippedLevelTest : public ::testing::TestWithParam<ShippedLevel> {};

TEST(ShippedLevels, ThereAreLevelsAndAllShareOneCellSize) {
    const std::vector<ShippedLevel> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    LoadedLevel first;
    ASSERT_TRUE(first.Load(levels.front()));
    for (const ShippedLevel& level : levels) {
        LoadedLevel loaded;
        ASSERT_TRUE(loaded.Load(level)) << level.resource;
        EXPECT_EQ(loaded.settings.cellWidth, first.settings.cellWidth) << level.resource;
        EXPECT_EQ(loaded.settings.cellHeight, first.settings.cellHeight) << level.resource;
    }
}

TEST_P(ShippedLevelTest, LoadsWithAPictureOfWholeBlocks) {
    LoadedLevel level;
    ASSERT_TRUE(level.Load(GetParam()));
    const gcLevelSettings& s = level.settings;
    const gcProcess& p = level.process;
    EXPECT_EQ(p.lists[gcProcess::kAll].size(), static_cast<size_t>(s.columns * s.rows));
    EXPECT_FALSE(p.lists[gcProcess::kFilled].empty());
    EXPECT_LT(p.lists[gcProcess::kFilled].size(), p.lists[gcProcess::kAll].size());
    ASSERT_GT(s.blockColumns, 0);
    ASSERT_GT(s.blockRows, 0);
    EXPECT_EQ(s.columns % s.blockColumns, 0);
    EXPECT_EQ(s.rows % s.blockRows, 0);
    EXPECT_LE(s.bonusCount, p.lists[gcProcess::kFilled].size());
    const auto bonus = std::count_if(p.lists[gcProcess::kAll].begin(), p.lists[gcProcess::kAll].end(),
                                     [](const gcElement* cell) { return cell->bonus != 0; });
    EXPECT_EQ(static_cast<uint32_t>(bonus), s.bonusCount);
}

TEST_P(ShippedLevelTest, BoardAndClueNumbersFitTheLevelScreen) {
    LoadedLevel level;
    ASSERT_TRUE(level.Load(GetParam()));
    const gcLevelSettings& s = level.settings;
    const gcProcess& p = level.process;
    const float right = s.topLeftX + static_cast<float>(s.boardWidth);
    const float bottom = s.topLeftY + static_cast<float>(s.boardHeight);
    EXPECT_GE(s.topLeftX - kCluePanel, 0.0f);
    EXPECT_GE(s.topLeftY - kCluePanel, kTopBar);
    EXPECT_LE(right, kControlsLeft);
    EXPECT_LE(bottom, kScreenHeight);
    // Column clues stand over their column's centre, row clues beside their row's, and the
    // farthest clue of a line stays inside its panel.
    for (int32_t column = 0; column < s.columns; ++column) {
        const float centre = p.lists[gcProcess::kAll][static_cast<size_t>(column)]->CentreX();
        for (const gcClueRun& run : p.clueModel.columnLines[static_cast<size_t>(column)]) {
            EXPECT_EQ(static_cast<float>(run.numberX), centre) << "column " << column;
            EXPECT_GE(static_cast<float>(run.numberY) - kClueReach, s.topLeftY - kCluePanel) << "column " << column;
        }
    }
    for (int32_t row = 0; row < s.rows; ++row) {
        const float centre = p.lists[gcProcess::kAll][static_cast<size_t>(row * s.columns)]->CentreY();
        for (const gcClueRun& run : p.clueModel.rowLines[static_cast<size_t>(row)]) {
            EXPECT_EQ(static_cast<float>(run.numberY), centre) << "row " << row;
            EXPECT_GE(static_cast<float>(run.numberX) - kClueReach, s.topLeftX - kCluePanel) << "row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()), [](const auto& info) {
    std::string name = info.param.resource;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});
}  // namespace
