// The application's configuration, save folder, display mode, letterbox and volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/graphics/G_SPRITE.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/services/QCPlayer.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "tests/app/gcGameSession.h"

namespace {
// In the editions test only the first edition carries these keys, so a later edition can have them
// only by keeping what came before it.
constexpr const char* kBaseEdition =
    "<param key=\"gameplay\" value=\"data/share/main/other gameplay.xml\"/>"
    "<param key=\"platform\" value=\"pc\"/>"
    "<param key=\"player\" value=\"data/share/main/other player.xml\"/>"
    "<param key=\"pack_item\" value=\"pack.xml\"/>"
    "<param key=\"trophies\" value=\"data/share/main/other trophies.xml\"/>"
    "<param key=\"store\" value=\"data/share/main/other store.xml\"/>"
    "<param key=\"scenes\" value=\"data/share/main/other scenes.xml\"/>"
    "<param key=\"run_if_url_lost\" value=\"1\"/><param key=\"run_if_exe_lost\" value=\"1\"/>";

// Start is called by each test and not by a SetUp, so that a test can first write the files the
// game reads as it starts. The application comes from a static Get and is not built per test,
// which is why several tests put changed settings back.
class gcApplicationTest : public testing::Test {
protected:
    void Start() {
        ASSERT_EQ(session.Start(), 1);
        ASSERT_TRUE(session.ReachRunning());
    }
    gcApplication& application = gcApplication::Get();
    gcGameSession session;
};

// The chosen edition "b" stands between two others. Its own "free" of 0 must replace the 1 of "a",
// its "gameplay" can come only from "a", and the 7 of "c" must not appear because "c" follows it.
TEST_F(gcApplicationTest, AnEditionKeepsTheKeysOfTheEditionsBeforeIt) {
    session.WriteResource("data/share/main/other/editions.xml",
                          std::string("<editions><edition><param key=\"type\" value=\"a\"/><param key=\"free\" value=\"1\"/>") +
                              kBaseEdition +
                              "</edition><edition><param key=\"type\" value=\"b\"/><param key=\"free\" value=\"0\"/></edition>"
                              "<edition><param key=\"type\" value=\"c\"/><param key=\"free\" value=\"7\"/></edition></editions>");
    session.WriteResource("game.xml",
                          "<game><param key=\"lang\" value=\"en\"/><param key=\"edition\" value=\"b\"/>"
                          "<param key=\"company\" value=\"DuskQOR\"/><param key=\"product\" value=\"Nonogram\"/></game>");
    Start();
    EXPECT_EQ(application.edition.GetString("type"), "b");
    EXPECT_EQ(application.edition.GetInt("free"), 0);
    EXPECT_EQ(application.edition.GetString("gameplay"), "data/share/main/other gameplay.xml");
    EXPECT_FALSE(application.gameplay.GetString("effects").empty()) << "the gameplay settings the edition names";
}

TEST_F(gcApplicationTest, TheSavedFullscreenReplacesTheShippedOne) {
    // The saved file differs from the shipped one in two keys, so the test can tell taking over
    // one key from taking over the whole file.
    session.WriteSaved("game.xml", "<game><param key=\"fullscreen\" value=\"1\"/><param key=\"lang\" value=\"ru\"/></game>");
    Start();
    EXPECT_EQ(application.game.GetInt("fullscreen"), 1);
    EXPECT_EQ(application.game.GetString("lang"), "en") << "only the fullscreen choice is read back";
}

TEST_F(gcApplicationTest, TheSaveFolderIsTheUsersDataFolderWithOneFolderEachForCompanyAndProduct) {
    Start();
    const std::string home = session.dataHome.string();
    struct Case {
        const char* company;
        const char* product;
        std::string folder;
    };
    // Company and product fall back separately. An empty name, ".." or a name with a slash is
    // replaced by its default, so each contributes exactly one folder: "Acme" with "a/b" keeps
    // Acme and gets Nonogram, while "../up" with "Puzzles" gets DuskQOR and keeps Puzzles.
    const Case cases[] = {
        {"Acme", "Puzzles", home + "/Acme/Puzzles/"},
        {"", "Puzzles", home + "/DuskQOR/Puzzles/"},
        {"../up", "Puzzles", home + "/DuskQOR/Puzzles/"},
        {"Acme", "a/b", home + "/Acme/Nonogram/"},
        {"Acme", "..", home + "/Acme/Nonogram/"},
        {"/abs", "", home + "/DuskQOR/Nonogram/"},
    };
    for (const Case& c : cases) {
        // The folder is worked out from the current properties at each call, so the cases need no
        // restart between them.
        application.game.SetString("company", c.company);
        application.game.SetString("product", c.product);
        EXPECT_EQ(application.GetSaveFolder(), c.folder) << c.company << " " << c.product;
    }
}

TEST_F(gcApplicationTest, GameXmlIsWrittenInTheUsersFileForm) {
    Start();
    application.SetFullscreenSetting(true);
    ASSERT_TRUE(application.SaveGameXml());
    const std::string saved = session.ReadSaved("game.xml");
    // rfind with position 0 can match only at the start, so this is a prefix test. The prefix
    // begins with the UTF-8 byte order mark and also fixes the line ends, the tab and the space
    // before the closing slash.
    EXPECT_EQ(saved.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<game>\n\t<param key=\"company\" value=\"DuskQOR\" />\n", 0), 0u)
        << saved;
    EXPECT_NE(saved.find("\t<param key=\"fullscreen\" value=\"1\" />\n"), std::string::npos) << saved;
    // find gives npos, the largest value, for a missing text, so a missing "edition" fails here
    // too. The check above has already proved that "fullscreen" is there.
    EXPECT_LT(saved.find("\"edition\""), saved.find("\"fullscreen\"")) << "keys in their order";
}

TEST_F(gcApplicationTest, ASmallDesktopIsAlwaysFullscreen) {
    Start();
    QS_APP_SETTINGS& settings = *QOR::gSettings;
    const int32_t width = settings.desktopWidth, height = settings.desktopHeight;
    settings.desktopWidth = 800;
    settings.desktopHeight = 600;
    // Windowed mode is asked for explicitly, and ApplyDisplayMode must turn the stored setting
    // itself back to 1 on an 800 x 600 desktop.
    application.SetFullscreenSetting(false);
    application.ApplyDisplayMode();
    EXPECT_EQ(application.game.GetInt("fullscreen"), 1);
    // The desktop size lives in global settings, so it is put back for the tests that follow. A
    // failed EXPECT does not end the test, so these lines still run.
    settings.desktopWidth = width;
    settings.desktopHeight = height;
}

TEST_F(gcApplicationTest, LetterboxBarsBesideOrAboveTheScreenOnlyInFullscreen) {
    Start();
    QS_APP_SETTINGS& settings = *QOR::gSettings;
    // The desktop's shape picks the side. 1920/1080 = 1.78 is wider than 4:3, so the bars stand
    // beside the screen at its full height of 768. 1280/1024 = 1.25 is narrower, so they lie above
    // and below at its full width of 1024. 1024/768 is exactly 4:3 and takes the beside form with
    // a tile width of 0.
    struct Case {
        int32_t desktopWidth, desktopHeight;
        bool fullscreen;
        float tileWidth, tileHeight, lineWidth, lineHeight;
    };
    // A 4 x 4 line picture; a 1 x 1 size means the bars were not drawn.
    const Case cases[] = {
        {1920, 1080, true, 510.0f, 768.0f, 4.0f, 768.0f},
        {1280, 1024, true, 1024.0f, 128.0f, 1280.0f, 4.0f},
        {1024, 768, true, 0.0f, 768.0f, 4.0f, 768.0f},
        {1920, 1080, false, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktopWidth) + " x " + std::to_string(c.desktopHeight) + (c.fullscreen ? " fullscreen" : " windowed"));
        settings.desktopWidth = c.desktopWidth;
        settings.desktopHeight = c.desktopHeight;
        application.SetFullscreenSetting(c.fullscreen);
        application.ApplyDisplayMode();
        // Both sprites keep their last size, so they are reset before each case. A size still 1 x
        // 1 after the frame then proves that DrawLetterbox left them alone, as the windowed case
        // expects.
        gcLetterboxTile->SetSize(1.0f, 1.0f);
        gcLetterboxLine->SetSize(1.0f, 1.0f);
        // The hook makes the call part of a drawn frame. It is cleared afterwards so that later
        // frames do not draw the bars again.
        session.afterDraw = [&] { application.DrawLetterbox(); };
        session.Frames(1);
        session.afterDraw = nullptr;
        EXPECT_EQ(gcLetterboxTile->width, c.tileWidth);
        EXPECT_EQ(gcLetterboxTile->height, c.tileHeight);
        EXPECT_EQ(gcLetterboxLine->width, c.lineWidth);
        EXPECT_EQ(gcLetterboxLine->height, c.lineHeight);
    }
    application.SetFullscreenSetting(false);
    application.ApplyDisplayMode();
}

TEST_F(gcApplicationTest, VolumesMuteAndComeBackThePlayersOrEightTenths) {
    Start();
    QCSoundLibrary& sounds = session.Core().sounds;
    application.MuteSound();
    EXPECT_EQ(sounds.FindGroup("music")->GetVolume(), 0.0f);
    EXPECT_EQ(sounds.FindGroup("sounds")->GetVolume(), 0.0f);
    const QCPlayer* player = session.Core().players.current;
    // An ASSERT, because the lines below read through the pointer.
    ASSERT_NE(player, nullptr);
    application.RestoreVolumes();
    EXPECT_FLOAT_EQ(sounds.FindGroup("music")->GetVolume(), player->musicVolume);
    EXPECT_FLOAT_EQ(sounds.FindGroup("sounds")->GetVolume(), player->soundVolume);
    // With no current player there are no stored volumes to return to, and both groups get 0.8.
    session.Core().players.current = nullptr;
    application.RestoreVolumes();
    EXPECT_FLOAT_EQ(sounds.FindGroup("music")->GetVolume(), 0.8f);
    EXPECT_FLOAT_EQ(sounds.FindGroup("sounds")->GetVolume(), 0.8f);
}

TEST_F(gcApplicationTest, OnlyPlatformsOfTheTouchLettersAreMobile) {
    Start();
    // "osx" and "ios" are made of nearly the same letters but must differ, capitals occur among
    // the mobile names, and an empty platform counts as not mobile.
    for (const auto& [platform, mobile] :
         {std::pair{"pc", false}, {"osx", false}, {"", false}, {"ios", true}, {"Android", true}, {"iPad", true}}) {
        application.edition.SetString("platform", platform);
        EXPECT_EQ(application.IsMobilePlatform(), mobile) << platform;
    }
    // Put back because the application object is shared with later tests.
    application.edition.SetString("platform", "pc");
}

TEST_F(gcApplicationTest, EveryPathUnderTheShareFolderIsMountedDeepestFirst) {
    Start();
    // Gives the position in the mount list, or the list's size when the path is absent, so a
    // position below end means the path is mounted.
    auto at = [](const std::string& path) {
        return std::find(gcShareFolders.begin(), gcShareFolders.end(), path) - gcShareFolders.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(gcShareFolders.size());
    // The list holds single files as well as folders, as "sound.xml" shows.
    for (const char* path : {"data/share/main", "data/share/main/other", "data/share/main/other/sound.xml", "data/share/image/gui"})
        EXPECT_LT(at(path), end) << path;
    // Each deeper path must come before the folder that contains it: the file first, then "other",
    // then "main".
    EXPECT_LT(at("data/share/main/other"), at("data/share/main"));
    EXPECT_LT(at("data/share/main/other/sound.xml"), at("data/share/main/other"));
}
}  // namespace
