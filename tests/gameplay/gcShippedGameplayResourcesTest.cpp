// The gameplay resources shipped under Resources/data/share/main/other (the five controls, the
// effects and the board decorations) load with their readers, every picture they name is
// shipped, a level of the largest size drawn with them keeps its controls and panels apart, and
// on a board of every shipped size the error panel stays clear of the clue panels and the frame.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QCPropertyMap.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QCFontManager.h"
#include "engine/graphics/QORPictures.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/platform/QS_IMAGE.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QCPlayerManager.h"
#include "game/gameplay/GG_EFFECT_BONUS.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "game/gameplay/gcControl_ButtonPause.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcControl_CheckMode.h"
#include "game/gameplay/gcGameplay.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QCManualClock.h"

namespace {
namespace fs = std::filesystem;

// Serves as a folder under Resources, as the name of a mounted group, and as the first half of a
// resource name, which is the folder, a space and the file.
constexpr const char* kOther = "data/share/main/other";
// Each pair is the property key the gameplay's names are filled with and the file it stands for.
// SetUp turns the first into "check_mode" = "data/share/main/other check_mode.xml".
constexpr const char* kKeys[][2] = {{"check_mode", "check_mode.xml"},   {"hint_button", "hint_button.xml"},
                                    {"pause_button", "pause_button.xml"}, {"store_button", "store_button.xml"},
                                    {"reset_selection", "reset_selection.xml"}, {"effects", "effects.xml"},
                                    {"ambient", "ambient.xml"},           {"numbers", "numbers.xml"}};

// A rectangle of the screen, left, top, right, bottom.
struct Area {
    float left, top, right, bottom;
    // The comparisons are strict, so areas that merely share an edge do not meet: one ending at x
    // = 10 and one starting at x = 10 give 10 < 10, which is false. The layout test depends on
    // this, since a part may touch a panel.
    bool Meets(const Area& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const Area& a) {
    return out << "(" << a.left << ", " << a.top << ") to (" << a.right << ", " << a.bottom << ")";
}

// The first shipped level of each board size ("columns rows"), in the order of the file names.
std::map<std::string, fs::path> OneLevelOfEachSize() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& folder : fs::directory_iterator(QOR_RESOURCES_DIR)) {
        const std::string name = folder.path().filename().string();
        // rfind with position 0 can match only at the start, so this is a prefix test: "pack4"
        // passes, "mypack" does not.
        if (!folder.is_directory() || (name.rfind("pack", 0) != 0 && name.rfind("tutorial", 0) != 0)) continue;
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path()))
            if (file.is_regular_file()) files.push_back(file.path());
    }
    // A directory iterator gives no particular order. Without the sort, the level that stands for
    // a size could differ between machines. The order is that of the paths as text, so "pack10"
    // comes before "pack2".
    std::sort(files.begin(), files.end());
    std::map<std::string, fs::path> levels;
    for (const fs::path& file : files) {
        pugi::xml_document level;
        // emplace leaves an existing key alone, so the first file of a size wins and later ones of
        // that size are dropped. Files that do not parse are passed over.
        if (level.load_file(file.c_str())) levels.emplace(level.child("level").child("settings").attribute("grid").value(), file);
    }
    return levels;
}

// The file name a test gives a level of that size ("15 10": level_15x10.xml).
std::string SizedLevel(std::string size) {
    std::replace(size.begin(), size.end(), ' ', 'x');
    return "level_" + size + ".xml";
}

// Every picture name in a file: the values of attributes and elements that end in ".png".
std::set<std::string> PicturesNamed(const fs::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    // A name is a folder of small letters and slashes, one space, then a file of small letters,
    // digits and underscores; the characters on both sides only delimit it. From ">graphics
    // frames.png<" the group captures "graphics frames.png". A folder with a digit or a capital in
    // it would not be found whole, so the shipped test would miss that picture.
    const std::regex picture(R"(["> ]([a-z/]+ [a-z0-9_]+\.png)["<])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), picture); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

// The shipped pictures, fonts and gameplay resources in a start folder of their own, with the
// largest shipped level, on the real engine headless.
class ShippedGameplayResources : public ::testing::Test {
protected:
    // The copy is complete and is the working directory before the engine starts, and the groups
    // are mounted before the fonts are loaded from them. A failed ASSERT here skips the test body,
    // but TearDown still runs, so it has to cope with members that were never set.
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char name[] = "/tmp/qor-shipped-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        start = name;
        const fs::path shipped(QOR_RESOURCES_DIR);
        for (const char* folder : {"data/share/image/game", "data/share/image/gui", "data/share/font", kOther}) {
            fs::create_directories(start / "Resources" / folder);
            fs::copy(shipped / folder, start / "Resources" / folder, fs::copy_options::recursive);
        }
        fs::copy_file(shipped / "pack4" / "20.xml", start / "Resources" / kOther / "level.xml");
        // The levels are renamed by size, because files from different packs can share a name and
        // would collide in the one folder.
        for (const auto& [size, file] : OneLevelOfEachSize())
            fs::copy_file(file, start / "Resources" / kOther / SizedLevel(size));
        fs::current_path(start);
        engine = std::make_unique<QCHeadlessEngine>("shipped gameplay resources");
        engine->Settings().updateCap = 0;
        engine->Settings().drawCap = 0;
        QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
        QOR::InitAppPaths();
        for (const char* folder : {"data/share/image/game", "data/share/image/gui", "data/share/font", kOther})
            ASSERT_EQ(QOR::gResources->MountGroup(folder), 1) << folder;
        ASSERT_TRUE(fonts.LoadFromResource("data/share/font fonts.xml"));
        for (const auto& [key, file] : kKeys) names.SetString(key, std::string(kOther) + " " + file);
        auto profile = std::make_unique<QCPlayer>();
        profile->items["error"] = 3;
        profile->items["hint_start"] = 2;
        // The profile is moved into the manager, so the local pointer is empty afterwards; the
        // selection has to use what AddPlayer returns.
        players.SelectPlayerByObject(players.AddPlayer(std::move(profile)));
        // The gameplay is given the addresses of the fixture's players, names and fonts, so it
        // must not outlive them. It is declared after them and TearDown resets it first.
        gameplay = std::make_unique<gcGameplay>(
            gcGameplay::Setup{dispatcher, nullptr, nullptr, nullptr, &players, nullptr, &names, &fonts, nullptr});
    }

    // The order matters: the gameplay and the font textures go while the engine still exists, and
    // the working directory moves back before the folder it pointed to is deleted.
    void TearDown() override {
        gameplay.reset();
        fonts.ReleaseTextures();
        engine.reset();
        fs::current_path(previous);
        fs::remove_all(start);
    }

    // Initialised when the fixture is constructed, before SetUp changes the working directory, so
    // it holds the folder to return to.
    fs::path previous = fs::current_path();
    fs::path start;
    QCManualClock clock;
    std::unique_ptr<QCHeadlessEngine> engine;
    QCFontManager fonts;
    QCPropertyMap names;
    QCEventDispatcher dispatcher;
    QCPlayerManager players;
    std::unique_ptr<gcGameplay> gameplay;
};

TEST_F(ShippedGameplayResources, EveryPictureTheyNameIsShipped) {
    std::set<std::string> all;
    for (const auto& [key, file] : kKeys) {
        // The numbers file is left out, so it does not have to name a picture as the others must.
        if (std::string(key) == "numbers") continue;
        const std::set<std::string> named = PicturesNamed(start / "Resources" / kOther / file);
        EXPECT_FALSE(named.empty()) << file;
        all.insert(named.begin(), named.end());
    }
    for (const std::string& picture : all) {
        // The ASSERT ends the test at a missing entry, so a null pointer never reaches GetTexture.
        QS_RESOURCE* entry = QOR::gResources->Find(picture);
        ASSERT_NE(entry, nullptr) << picture;
        EXPECT_TRUE(QOR::IsRealTexture(QOR::GetTexture(entry))) << picture;
    }
}

TEST_F(ShippedGameplayResources, LoadAndKeepTheControlsBesideTheLargestBoard) {
    ASSERT_TRUE(gameplay->controls.LoadAll());
    gameplay->LoadEffects();
    ASSERT_TRUE(gameplay->LoadLevel(std::string(kOther) + " level.xml"));
    gameplay->AcquireResources();
    const gcLevelSettings& s = gameplay->settings;
    // Guards the premise of this test: the level copied as level.xml has to be 15 columns wide, or
    // the distances below would be measured on a smaller board.
    ASSERT_EQ(s.columns, 15);
    // The tool switch is a box the press turns; the reset button is enabled; every button has
    // its picture.
    EXPECT_NE(gameplay->controls.CheckMode().checkBox, nullptr);
    EXPECT_EQ(gameplay->controls.ResetSelection().enabled, 1);
    ASSERT_NE(gameplay->controls.Pause().button, nullptr);
    ASSERT_NE(gameplay->controls.Store().button, nullptr);
    EXPECT_TRUE(gameplay->controls.Hint().buttonSprite.HoldsRealTexture());
    // Every effect the gameplay plays has its picture.
    for (const char* effect : {"square", "cross", "hint", "money", "end_level"}) {
        const G_ANIMATION* animation = s.FindAnimation(effect);
        ASSERT_NE(animation, nullptr) << effect;
        EXPECT_TRUE(animation->HoldsRealTexture()) << effect;
    }
    EXPECT_NE(s.selectedStyle.font, nullptr);
    EXPECT_NE(gameplay->bonusTemplate.textStyle.font, nullptr);
    EXPECT_EQ(gameplay->bonusTemplate.text, u"bonus_txt_amount");  // no string table here
    // The frame stands 12 px round the board, the clue panels 160 deep.
    EXPECT_EQ(gameplay->decor.frame.width, static_cast<float>(s.boardWidth) + 24.0f);
    EXPECT_EQ(gameplay->decor.upperPanel.background.height, 160.0f);
    // The controls stand right of the frame, the error panel and the coin counter in the corner
    // between the clue panels, all on the screen.
    const float frameRight = s.topLeftX + static_cast<float>(s.boardWidth) + 12.0f;
    EXPECT_GT(gameplay->controls.Hint().transform.position.x - 48.0f, frameRight);
    EXPECT_GT(gameplay->controls.CheckMode().gui.root->children[0]->transform.position.x - 64.0f, frameRight);
    const gcErrorPanel& errors = gameplay->decor.errorPanel;
    // Slots count from 0, so the last index is one less than columns times rows: 7 for a panel of
    // 8. Looking at the first and last slot covers the whole panel only while slots run from the
    // upper left to the lower right.
    const QS_VECTOR2 last = errors.Slot(errors.columns * errors.rows - 1);
    EXPECT_GT(errors.Slot(0).x - 14.0f, 0.0f);
    EXPECT_LT(last.x + 14.0f, s.topLeftX - 1.0f);
    EXPECT_LT(last.y + 14.0f, s.topLeftY - 1.0f);
    EXPECT_LT(static_cast<float>(gameplay->decor.coinY) + 12.0f, errors.Slot(0).y - 14.0f);
    // A bonus coin flies to the coin counter.
    EXPECT_EQ(GG_EFFECT_BONUS::endPosition.x, static_cast<float>(gameplay->decor.coinX));
    EXPECT_EQ(GG_EFFECT_BONUS::endPosition.y, static_cast<float>(gameplay->decor.coinY));
    // The clue nearest the board clears the frame even with two digits.
    const gcNumbersPanel& left = gameplay->process.leftPanel;
    ASSERT_NE(left.font, nullptr);
    // A number is centred on its point, so half its width reaches towards the board: "10"
    // measuring 20 px extends 10 px right of numberX.
    const float halfTwoDigits = static_cast<float>(left.font->MeasureLine(u"10")) / 2.0f;
    const float halfLine = static_cast<float>(left.font->lineHeight) / 2.0f;
    // back() needs at least one entry in the line, so a row without filled cells must still carry
    // a clue.
    for (const gcClueModel::Line& row : gameplay->process.clueModel.rowLines)
        EXPECT_LT(static_cast<float>(row.back().numberX) + halfTwoDigits, s.topLeftX - 12.0f);
    for (const gcClueModel::Line& column : gameplay->process.clueModel.columnLines)
        EXPECT_LT(static_cast<float>(column.back().numberY) + halfLine, s.topLeftY - 12.0f);

    // A frame of it to look at.
    QS_IMAGE frame;
    bool readBack = false;
    engine->onUpdate = [this] { gameplay->Update(); };
    engine->onDraw = [&] {
        gameplay->Draw();
        // Read after Draw within the same callback, so the image holds what this frame drew.
        if (readBack) QOR::gRenderer->ReadBackBuffer(frame);
    };
    for (int i = 0; i < 40; ++i) {
        // Only the last of the 40 frames is read back, after 40 x 25 = 1000 ms on the manual
        // clock.
        readBack = i == 39;
        clock.Advance(25);
        engine->StepFrames(1);
    }
    // The draw callback refers to the locals frame and readBack, while the engine lives on until
    // TearDown. Clearing both callbacks keeps a later frame from using variables that are gone.
    engine->onDraw = nullptr;
    engine->onUpdate = nullptr;
    fs::create_directories(QOR_TEST_OUTPUT_DIR);
    EXPECT_TRUE(frame.WritePng(std::string(QOR_TEST_OUTPUT_DIR) + "/level_screen_shipped.png"));
    gameplay->ReleaseResources();
}

TEST_F(ShippedGameplayResources, TheErrorPanelStaysClearOfTheCluePanelsAndTheFrameOnEveryBoardSize) {
    ASSERT_TRUE(gameplay->controls.LoadAll());
    gameplay->LoadEffects();
    // Runs the same search as SetUp, so each size has its copied file; the paths in the map serve
    // only the trace. The working directory is the temporary folder by now, so QOR_RESOURCES_DIR
    // has to be absolute.
    const std::map<std::string, fs::path> levels = OneLevelOfEachSize();
    ASSERT_TRUE(levels.contains("15 15")) << "the largest board";
    for (const auto& [size, file] : levels) {
        SCOPED_TRACE("a board of " + size + " cells: " + file.string());
        ASSERT_TRUE(gameplay->LoadLevel(std::string(kOther) + " " + SizedLevel(size)));
        gameplay->AcquireResources();
        const gcLevelSettings& s = gameplay->settings;
        const float left = s.topLeftX, top = s.topLeftY;
        const float right = left + static_cast<float>(s.boardWidth), bottom = top + static_cast<float>(s.boardHeight);
        // One depth serves both panels: the upper panel's height is also taken as the left panel's
        // width. With the board's corner at (200, 240) and a depth of 160, the upper panel starts
        // at y = 80 and the left one at x = 40.
        const float ear = gameplay->decor.upperPanel.background.height;
        const Area upper{left, top - ear, right, top}, leftEar{left - ear, top, left, bottom};
        // The frame is wider than the board by both of its sides, so half the difference is one
        // side: 24 / 2 = 12.
        const float frameX = (gameplay->decor.frame.width - static_cast<float>(s.boardWidth)) / 2.0f;
        const float frameY = (gameplay->decor.frame.height - static_cast<float>(s.boardHeight)) / 2.0f;
        const Area frame{left - frameX, top - frameY, right + frameX, bottom + frameY};
        const gcErrorPanel& errors = gameplay->decor.errorPanel;
        ASSERT_EQ(errors.columns * errors.rows, 8) << "a slot for each error the shop sells";
        const QS_TRANSFORM3& ground = *errors.background.transform;
        // Position minus anchor is the upper-left corner: position 100 with anchor 40 starts at
        // 60, and a width of 80 ends it at 140. This ground stays the first entry of the list; the
        // marks follow it.
        std::vector<Area> panel{{ground.position.x - ground.anchor.x, ground.position.y - ground.anchor.y,
                                 ground.position.x - ground.anchor.x + errors.background.width,
                                 ground.position.y - ground.anchor.y + errors.background.height}};
        // Converted to float before halving, so an odd size keeps its half: 25 gives 12.5, not 12.
        const float halfW = static_cast<float>(errors.markWidth) / 2.0f, halfH = static_cast<float>(errors.markHeight) / 2.0f;
        for (int32_t n = 0; n < errors.columns * errors.rows; ++n) {
            const QS_VECTOR2 slot = errors.Slot(n);
            panel.push_back({slot.x - halfW, slot.y - halfH, slot.x + halfW, slot.y + halfH});
            // front() is fetched anew for each slot because push_back may move the elements, which
            // would leave a kept reference dangling. A mark may touch the edge of the ground.
            EXPECT_TRUE(panel.front().left <= panel.back().left && panel.back().right <= panel.front().right &&
                        panel.front().top <= panel.back().top && panel.back().bottom <= panel.front().bottom)
                << "slot " << n << " " << panel.back() << " lies on the ground " << panel.front();
        }
        for (const Area& part : panel) {
            EXPECT_FALSE(part.Meets(upper)) << part << " meets the upper clue panel " << upper;
            EXPECT_FALSE(part.Meets(leftEar)) << part << " meets the left clue panel " << leftEar;
            EXPECT_FALSE(part.Meets(frame)) << part << " meets the frame " << frame;
            EXPECT_GE(part.left, 0.0f);
            EXPECT_GE(part.top, 0.0f);
        }
        // The same gameplay object loads the next size, so each level is unloaded and its
        // resources released before the loop goes on.
        gameplay->Unload();
        gameplay->ReleaseResources();
    }
}
}  // namespace
