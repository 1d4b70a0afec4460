// The gameplay resources shipped under Resources/data/share/main/other (the five controls, the
// effects and the board decorations) load with their readers, every picture they name is
// shipped, and a level of the largest size drawn with them keeps its controls and panels apart.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>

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

constexpr const char* kOther = "data/share/main/other";
constexpr const char* kKeys[][2] = {{"check_mode", "check_mode.xml"},   {"hint_button", "hint_button.xml"},
                                    {"pause_button", "pause_button.xml"}, {"store_button", "store_button.xml"},
                                    {"reset_selection", "reset_selection.xml"}, {"effects", "effects.xml"},
                                    {"ambient", "ambient.xml"},           {"numbers", "numbers.xml"}};

// Every picture name in a file: the values of attributes and elements that end in ".png".
std::set<std::string> PicturesNamed(const fs::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    const std::regex picture(R"(["> ]([a-z/]+ [a-z0-9_]+\.png)["<])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), picture); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

// The shipped pictures, fonts and gameplay resources in a start folder of their own, with the
// largest shipped level, on the real engine headless.
class ShippedGameplayResources : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/qor-shipped-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        start = name;
        const fs::path shipped(QOR_RESOURCES_DIR);
        for (const char* folder : {"data/share/image/game", "data/share/image/gui", "data/share/font", kOther}) {
            fs::create_directories(start / "Resources" / folder);
            fs::copy(shipped / folder, start / "Resources" / folder, fs::copy_options::recursive);
        }
        fs::copy_file(shipped / "pack4" / "20.xml", start / "Resources" / kOther / "level.xml");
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
        players.SelectPlayerByObject(players.AddPlayer(std::move(profile)));
        gameplay = std::make_unique<gcGameplay>(
            gcGameplay::Setup{dispatcher, nullptr, nullptr, nullptr, &players, nullptr, &names, &fonts, nullptr});
    }

    void TearDown() override {
        gameplay.reset();
        fonts.ReleaseTextures();
        engine.reset();
        fs::current_path(previous);
        fs::remove_all(start);
    }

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
        if (std::string(key) == "numbers") continue;
        const std::set<std::string> named = PicturesNamed(start / "Resources" / kOther / file);
        EXPECT_FALSE(named.empty()) << file;
        all.insert(named.begin(), named.end());
    }
    for (const std::string& picture : all) {
        QS_RESOURCE* entry = QOR::gResources->Find(picture);
        ASSERT_NE(entry, nullptr) << picture;
        EXPECT_TRUE(QOR::IsRealTexture(QOR::GetTexture(entry))) << picture;
    }
}

TEST_F(ShippedGameplayResources, LoadAndKeepTheControlsBesideTheLargestBoard) {
    ASSERT_TRUE(gameplay->controls.LoadAll());
    ASSERT_TRUE(gameplay->LoadEffects());
    ASSERT_TRUE(gameplay->LoadLevel(std::string(kOther) + " level.xml"));
    gameplay->AcquireResources();
    const gcLevelSettings& s = gameplay->settings;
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
    const QS_VECTOR2 last = errors.Slot(errors.columns * errors.rows - 1);
    EXPECT_GT(errors.Slot(0).x - 14.0f, 0.0f);
    EXPECT_LT(last.x + 14.0f, s.topLeftX - 1.0f);
    EXPECT_LT(last.y + 14.0f, s.topLeftY - 1.0f);
    EXPECT_LT(static_cast<float>(gameplay->decor.coinY) + 12.0f, errors.Slot(0).y - 14.0f);
    // The clue nearest the board clears the frame even with two digits.
    const gcNumbersPanel& left = gameplay->process.leftPanel;
    ASSERT_NE(left.font, nullptr);
    const float halfTwoDigits = static_cast<float>(left.font->MeasureLine(u"10")) / 2.0f;
    const float halfLine = static_cast<float>(left.font->lineHeight) / 2.0f;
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
        if (readBack) QOR::gRenderer->ReadBackBuffer(frame);
    };
    for (int i = 0; i < 40; ++i) {
        readBack = i == 39;
        clock.Advance(25);
        engine->StepFrames(1);
    }
    engine->onDraw = nullptr;
    engine->onUpdate = nullptr;
    fs::create_directories(QOR_TEST_OUTPUT_DIR);
    EXPECT_TRUE(frame.WritePng(std::string(QOR_TEST_OUTPUT_DIR) + "/level_screen_shipped.png"));
    gameplay->ReleaseResources();
}
}  // namespace
