// The loading screen's splashes, fades and its handshake with "Fade_Transition", on the headless
// engine with a manual clock; the worker's progress is set by the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/platform/QS_THREAD.h"
#include "engine/platform/QS_IMAGE.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCStringTable.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "game/app/gcCreateWindow.h"
#include "game/app/gcLoaderScreen.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QCManualClock.h"

namespace fs = std::filesystem;

namespace {
// The length of one frame; at 20 ms the times in these tests are multiples of 0.02 s.
constexpr uint32_t kFrameMs = 20;
// The fade window the loader looks for by name. It takes 0.2 s to open, which the expected times
// below count on.
constexpr const char* kFade =
    "<window _type=\"G_WINDOW_SIMPLE\" _name=\"Fade_Transition\" _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" "
    "_timeShow=\"0.2\" _modal=\"1\" _layer=\"100\"/>";

// The attributes go into the element as written, and each entry names the same picture, which
// SetUp creates. A count of 0 gives a description that is present but has no splash.
std::string Splashes(const std::string& attributes, int count) {
    std::string text = "<screen_loading><splashes " + attributes + ">";
    for (int i = 0; i < count; ++i) text += "<s><FILE>splash.png</FILE><POS>512 384</POS><HOT_SPOT/></s>";
    return text + "</splashes></screen_loading>";
}

// A test calls Make and then RunUntil, which steps the engine; the draw callback updates and draws
// the loader and notes the time at which it is first done.
class gcLoaderScreenTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/qor-loader-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        start = name;
        fs::create_directories(start / "Resources/data/share/main/other");
        fs::current_path(start);
        QOR::InitAppPaths();
        engine = std::make_unique<QCHeadlessEngine>("loader");
        engine->Settings().updateCap = 0;
        engine->Settings().drawCap = 0;
        QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
        QS_IMAGE splash;
        splash.width = splash.height = 16;
        // Opaque grey: a white picture would be held as its alphas, a shape of its own.
        splash.rgba.assign(16 * 16 * 4, 255);
        // Lowers the first byte of each four and leaves the others at 255, so the pixel is no
        // longer white and its alpha stays full.
        for (size_t channel = 0; channel < splash.rgba.size(); channel += 4) splash.rgba[channel] = 0xC0;
        ASSERT_TRUE(splash.WritePng((start / "Resources/splash.png").string()));
        gcInstallWindowFactory(windows);
        engine->onDraw = [this] {
            // The engine can draw before Make has created the loader.
            if (!loader) return;
            loader->Update();
            loader->Draw();
            // Records the first time only. 0 stands for not done yet, which works because elapsed
            // has grown before a frame is drawn.
            if (!done && loader->IsDone()) done = elapsed;
        };
    }

    void TearDown() override {
        // The loader holds a pointer to the window manager and goes first; the windows are deleted
        // while the engine still exists. The working folder is changed back before the temporary
        // one is removed.
        loader.reset();
        windows.DeleteAll();
        engine.reset();
        fs::current_path(previous);
        fs::remove_all(start);
    }

    // The description and the windows, then the screen as the game's start makes it.
    void Make(const std::string& description, bool withFade = true) {
        // The files must be complete before the folder is mounted. Each stream is a temporary that
        // closes at the end of its statement, so its text is on disk by then.
        if (!description.empty()) std::ofstream(start / "Resources/data/share/main/other/screen_loading.xml") << description;
        if (withFade) std::ofstream(start / "Resources/data/share/main/other/fade.xml") << kFade;
        // Neither file was written, so the folder is empty and mounting it answers -1 instead of
        // 1.
        if (description.empty() && !withFade) {
            EXPECT_EQ(QOR::gResources->MountGroup("data/share/main/other"), -1) << "an empty folder";
        } else {
            ASSERT_EQ(QOR::gResources->MountGroup("data/share/main/other"), 1);
        }
        if (withFade) {
            ASSERT_NE(windows.CreateWindowFromFile("data/share/main/other fade.xml"), nullptr);
        }
        loader = std::make_unique<gcLoaderScreen>(&windows);
        // Loads the splashes of the description; the tests read their number straight after Make.
        loader->AcquirePictures();
    }

    // Frames until the time (seconds since the screen came); the worker is done from `workerDone` on.
    void RunUntil(float seconds, float workerDone = 0.0f) {
        // The time is counted from the first frame, not from the last call, so calls carry on from
        // one another. The small margin absorbs the rounding of repeated additions of 0.02;
        // without it a call could run one frame too many.
        while (elapsed + 1e-4f < seconds) {
            clock.Advance(kFrameMs);
            elapsed += kFrameMs / 1000.0f;
            // Set before the step, so the frame that reaches workerDone already sees a finished
            // worker. With the default of 0 that is the first frame. The progress is not taken
            // back later.
            if (elapsed + 1e-4f >= workerDone) loader->progress = 100;
            ASSERT_EQ(engine->StepFrames(1), 1);
        }
    }

    // The alpha is the top byte of the vertex colour, 255 for a splash that has not begun to fade.
    uint32_t SplashAlpha(size_t index) const { return loader->splashes[index]->quadVertices[0].colour >> 24; }
    bool FadeOpen() { return windows.FindOpen("Fade_Transition") != nullptr; }

    // Initialised when the fixture is built, before SetUp changes the working folder.
    fs::path previous = fs::current_path();
    fs::path start;
    QCManualClock clock;
    std::unique_ptr<QCHeadlessEngine> engine;
    QCStringTable strings;
    // Takes the address of strings, which is therefore declared before it.
    QCWindowManager windows{&strings};
    std::unique_ptr<gcLoaderScreen> loader;
    float elapsed = 0.0f;
    float done = 0.0f;
};

// Three splashes of 2 s end at 2, 4 and 6 s. The fade then takes 0.2 s to open, so the loader is
// done between the checks at 6.2 and 6.35 s. The worker finishes at 1 s and must not shorten any
// of this.
TEST_F(gcLoaderScreenTest, EachSplashStaysItsTimeAndTheFadeComesAfterTheLast) {
    Make(Splashes("time_per_splash=\"2.0\" time_fade=\"0.2\"", 3));
    ASSERT_EQ(loader->splashes.size(), 3u);
    RunUntil(1.98f, 1.0f);
    EXPECT_EQ(SplashAlpha(0), 255u);
    RunUntil(2.1f, 1.0f);
    EXPECT_LT(SplashAlpha(0), 255u) << "the first fades after its 2 s";
    EXPECT_EQ(SplashAlpha(1), 255u);
    RunUntil(5.98f, 1.0f);
    EXPECT_FALSE(FadeOpen()) << "the worker was done at 1 s, but the splashes are not";
    EXPECT_EQ(SplashAlpha(2), 255u);
    RunUntil(6.2f, 1.0f);
    EXPECT_TRUE(FadeOpen());
    EXPECT_LT(SplashAlpha(2), 255u);
    EXPECT_EQ(done, 0.0f);
    RunUntil(6.35f, 1.0f);
    EXPECT_GT(done, 6.0f) << "done once the fade has finished opening";
    EXPECT_TRUE(FadeOpen()) << "and now closing over the first screen";
}

TEST_F(gcLoaderScreenTest, AKeySkipsToTheNextSplashWhichIsTimedFromThen) {
    Make(Splashes("time_per_splash=\"2.0\" time_fade=\"0.2\"", 3));
    RunUntil(0.5f);
    // Skipped at 0.5 s, the second splash has its full 2 s and lasts until about 2.5 s: still
    // opaque at 2.46, fading at 2.6. Timed from the start of the screen it would have lasted until
    // 4 s.
    loader->SkipSplash();
    RunUntil(0.6f);
    EXPECT_LT(SplashAlpha(0), 255u);
    RunUntil(2.46f);
    EXPECT_EQ(SplashAlpha(1), 255u);
    RunUntil(2.6f);
    EXPECT_LT(SplashAlpha(1), 255u);
}

TEST_F(gcLoaderScreenTest, WithoutSplashesTheFadeComesWithTheWorker) {
    Make(Splashes("", 0));
    // The worker's time of 10 s lies beyond this call, so the fade has nothing to start it. The
    // next call lets the worker finish at 1.02 s.
    RunUntil(1.0f, 10.0f);
    EXPECT_FALSE(FadeOpen());
    RunUntil(1.1f, 1.02f);
    EXPECT_TRUE(FadeOpen());
}

TEST_F(gcLoaderScreenTest, AnEmptySplashTimeFadesOneSplashEachFrame) {
    Make(Splashes("time_per_splash=\"\"", 3));
    // Two frames of 0.02 s move the index from 0 to 2, and the third frame ends the last splash,
    // all without a finished worker.
    RunUntil(0.04f, 10.0f);
    EXPECT_EQ(loader->splashIndex, 2);
    RunUntil(0.06f, 10.0f);
    EXPECT_TRUE(loader->AllSplashesShown());
    EXPECT_LT(SplashAlpha(0), 255u);
}

TEST_F(gcLoaderScreenTest, WithoutItsDescriptionOrItsFadeItIsDoneWithTheWorker) {
    Make("", false);
    EXPECT_TRUE(loader->splashes.empty());
    RunUntil(0.5f, 10.0f);
    EXPECT_EQ(done, 0.0f);
    // With no fade to wait for, the loader is done in the very frame in which the worker finishes,
    // the 27th: 27 x 0.02 = 0.54 s.
    RunUntil(0.6f, 0.54f);
    EXPECT_NEAR(done, 0.54f, 0.001f);
}

TEST_F(gcLoaderScreenTest, MissingSplashFilesAreSkipped) {
    // Three entries: one with its picture, one whose file does not exist and one that names no
    // file. Just the first becomes a splash.
    Make("<screen_loading><splashes><s><FILE>splash.png</FILE></s><s><FILE>none.png</FILE></s><s/></splashes></screen_loading>");
    EXPECT_EQ(loader->splashes.size(), 1u);
}

// A worker that has failed says so before its progress says done, and returns only later.
int32_t FailSlowly(intptr_t argument) {
    auto* loader = reinterpret_cast<gcLoaderScreen*>(argument);
    // Stored before the progress, so whoever sees 100 also finds the failure.
    loader->result = QOR::kRefused;
    loader->progress = 100;
    while (!QOR::StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return QOR::kRefused;
}

TEST_F(gcLoaderScreenTest, AFailedWorkerIsKnownAsFailedOnceItsProgressSaysDone) {
    Make("", false);
    // Has to be set before Start, which runs it on the worker thread.
    loader->workerFunction = &FailSlowly;
    QOR::gLoader = loader.get();
    loader->Start();
    while (loader->progress < 100) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The worker is still waiting for its stop request, so its exit code is not there yet and the
    // failure can be read from the loader's result alone.
    EXPECT_EQ(QOR::GetLoaderThreadExitCode(), QOR::kStillActive) << "the thread's own code would say nothing yet";
    EXPECT_EQ(loader->result.load(), QOR::kRefused);
    EXPECT_TRUE(loader->IsDone());
    loader.reset();  // stops and joins the worker
    QOR::gLoader = nullptr;
}

TEST_F(gcLoaderScreenTest, ThePlateBehindASplashFadesWithIt) {
    Make(Splashes("time_per_splash=\"0.1\" time_fade=\"1\" back_color=\"255 10 20 30\"", 1));
    // The splash starts to fade at 0.1 s and takes 1 s, so at 0.6 s it is about half transparent.
    RunUntil(0.6f, 10.0f);
    const uint32_t splash = loader->splashes[0]->quadVertices[0].colour;
    ASSERT_LT(splash >> 24, 255u);
    // The plate's vertex colour is white with the splash's alpha; the colour given in back_color
    // does not appear in it.
    EXPECT_EQ(loader->backPlate.quad[0].colour, (splash & 0xFF000000u) | 0x00FFFFFFu);
    EXPECT_EQ(loader->backPlate.width, 1024.0f);
    EXPECT_EQ(loader->backPlate.height, 768.0f);
}

// The renderer's shaders for the shapes of texture the screen does not draw are built while only
// the clock waits: once the worker is done, one shape a frame.
TEST_F(gcLoaderScreenTest, OnceTheWorkerIsDoneTheRendererWarmsUpAShapeAFrame) {
    Make(Splashes("time_per_splash=\"5\" time_fade=\"0.2\"", 1));
    RunUntil(0.2f, 10.0f);
    EXPECT_EQ(QOR::gRenderer->ShapesDrawn(), 1u << 3) << "the 16 x 16 splash alone while the worker runs";
    for (int frame = 1; frame <= 4; ++frame) {
        // Runs exactly one frame, with the worker done. The count of shapes goes 2, 3, 4 and then
        // stays at 4.
        RunUntil(elapsed + kFrameMs / 1000.0f, 0.0f);
        EXPECT_EQ(std::popcount(QOR::gRenderer->ShapesDrawn()), std::min(1 + frame, 4)) << frame;
    }
}

// The start a player waits through: the card and its fade, then the fade window's two fades
// (modal while it closes), together under 0.9 s; each fade lasts some frames, so it is seen.
TEST_F(gcLoaderScreenTest, TheShippedCardAndFadesEndWithinTheirBudgetAndEachFadeIsSeen) {
    const fs::path shipped = QOR_RESOURCES_DIR;
    // Stored as fade.xml in the folder that Make mounts. Make is told not to write its own fade,
    // which would replace this copy.
    fs::copy_file(shipped / "data/share/main/windows/fade_transition.xml", start / "Resources/data/share/main/other/fade.xml");
    fs::create_directories(start / "Resources/data/share/image/splash");
    fs::copy_file(shipped / "data/share/image/splash/splash1.png", start / "Resources/data/share/image/splash/splash1.png");
    std::ifstream description(shipped / "data/share/main/other/screen_loading.xml");
    Make(std::string(std::istreambuf_iterator<char>(description), std::istreambuf_iterator<char>()), false);
    QCWindow* fade = windows.CreateWindowFromFile("data/share/main/other fade.xml");
    ASSERT_NE(fade, nullptr);
    ASSERT_EQ(loader->splashes.size(), 1u);
    constexpr float kBudget = 0.9f;
    constexpr float kSeenFor = 3.0f / 60.0f;
    // The four times follow one another, so their sum is the shortest wait the shipped files allow
    // once the worker is done.
    EXPECT_LT(loader->splashTime + loader->fadeTime + fade->showTime + fade->hideTime, kBudget);
    // Three frames at 60 a second, 0.05 s; the margin keeps a value of exactly 0.05 from failing
    // through rounding.
    for (float fadeTime : {loader->fadeTime, fade->showTime, fade->hideTime}) EXPECT_GE(fadeTime + 1e-4f, kSeenFor);

    // The 0.03 s leaves room for the 20 ms steps, as the splash time need not be a multiple of
    // them.
    RunUntil(loader->splashTime + 0.03f);
    EXPECT_TRUE(FadeOpen()) << "the worker was done at once";
    RunUntil(kBudget);
    EXPECT_GT(done, loader->splashTime);
    EXPECT_FALSE(FadeOpen()) << "the fade has closed again";
}
}  // namespace
