// The finish window's stars as they are heard: the game plays into OpenAL Soft's wave writer, in a
// process of its own, and the capture holds the three star sounds in their order. The capture is
// mixed in real time, so the test runs on its own after the parallel run (its name says so).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/gui/QCWindow.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/resources/QCSoundLibrary.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/gameplay/gcElement.h"
#include "tests/screens/gcScreenDriver.h"
#include "tests/support/QORSoundCapture.h"

namespace {
// The first note of each star sound (tools/make_sounds.py): C6, E6 and G6.
constexpr double kFirstNotes[] = {1046.5, 1318.5, 1568.0};
constexpr double kStarTime = 0.6;

// Wins level 1 of pack 1 and lets the stars appear with the game's time kept to the clock's, so
// that the capture, which is mixed in real time, hears them as far apart as they are played.
int WinAndListen() {
    gcScreenDriver driver;
    if (!driver.Start()) return 3;
    gcGame& game = driver.session.Game();
    gcPlayer* player = game.Players().CurrentPlayer();
    if (!player) return 4;
    player->musicVolume = 0.0f;  // nothing but the effects
    driver.session.Core().sounds.FindGroup("music")->SetVolume(0.0f);
    driver.FindOpen("Title")->Close(true);
    driver.Frames(3);
    if (!game.StartLevel("pack1.01")) return 5;
    driver.DeclineTheTutorial();
    if (!driver.FramesUntil([&] { return driver.IsShown("GP_Start"); })) return 5;
    driver.ClickControl("GP_Start", 1);
    driver.Frames(20);
    pugi::xml_document level;
    if (!level.load_file((std::string(QOR_RESOURCES_DIR) + "/pack1/01.xml").c_str())) return 6;
    int index = 0;
    for (const pugi::xml_node cell : level.child("level").child("gElements").children("c")) {
        if (cell.attribute("type").as_int() == 100) {
            const gcElement* element = game.Gameplay().process.FindCell(index % 5, index / 5);
            driver.Click(static_cast<int>(element->CentreX()), static_cast<int>(element->CentreY()));
        }
        ++index;
    }
    // From the win on, the game's time is the clock's, frames as slow as the build makes them:
    // the win's chime has rung out before the finish window opens.
    QOR::gFrameTimer->maxDeltaSeconds = 0.25f;
    auto last = std::chrono::steady_clock::now();
    auto next = last;
    const auto paced = [&] {
        next += std::chrono::milliseconds(20);
        std::this_thread::sleep_until(next);
        const auto now = std::chrono::steady_clock::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
        last += elapsed;
        driver.session.Frames(1, static_cast<uint32_t>(elapsed.count()));
    };
    for (int frame = 0; frame < 1000 && !driver.IsOpen("GP_Finish"); ++frame) {
        // A quick win also earns a trophy, announced before the finish: a player closes it.
        if (driver.IsShown("Trophy_Get")) driver.ClickControl("Trophy_Get", 1);
        paced();
    }
    if (!driver.IsOpen("GP_Finish")) return 7;
    const auto listening = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - listening < std::chrono::seconds(3)) paced();
    const QC_GUI_OBJECT* third = driver.Control("GP_Finish", 22);
    return third && third->visible ? 0 : 8;
}

TEST(gcStarSoundsRealTime, TheStarsAreHeardOneByOneHigherEachTime) {
    const std::string wav = QORTest::CaptureProgramInFreshProcess("star_sounds", &WinAndListen);
    const QORTest::WavCapture heard = QORTest::ReadWav(wav);
    ASSERT_EQ(heard.rate, QORTest::kCaptureRate);
    const auto runs = heard.SoundRuns(0.1);
    ASSERT_GE(runs.size(), 3u);
    const size_t first = runs.size() - 3;
    for (size_t i = 0; i < 3; ++i) {
        const auto [start, end] = runs[first + i];
        SCOPED_TRACE(i);
        // Only the sound's first note rings in its first 50 ms.
        const double pitch = heard.PeriodHertz(start + heard.rate / 200, start + heard.rate / 20, 800.0, 2200.0);
        EXPECT_NEAR(pitch, kFirstNotes[i], kFirstNotes[i] * 0.04);
        EXPECT_LT(static_cast<double>(end - start) / heard.rate, kStarTime);
        if (i > 0) {
            EXPECT_NEAR(static_cast<double>(start - runs[first + i - 1].first) / heard.rate, kStarTime, 0.1);
        }
    }
    std::remove(wav.c_str());
}
}  // namespace
