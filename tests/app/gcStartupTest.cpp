// The game from its main function to its end, headless on the shipped Resources: the loop runs in
// real time and the test watches each drawn frame from the draw hook.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/platform/QS_IMAGE.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/shell/QC_LOADER.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcMain.h"
#include "game/screens/gcScreens.h"
#include "tests/app/gcGameSession.h"
#include "tests/support/QORDrawProbes.h"
#include "tests/support/QORInputInjection.h"

namespace fs = std::filesystem;

namespace {
// Both saved files lie in the folder before the start. ExpectReplacedWhole demands that the game's
// own save differs from these bytes, so a text equal to what the game writes would fail the test.
constexpr const char* kOldPlayers =
    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Players current=\"Ann\">\n\t<player name=\"Ann\" sound_volume=\"0.5\" "
    "music_volume=\"0.5\" passed_tutorial=\"false\" game_cursor=\"true\">\n\t\t<playeritems>\n\t\t\t<item name=\"life\" "
    "count=\"5\" />\n\t\t\t<item name=\"error\" count=\"5\" />\n\t\t</playeritems>\n\t</player>\n</Players>\n";
constexpr const char* kOldGame = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<game>\n\t<param key=\"fullscreen\" value=\"0\" />\n</game>\n";

// The play button of the first title: a 220 x 64 strip frame centred 80 px below the screen's
// centre; a probe inside its body, away from the label and the cursor.
constexpr int kButtonLeft = 512 - 110;
constexpr int kButtonTop = 384 + 80 - 32;
constexpr int kProbeX = 30;
constexpr int kProbeY = 30;
// With the button spanning x 402 to 621 and y 432 to 495, this point is inside it, and the same
// point moved by 200 each way, (800, 670), is outside.
constexpr int kMouseX = 600;
constexpr int kMouseY = 470;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A failed load is recorded and the image is returned all the same, so the test goes on and its
// later comparisons fail too.
QS_IMAGE Picture(const std::string& path) {
    QS_IMAGE image;
    EXPECT_TRUE(image.Load(std::string(QOR_RESOURCES_DIR) + "/" + path)) << path;
    return image;
}

// What the test saw, frame by frame.
struct Watch {
    // A drawn frame handles one step at most. Input injected in one step shows in the picture that
    // the next step reads.
    enum class Step { Splash, Loading, Title, Hover, Press, Closing };
    Step step = Step::Splash;
    QS_IMAGE frame;
    QS_IMAGE splash = Picture("data/share/image/splash/splash1.png");
    QS_IMAGE button = Picture("data/share/image/gui/btn_primary.png");
    // These flags are set once and never cleared, because what they watch for may last just a few
    // frames and is checked after the loop has ended.
    bool splashSeen = false;
    bool workerDone = false;
    bool fadeOpened = false;
    bool loaderGoneWithFadeOpen = false;
    bool fadeClosed = false;
    uint32_t buttonNormal = 0;
    uint32_t buttonHover = 0;
    uint32_t buttonPressed = 0;
    // Initialised after the pictures above, so the time limit does not count their loading.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};
// The draw hook is a plain function without room for state, so it reaches the test's local Watch
// through this pointer. It must be set before the loop runs, as WatchedDraw does not check it.
Watch* gWatch = nullptr;

// Null means either that there is no core yet or that no such window is open, so a null alone does
// not prove that a window has closed.
QCWindow* FindOpen(const char* name) {
    gcCore* core = gcApplication::Get().core;
    return core ? core->windows.FindOpen(name) : nullptr;
}

uint32_t ButtonPixel(const QS_IMAGE& frame) { return frame.PixelARGB(kButtonLeft + kProbeX, kButtonTop + kProbeY); }

int32_t WatchedDraw(intptr_t value) {
    // The game draws first, so the back buffer read below holds the current frame.
    gcOnDraw(value);
    Watch& watch = *gWatch;
    if (std::chrono::steady_clock::now() - watch.started > std::chrono::seconds(60)) {
        ADD_FAILURE() << "the start-up did not reach its end";
        QOR::InjectWindowClose();
        return 1;
    }
    if (QOR::gLoader && QOR::gLoader->progress > 99) watch.workerDone = true;
    if (FindOpen("Fade_Transition")) watch.fadeOpened = true;
    if (!QOR::gLoader && FindOpen("Fade_Transition")) watch.loaderGoneWithFadeOpen = true;
    switch (watch.step) {
        case Watch::Step::Splash:
            EXPECT_TRUE(QOR::gRenderer->ReadBackBuffer(watch.frame));
            // The title card covers the screen, drawn one to one about its middle.
            for (auto [x, y] : {std::pair{144, 306}, {512, 200}, {880, 370}, {300, 600}}) {
                // Half the difference in size maps a screen point to the picture: were it 1280
                // wide, screen x 144 would be picture x 144 + 128 = 272.
                const uint32_t card = watch.splash.PixelARGB(x + (watch.splash.width - 1024) / 2, y + (watch.splash.height - 768) / 2);
                EXPECT_TRUE(QOR::Test::NearARGB(watch.frame.PixelARGB(x, y), card, 3)) << x << ", " << y;
            }
            watch.splashSeen = true;
            QOR::InjectKeyDown(SDL_SCANCODE_SPACE);
            QOR::InjectKeyUp(SDL_SCANCODE_SPACE);
            watch.step = Watch::Step::Loading;
            break;
        case Watch::Step::Loading:
            // Before the fade opens it is not found either, so fadeOpened is needed to tell a
            // closed fade from one still to come.
            if (gcAppState == 1 && watch.fadeOpened && !FindOpen("Fade_Transition")) {
                watch.fadeClosed = true;
                // Moves the mouse off the button, so that the Title step reads its normal look.
                QOR::InjectMouseMove(kMouseX + 200, kMouseY + 200);
                watch.step = Watch::Step::Title;
            }
            break;
        case Watch::Step::Title:
            // Read before the mouse moves onto the button; the hover look is left to a later
            // frame.
            EXPECT_TRUE(QOR::gRenderer->ReadBackBuffer(watch.frame));
            watch.buttonNormal = ButtonPixel(watch.frame);
            QOR::InjectMouseMove(kMouseX, kMouseY);
            watch.step = Watch::Step::Hover;
            break;
        case Watch::Step::Hover:
            EXPECT_TRUE(QOR::gRenderer->ReadBackBuffer(watch.frame));
            watch.buttonHover = ButtonPixel(watch.frame);
            QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, kMouseX, kMouseY);
            watch.step = Watch::Step::Press;
            break;
        case Watch::Step::Press:
            EXPECT_TRUE(QOR::gRenderer->ReadBackBuffer(watch.frame));
            watch.buttonPressed = ButtonPixel(watch.frame);
            // The release and the close go in together. Closing then just lets frames pass until
            // the loop ends, still under the time limit above.
            QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, kMouseX, kMouseY);
            QOR::InjectWindowClose();
            watch.step = Watch::Step::Closing;
            break;
        case Watch::Step::Closing:
            break;
    }
    return 1;
}

int32_t WatchFromTheLoop(intptr_t) {
    // Replaces the function inside the existing draw delegate, which must be there by the time
    // onStart runs. The game still draws because WatchedDraw calls gcOnDraw itself.
    QOR::gHooks.onDraw->function = &WatchedDraw;
    return 0;
}

// A file written through a temporary file and a rename leaves the old file's bytes with the
// name that still links to them; a file rewritten in place would change them too.
void ExpectReplacedWhole(const fs::path& file, const fs::path& held, const std::string& oldBytes) {
    EXPECT_EQ(ReadText(held), oldBytes) << file;
    const std::string now = ReadText(file);
    EXPECT_NE(now, oldBytes) << file;
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // begins with the byte order mark and the declaration.
    EXPECT_EQ(now.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n", 0), 0u) << file;
    EXPECT_NE(now.find("\n\t<"), std::string::npos) << file << " is indented by tabs";
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(now.c_str())) << file;
}

TEST(gcStartup, FromMainToTheTitleAndOutThroughTheWindowsClose) {
    gcGameSession folders;
    folders.WriteSaved("players.xml", kOldPlayers);
    folders.WriteSaved("game.xml", kOldGame);
    // A second name for the same file, not a copy: a copy would keep the old bytes even if the
    // game rewrote the file in place.
    fs::create_hard_link(folders.saveFolder / "players.xml", folders.saveFolder / "players.held");
    fs::create_hard_link(folders.saveFolder / "game.xml", folders.saveFolder / "game.held");
    fs::current_path(folders.start);
    QOR::InitAppPaths();

    Watch watch;
    gWatch = &watch;
    QOR::gHooks.onStart = QS_DELEGATE::Create(&WatchFromTheLoop);
    gcRegisterScreens();
    const int32_t result = gcMain(0);
    // The test created this delegate, so it frees it and clears the hook, leaving no dangling
    // pointer for a later start in this process.
    delete QOR::gHooks.onStart;
    QOR::gHooks.onStart = nullptr;
    gWatch = nullptr;

    EXPECT_EQ(result, QOR::kNormalEnd);
    // An exit status keeps the low eight bits: 100500 = 392 * 256 + 148.
    EXPECT_EQ(result & 0xFF, 148) << "the exit status the shell shows";
    EXPECT_TRUE(watch.splashSeen);
    EXPECT_TRUE(watch.workerDone);
    EXPECT_TRUE(watch.fadeOpened);
    EXPECT_TRUE(watch.loaderGoneWithFadeOpen) << "the first screen comes while the fade is still over it";
    EXPECT_TRUE(watch.fadeClosed);
    // Stops here if a step was missed, since the button colours would then still be zero.
    ASSERT_EQ(watch.step, Watch::Step::Closing);
    // The strip's frames lie side by side, 220 px apart, so the same probe is at x 30, 250 and
    // 470.
    const uint32_t normal = watch.button.PixelARGB(kProbeX, kProbeY);
    const uint32_t hover = watch.button.PixelARGB(220 + kProbeX, kProbeY);
    const uint32_t pressed = watch.button.PixelARGB(440 + kProbeX, kProbeY);
    EXPECT_TRUE(QOR::Test::NearARGB(watch.buttonNormal, normal, 3));
    EXPECT_TRUE(QOR::Test::NearARGB(watch.buttonHover, hover, 3));
    EXPECT_TRUE(QOR::Test::NearARGB(watch.buttonPressed, pressed, 3));
    // If the picture's two frames matched at the probe, the hover check above would prove nothing.
    EXPECT_NE(normal, hover);

    ExpectReplacedWhole(folders.saveFolder / "players.xml", folders.saveFolder / "players.held", kOldPlayers);
    ExpectReplacedWhole(folders.saveFolder / "game.xml", folders.saveFolder / "game.held", kOldGame);
    EXPECT_NE(ReadText(folders.saveFolder / "players.xml").find("name=\"Ann\""), std::string::npos);
    // A set, because a directory is listed in no particular order.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folders.saveFolder)) names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"players.xml", "players.held", "game.xml", "game.held", gcApplication::kLockFile}))
        << "no temporary file is left behind, only the lock of the copy that ran";
}
}  // namespace
