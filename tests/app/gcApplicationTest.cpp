// The application's configuration, save folder, display mode, letterbox and volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/G_SPRITE.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/services/QCPlayer.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "tests/app/gcGameSession.h"

namespace {
// Settings that only the first edition in the test below carries, so finding one of them under a
// later edition proves that it was passed on. In the file paths a space parts the folder from the
// file: "data/share/main/other gameplay.xml" is gameplay.xml in data/share/main/other.
constexpr const char* kBaseEdition =
    "<param key=\"gameplay\" value=\"data/share/main/other gameplay.xml\"/>"
    "<param key=\"platform\" value=\"pc\"/>"
    "<param key=\"player\" value=\"data/share/main/other player.xml\"/>"
    "<param key=\"pack_item\" value=\"pack.xml\"/>"
    "<param key=\"trophies\" value=\"data/share/main/other trophies.xml\"/>"
    "<param key=\"store\" value=\"data/share/main/other store.xml\"/>"
    "<param key=\"scenes\" value=\"data/share/main/other scenes.xml\"/>"
    "<param key=\"run_if_url_lost\" value=\"1\"/><param key=\"run_if_exe_lost\" value=\"1\"/>";

// The application is a single object reached through Get(), so what a test changes in it, or in
// the global settings, outlives that test; this is why several tests put values back at their end.
// The session belongs to each test alone.
class gcApplicationTest : public testing::Test {
protected:
    // Called by each test rather than from SetUp, because some tests must first write the files
    // that the start reads. Resources or saved files written after this call would come too late
    // for the start.
    void Start() {
        ASSERT_EQ(session.Start(), 1);
        ASSERT_TRUE(session.ReachRunning());
    }
    gcApplication& application = gcApplication::Get();
    gcGameSession session;
};

TEST_F(gcApplicationTest, AnEditionKeepsTheKeysOfTheEditionsBeforeIt) {
    // Editions build on each other in file order up to the chosen one. With "b" chosen, "free"
    // goes from 1 to 0 and stops there: the 7 of "c" must not be reached. "b" names no gameplay
    // file, so its path can only come from "a".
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
    // The saved file disagrees with the shipped one in both keys, so the two checks show which of
    // them is taken over: "fullscreen" is, "lang" is not.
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
    // Company and product are judged separately, and a bad one is replaced by its own default,
    // DuskQOR or Nonogram. Empty names, names with a slash and ".." are bad, since they could lead
    // out of the data folder: "Acme" with "a/b" keeps Acme and gives Acme/Nonogram, while "/abs"
    // with an empty product replaces both.
    const Case cases[] = {
        {"Acme", "Puzzles", home + "/Acme/Puzzles/"},
        {"", "Puzzles", home + "/DuskQOR/Puzzles/"},
        {"../up", "Puzzles", home + "/DuskQOR/Puzzles/"},
        {"Acme", "a/b", home + "/Acme/Nonogram/"},
        {"Acme", "..", home + "/Acme/Nonogram/"},
        {"/abs", "", home + "/DuskQOR/Nonogram/"},
    };
    for (const Case& c : cases) {
        // The folder is worked out from the current values of these two keys at each call, so the
        // cases need no new start.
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
    // Searching backwards from position 0 can only match at the very beginning, so a result of 0
    // means that the text starts with the byte order mark, the declaration and the company key,
    // down to the tab and the blank before "/>".
    EXPECT_EQ(saved.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<game>\n\t<param key=\"company\" value=\"DuskQOR\" />\n", 0), 0u)
        << saved;
    EXPECT_NE(saved.find("\t<param key=\"fullscreen\" value=\"1\" />\n"), std::string::npos) << saved;
    // A missing "edition" fails here too, because npos is larger than any position found.
    EXPECT_LT(saved.find("\"edition\""), saved.find("\"fullscreen\"")) << "keys in their order";
}

TEST_F(gcApplicationTest, ASmallDesktopIsAlwaysFullscreen) {
    Start();
    QS_APP_SETTINGS& settings = *QOR::gSettings;
    // The desktop size lives in global settings that the other tests read as well, so it is kept
    // here and put back at the end.
    const int32_t width = settings.desktopWidth, height = settings.desktopHeight;
    settings.desktopWidth = 800;
    settings.desktopHeight = 600;
    // Windowed mode is asked for on purpose: on 800 x 600, smaller than the 1024 x 768 screen,
    // applying the mode must overrule the request and write 1 back into the setting itself.
    application.SetFullscreenSetting(false);
    application.ApplyDisplayMode();
    EXPECT_EQ(application.game.GetInt("fullscreen"), 1);
    settings.desktopWidth = width;
    settings.desktopHeight = height;
}

// The shape of the desktop decides where the bars go. 1920 x 1080 is wider than 4:3, so the bars
// stand beside the screen and take its height, 768. 1280 x 1024 is narrower, so they lie above and
// below it, the tile 1024 wide. 1024 x 768 fits exactly: it counts as the side case with a tile of
// width 0, while the line keeps its 4 units.
TEST_F(gcApplicationTest, LetterboxBarsBesideOrAboveTheScreenOnlyInFullscreen) {
    Start();
    QS_APP_SETTINGS& settings = *QOR::gSettings;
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
        // Both pictures are globals that keep the size of the case before, so without this reset
        // the windowed case would read the bars of an earlier one.
        gcLetterboxTile->SetSize(1.0f, 1.0f);
        gcLetterboxLine->SetSize(1.0f, 1.0f);
        // The bars must be drawn inside a frame, so the call hangs on the session's drawing hook
        // for exactly one frame. The hook is cleared at once, or frames run later would draw the
        // bars again.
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

// Where a point of the logical screen lands on an output of that size, through the renderer's
// camera, projection and letterbox.
std::pair<float, float> OnTheOutput(const QS_MATRIX& m, const QS_VERTEX& v, int32_t width, int32_t height) {
    // The point is a row vector multiplied from the left, so the translation sits in row 3 of the
    // matrix. Column 2, the depth, is left out because only the place on the output is wanted.
    const float cx = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    const float cy = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    const float cw = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
    // Dividing by cw applies the perspective and gives -1 to 1, which is then stretched over the
    // output. For example 0.75 on a width of 1920 gives 1.75 * 0.5 * 1920 = 1680, the right edge
    // of the screen. y is turned over, since it grows upwards before this step and downwards in
    // pixels.
    return {(cx / cw + 1.0f) * 0.5f * static_cast<float>(width), (1.0f - cy / cw) * 0.5f * static_cast<float>(height)};
}

TEST_F(gcApplicationTest, LetterboxBarsLieAgainstTheScreenAndReachTheDesktopsEdges) {
    Start();
    QS_APP_SETTINGS& settings = *QOR::gSettings;
    struct Bar {
        float left, top, right, bottom;  // output pixels
    };
    // The expected edges follow from size times scale. At 1920 x 1080 the tile is 510 * 1.40625 =
    // 717.2 pixels wide, so it runs from 1680 to 2397.2 on the right and from -477.2 to 240 on the
    // left. At 1280 x 1024 it is 128 * 1.25 = 160 high, from 992 to 1152 and from -128 to 32. The
    // parts beyond the desktop are expected: the bars only have to reach its edge.
    struct Case {
        int32_t desktopWidth, desktopHeight;
        // The tile's two bars, then the line's, in drawing order.
        std::vector<Bar> bars;
    };
    // 1920 x 1080: the screen lies from x 240 to 1680, a logical unit 1.40625 pixels; the tile is
    // 510 units wide, the line 4, right of the screen first, then left of it. 1280 x 1024: the
    // screen lies from y 32 to 992, a unit 1.25 pixels; the tile is 128 units high, the line 4
    // high and the desktop's 1280 units wide, below the screen first, then above it.
    const Case cases[] = {
        {1920, 1080, {{1680.0f, 0, 2397.2f, 1080}, {-477.2f, 0, 240.0f, 1080}, {1680.0f, 0, 1685.6f, 1080}, {234.4f, 0, 240.0f, 1080}}},
        {1280, 1024, {{0, 992.0f, 1280, 1152.0f}, {0, -128.0f, 1280, 32.0f}, {0, 992.0f, 1600, 997.0f}, {0, 27.0f, 1600, 32.0f}}},
    };
    // The desktop size is held twice, in the settings and in two globals. Both are changed
    // together for each case and put back together after the loop.
    const int32_t desktopWidth = QOR::gDesktopWidth, desktopHeight = QOR::gDesktopHeight;
    QCRenderer* const gameRenderer = QOR::gRenderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktopWidth) + " x " + std::to_string(c.desktopHeight));
        settings.desktopWidth = QOR::gDesktopWidth = c.desktopWidth;
        settings.desktopHeight = QOR::gDesktopHeight = c.desktopHeight;
        application.SetFullscreenSetting(true);
        application.ApplyDisplayMode();
        // The same drawing, into a recording device of the desktop's size.
        auto owned = std::make_unique<QCRecordingDevice>();
        // Taken before the pointer is moved into the renderer, which owns the device from then on.
        // The reference is the test's only way to the recorded batches.
        QCRecordingDevice& device = *owned;
        QCRenderer recording;
        ASSERT_EQ(recording.InitDevice(0.1f, 0.0f, std::move(owned)), 1);
        recording.SetMode(1024, 768, true, true);
        ASSERT_EQ(recording.BeginFrame(), 1);
        application.DrawLetterbox();
        recording.EndFrame();
        // The game's renderer becomes the global one again before the local renderer is destroyed
        // at the end of this pass, so the global is not left pointing at a dead object.
        QOR::gRenderer = gameRenderer;
        std::vector<Bar> drawn;
        for (const QCRecordingDevice::Batch& batch : device.batches)
            for (size_t quad = 0; quad + 4 <= batch.vertices.size(); quad += 4) {
                // The box starts inside out, so the first corner replaces all four sides, and the
                // order in which a quad's corners were recorded does not matter.
                Bar bar{1e9f, 1e9f, -1e9f, -1e9f};
                for (size_t i = quad; i < quad + 4; ++i) {
                    const auto [x, y] = OnTheOutput(batch.transform, batch.vertices[i], c.desktopWidth, c.desktopHeight);
                    bar = {std::min(bar.left, x), std::min(bar.top, y), std::max(bar.right, x), std::max(bar.bottom, y)};
                }
                drawn.push_back(bar);
            }
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // lists and would run past the shorter one.
        ASSERT_EQ(drawn.size(), c.bars.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE("bar " + std::to_string(i));
            // The perspective is exact only on the screen's own edges: a pixel off, far outside.
            EXPECT_NEAR(drawn[i].left, c.bars[i].left, 1.0f);
            EXPECT_NEAR(drawn[i].top, c.bars[i].top, 1.0f);
            EXPECT_NEAR(drawn[i].right, c.bars[i].right, 1.0f);
            EXPECT_NEAR(drawn[i].bottom, c.bars[i].bottom, 1.0f);
        }
    }
    settings.desktopWidth = QOR::gDesktopWidth = desktopWidth;
    settings.desktopHeight = QOR::gDesktopHeight = desktopHeight;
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
    ASSERT_NE(player, nullptr);
    // Both groups stand at 0 here, so reading the player's volumes afterwards shows that this call
    // set them.
    application.RestoreVolumes();
    EXPECT_FLOAT_EQ(sounds.FindGroup("music")->GetVolume(), player->musicVolume);
    EXPECT_FLOAT_EQ(sounds.FindGroup("sounds")->GetVolume(), player->soundVolume);
    // Without a current player there are no stored volumes to read, and both groups must fall back
    // to 0.8.
    session.Core().players.current = nullptr;
    application.RestoreVolumes();
    EXPECT_FLOAT_EQ(sounds.FindGroup("music")->GetVolume(), 0.8f);
    EXPECT_FLOAT_EQ(sounds.FindGroup("sounds")->GetVolume(), 0.8f);
}

TEST_F(gcApplicationTest, OnlyPlatformsOfTheTouchLettersAreMobile) {
    Start();
    // Writing out std::pair in the first entry fixes the element type that the remaining braces
    // convert to. An empty platform counts as not mobile.
    for (const auto& [platform, mobile] :
         {std::pair{"pc", false}, {"osx", false}, {"", false}, {"ios", true}, {"Android", true}, {"iPad", true}}) {
        application.edition.SetString("platform", platform);
        EXPECT_EQ(application.IsMobilePlatform(), mobile) << platform;
    }
    application.edition.SetString("platform", "pc");
}

TEST_F(gcApplicationTest, EveryPathUnderTheShareFolderIsMountedDeepestFirst) {
    Start();
    auto at = [](const std::string& path) {
        // Gives the position in the list, or the list's size when the path is absent. "Less than
        // end" below therefore means "is listed", and comparing two positions compares their
        // order.
        return std::find(gcShareFolders.begin(), gcShareFolders.end(), path) - gcShareFolders.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(gcShareFolders.size());
    // Files are listed as well as folders: sound.xml has an entry of its own, ahead of "other",
    // which in turn comes ahead of "main".
    for (const char* path : {"data/share/main", "data/share/main/other", "data/share/main/other/sound.xml", "data/share/image/gui"})
        EXPECT_LT(at(path), end) << path;
    EXPECT_LT(at("data/share/main/other"), at("data/share/main"));
    EXPECT_LT(at("data/share/main/other/sound.xml"), at("data/share/main/other"));
}
}  // namespace
