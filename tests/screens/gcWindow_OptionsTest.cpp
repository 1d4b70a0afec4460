// The options window on the real game: the player's volumes heard as the sliders move, the game
// cursor, the fullscreen switch and its letterbox, OK that keeps and saves, cancel that brings
// back the values of the opening, small desktops, and no player at all. The music is also
// listened to: a fresh process mixes the game's sound into a WAV file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QCCursor.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/QC_GUI_SIMPLE_SLIDER.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCSoundManager.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/resources/QCSoundLibrary.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/screens/gcWindow_Options.h"
#include "tests/screens/gcPlayDriver.h"
#include "tests/support/QORInputInjection.h"
#include "tests/support/QORSoundCapture.h"

namespace {
using Options = gcWindow_Options;

// Reads a setting in two places where it can, the player's stored value and what the game makes of
// it (the volume of a sound group, the cursor drawn), since a control that changed just one of
// them would be wrong.
class gcWindow_OptionsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.StartWithPlayer());
        // QOR::gSettings is global and some tests put in a desktop size of their own, so the real
        // one is kept here and put back in TearDown.
        desktop = {QOR::gSettings->desktopWidth, QOR::gSettings->desktopHeight};
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when there may be no settings to write to.
        if (!QOR::gSettings) return;
        QOR::gSettings->desktopWidth = desktop.first;
        QOR::gSettings->desktopHeight = desktop.second;
    }
    void OpenOptions() {
        driver.ClickControl("Title", 2);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Options"); }));
        driver.Frames(3);  // the slide in ends a frame after the window says it has opened
    }
    // Without a player the title's options button asks for a name first.
    void OpenOptionsByCommand() {
        driver.Game().ExecuteCommand("windows::open::Options");
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Options"); }));
        driver.Frames(3);
    }
    void Close(int32_t button) {
        driver.ClickControl("Options", button);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Options"); }));
    }
    QC_GUI_SIMPLE_SLIDER& Slider(int32_t id) { return dynamic_cast<QC_GUI_SIMPLE_SLIDER&>(*driver.Control("Options", id)); }
    QC_GUI_CHECKBOX_INTERFACE& Box(int32_t id) { return dynamic_cast<QC_GUI_CHECKBOX_INTERFACE&>(*driver.Control("Options", id)); }
    float Gain(const char* group) { return driver.session.Core().sounds.FindGroup(group)->GetVolume(); }
    std::pair<int, int> Knob(int32_t id) {
        QS_TRANSFORM3 world;
        Slider(id).runnerTransform.GetWorld(world);
        return {static_cast<int>(world.position.x), static_cast<int>(world.position.y)};
    }
    // Where the knob takes a press: its hit rectangle lies up and left of its centre.
    std::pair<int, int> Grip(int32_t id) {
        const auto [x, y] = Knob(id);
        return {x - 6, y - 6};
    }
    // Presses the knob and moves the pointer to x; the button stays down.
    void GrabAndMove(int32_t id, int x) {
        const auto [knobX, knobY] = Grip(id);
        driver.MoveTo(knobX, knobY);
        QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, knobX, knobY);
        // The press gets a frame of its own, so that the slider holds the knob before the pointer
        // leaves it.
        driver.Frames();
        driver.MoveTo((knobX + x) / 2, knobY);
        driver.MoveTo(x, knobY);
    }
    void Release() {
        // Let go at 0, 0 whatever the pointer's place, and the tests still expect the dragged
        // value: the slider must not take a value from where the button came up.
        QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 0, 0);
        driver.Frames();
    }
    // The slider's screen x for a value.
    int XFor(int32_t id, float value) {
        QC_GUI_SIMPLE_SLIDER& slider = Slider(id);
        QS_TRANSFORM3 world;
        slider.barTransform.GetWorld(world);
        // The bar's position is its middle, so half the length is taken off first. With the bar at
        // 500 and a track of 200, the value 0.25 gives 500 - 100 + 50 = 450.
        return static_cast<int>(world.position.x - slider.trackLength / 2.0f + value * slider.trackLength);
    }

    gcPlayDriver driver;
    std::pair<int32_t, int32_t> desktop;
};

TEST_F(gcWindow_OptionsTest, OpensOnThePlayersVolumesCursorAndTheFullscreenSetting) {
    OpenOptions();
    const gcPlayer& player = *driver.Player();
    EXPECT_FLOAT_EQ(Slider(Options::kSound).value, player.soundVolume);
    EXPECT_FLOAT_EQ(Slider(Options::kMusic).value, player.musicVolume);
    EXPECT_EQ(Box(Options::kGameCursor).IsChecked(), 1);
    EXPECT_EQ(Box(Options::kFullscreen).IsChecked(), 0);
    EXPECT_TRUE(Box(Options::kFullscreen).visible);
    driver.Frames(10);
    driver.Snapshot("options");
    // The filled part of each bar reaches its knob: 0.8 of the sound bar, 0.6 of the music bar.
    for (auto [id, value] : {std::pair{Options::kSound, 0.8f}, std::pair{Options::kMusic, 0.6f}}) {
        const auto [x, y] = Knob(id);
        EXPECT_EQ(x, XFor(id, value));
        // Looks at a narrow strip that runs 20 pixels past both ends of the bar, so a filling that
        // overshoots would be seen too.
        const auto [left, right] = driver.ColumnsNear(XFor(id, 0.0f) - 20, y - 4, XFor(id, 1.0f) + 20, y + 4, 0xFF2A9D8F, 30);
        EXPECT_GT(left, 0) << id;
        EXPECT_NEAR(right, x, 22) << id;
    }
}

TEST_F(gcWindow_OptionsTest, DraggingTheMusicIsHeardWhileDraggingAndCancelBringsEverythingBack) {
    OpenOptions();
    gcPlayer& player = *driver.Player();
    const float music = player.musicVolume;
    const float sound = player.soundVolume;
    GrabAndMove(Options::kMusic, XFor(Options::kMusic, 0.25f));
    EXPECT_NEAR(player.musicVolume, 0.25f, 0.02f) << "while the button is still down";
    EXPECT_NEAR(Gain("music"), 0.25f, 0.02f);
    driver.MoveTo(XFor(Options::kMusic, 0.0f) - 40, Knob(Options::kMusic).second);
    Release();
    EXPECT_FLOAT_EQ(player.musicVolume, 0.0f);
    EXPECT_FLOAT_EQ(Gain("music"), 0.0f);
    GrabAndMove(Options::kSound, XFor(Options::kSound, 0.5f));
    Release();
    EXPECT_NEAR(Gain("sounds"), 0.5f, 0.02f);
    driver.ClickControl("Options", Options::kGameCursor);
    EXPECT_FALSE(player.gameCursor);
    EXPECT_EQ(driver.Game().Cursor().drawn, 0);
    EXPECT_TRUE(QOR::gWindow->systemCursorShown);
    Close(Options::kCancel);
    EXPECT_FLOAT_EQ(player.musicVolume, music);
    EXPECT_FLOAT_EQ(player.soundVolume, sound);
    EXPECT_FLOAT_EQ(Gain("music"), music) << "heard again at once";
    EXPECT_FLOAT_EQ(Gain("sounds"), sound);
    EXPECT_TRUE(player.gameCursor);
    EXPECT_EQ(driver.Game().Cursor().drawn, 1);
    EXPECT_FALSE(QOR::gWindow->systemCursorShown);
}

TEST_F(gcWindow_OptionsTest, OkKeepsTheNewVolumeAndSavesIt) {
    OpenOptions();
    // Dragged past the end so that the value is exactly 0; the saved text looked for below is then
    // "0" and not some small fraction.
    GrabAndMove(Options::kSound, XFor(Options::kSound, 0.0f) - 30);
    Release();
    Close(Options::kOk);
    EXPECT_FLOAT_EQ(driver.Player()->soundVolume, 0.0f);
    EXPECT_FLOAT_EQ(Gain("sounds"), 0.0f);
    const std::string saved = driver.session.ReadSaved("players.xml");
    EXPECT_NE(saved.find("sound_volume=\"0\""), std::string::npos) << saved;
}

TEST_F(gcWindow_OptionsTest, TheFullscreenBoxSwitchesTheWindowAndItsLetterboxAndCancelSwitchesBack) {
    // Set before the window opens, which hides the fullscreen box on a desktop smaller than the
    // game.
    QOR::gSettings->desktopWidth = 1920;
    QOR::gSettings->desktopHeight = 1080;
    OpenOptions();
    gcApplication& application = gcApplication::Get();
    driver.ClickControl("Options", Options::kFullscreen);
    EXPECT_EQ(Box(Options::kFullscreen).IsChecked(), 1);
    EXPECT_EQ(application.game.GetInt("fullscreen"), 1);
    EXPECT_TRUE(QOR::gSettings->fullscreen);
    EXPECT_TRUE(QOR::gWindow->fullscreen);
    EXPECT_EQ(gcLetterboxSides, 1) << "a wide desktop gets bars beside the screen";
    EXPECT_EQ(gcLetterboxTopBottom, 0);
    // A size that drawing the bars does not leave behind: the width turning to 510 shows that they
    // were drawn, and in the windowed check below the 1 has to stay.
    gcLetterboxTile->SetSize(1.0f, 1.0f);
    driver.session.afterDraw = [&] { application.DrawLetterbox(); };
    driver.Frames(1);
    // The function refers to a local of this test, so it is taken out again after its one frame.
    driver.session.afterDraw = nullptr;
    EXPECT_EQ(gcLetterboxTile->width, 510.0f) << "the bars are drawn";
    Close(Options::kCancel);
    EXPECT_EQ(application.game.GetInt("fullscreen"), 0);
    EXPECT_FALSE(QOR::gSettings->fullscreen);
    EXPECT_FALSE(QOR::gWindow->fullscreen);
    gcLetterboxTile->SetSize(1.0f, 1.0f);
    driver.session.afterDraw = [&] { application.DrawLetterbox(); };
    driver.Frames(1);
    driver.session.afterDraw = nullptr;
    EXPECT_EQ(gcLetterboxTile->width, 1.0f) << "no bars in a window";
}

TEST_F(gcWindow_OptionsTest, ADesktopSmallerThanTheGameHidesTheFullscreenSwitch) {
    QOR::gSettings->desktopWidth = 800;
    QOR::gSettings->desktopHeight = 600;
    OpenOptions();
    for (int32_t id : {Options::kFullscreen, Options::kFullscreenCaption}) {
        const QC_GUI_OBJECT& control = *driver.Control("Options", id);
        EXPECT_FALSE(control.visible) << id;
        EXPECT_FALSE(control.enabled) << id;
    }
    EXPECT_TRUE(Box(Options::kGameCursor).visible);
}

TEST_F(gcWindow_OptionsTest, WithoutAPlayerTheControlsChangeNothingAndOkAndCancelStillClose) {
    driver.session.Core().players.current = nullptr;
    OpenOptionsByCommand();
    // The player's music would be 0.6, so 0.5 shows that nothing was read from a player.
    EXPECT_FLOAT_EQ(Slider(Options::kMusic).value, 0.5f) << "as the window was made";
    const float music = Gain("music");
    GrabAndMove(Options::kMusic, XFor(Options::kMusic, 0.0f));
    Release();
    EXPECT_FLOAT_EQ(Gain("music"), music);
    driver.ClickControl("Options", Options::kFullscreen);
    EXPECT_EQ(gcApplication::Get().game.GetInt("fullscreen"), 0);
    Close(Options::kCancel);
    OpenOptionsByCommand();
    Close(Options::kOk);
}

TEST_F(gcWindow_OptionsTest, TheCreditsOpenOverTheOptionsAndTheirButtonClosesThem) {
    OpenOptions();
    driver.ClickControl("Options", Options::kCredits);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Credits"); }));
    EXPECT_TRUE(driver.IsOpen("Options"));
    driver.Snapshot("credits");
    driver.ClickControl("Credits", 1);
    EXPECT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Credits"); }));
    EXPECT_TRUE(driver.IsShown("Options"));
}

// The loudest sample of each tenth of a second.
std::vector<int32_t> Peaks(const QORTest::WavCapture& capture) {
    std::vector<int32_t> peaks;
    // A tenth of a second over all channels: at 44100 and two channels, 4410 * 2 = 8820 samples.
    const size_t step = static_cast<size_t>(capture.rate / 10) * static_cast<size_t>(capture.channels);
    // A rate below 10 would make the step 0 and the loop endless, so it is then not entered. A
    // last piece shorter than a tenth is left out.
    for (size_t at = 0; step > 0 && at + step <= capture.samples.size(); at += step) {
        int32_t peak = 0;
        for (size_t i = at; i < at + step; ++i) peak = std::max(peak, std::abs(static_cast<int32_t>(capture.samples[i])));
        peaks.push_back(peak);
    }
    return peaks;
}

TEST(gcWindow_OptionsSound, TheMusicSliderIsHeardAtOnceAndCancelBringsTheMusicBack) {
    // How long the slider stayed at zero by the wall clock, at least and at most: the music goes
    // silent in one of the frames of the drag and comes back in the frame of the cancel's click,
    // and a frame takes longer on a busy machine.
    const std::string atZero = QORTest::CapturePath("options_music") + ".at_zero";
    const std::string wav = QORTest::CaptureProgramInFreshProcess("options_music", [atZero] {
        using Clock = std::chrono::steady_clock;
        gcPlayDriver driver;
        if (!driver.StartWithPlayer()) return 3;
        // The engine's loop would stream the music from its sound thread.
        QORTest::StreamingThread streaming(*QOR::gSoundManager);
        // Frames paced as the mixer's clock runs, so that each phase is heard for its time.
        auto play = [&](double seconds) {
            const auto end = Clock::now() + std::chrono::duration<double>(seconds);
            while (Clock::now() < end) {
                driver.Frames();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        };
        play(3.5);  // the playlist's first piece begins
        driver.ClickControl("Title", 2);
        if (!driver.FramesUntil([&] { return driver.IsShown("Options"); })) return 4;
        driver.Frames(3);
        auto& slider = dynamic_cast<QC_GUI_SIMPLE_SLIDER&>(*driver.Control("Options", Options::kMusic));
        QS_TRANSFORM3 knob;
        slider.runnerTransform.GetWorld(knob);
        const int x = static_cast<int>(knob.position.x) - 6;
        const int y = static_cast<int>(knob.position.y) - 6;
        driver.MoveTo(x, y);
        QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
        driver.Frames();
        const auto dragged = Clock::now();
        driver.MoveTo(x - 400, y);
        QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x - 400, y);
        driver.Frames();
        const auto released = Clock::now();
        if (driver.session.Core().sounds.FindGroup("music")->GetVolume() != 0.0f) return 5;
        play(2.0);
        const auto [cancelX, cancelY] = driver.Place("Options", Options::kCancel);
        driver.MoveTo(cancelX, cancelY);
        QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, cancelX, cancelY);
        driver.Frames();
        QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, cancelX, cancelY);
        const auto clicking = Clock::now();
        driver.Frames();
        const auto clicked = Clock::now();
        if (driver.IsOpen("Options") && !driver.FindOpen("Options")->inTransition) return 6;
        std::ofstream(atZero) << std::chrono::duration<double>(clicking - released).count() << " "
                              << std::chrono::duration<double>(clicked - dragged).count() << "\n";
        play(2.0);
        return 0;
    });
    double shortest = 0.0, longestAtZero = 0.0;
    ASSERT_TRUE(std::ifstream(atZero) >> shortest >> longestAtZero);
    std::remove(atZero.c_str());
    const QORTest::WavCapture capture = QORTest::ReadWav(wav);
    ASSERT_GT(capture.Seconds(), 5.0);
    std::vector<int32_t> peaks = Peaks(capture);
    // The capture begins when the game opens its sound, the music once the game has loaded, which
    // takes longer on a busy or cold machine; the game's end is silent. What is heard is taken
    // from the first music to the last.
    peaks.erase(peaks.begin(), std::find_if(peaks.begin(), peaks.end(), [](int32_t peak) { return peak >= 300; }));
    while (!peaks.empty() && peaks.back() < 300) peaks.pop_back();
    // Music, then a stretch of silence as long as the slider stayed at zero, then music again.
    size_t longest = 0, longestEnd = 0;
    for (size_t i = 0, run = 0; i < peaks.size(); ++i) {
        run = peaks[i] < 30 ? run + 1 : 0;
        if (run > longest) {
            longest = run;
            longestEnd = i + 1;
        }
    }
    std::string heard;
    for (int32_t peak : peaks) heard += peak < 30 ? '.' : (peak < 300 ? '-' : '#');
    SCOPED_TRACE(heard);
    // Whole tenths of silence within the time at zero, a tenth each side for the mixer's steps.
    EXPECT_GE(static_cast<double>(longest), 10.0 * shortest - 2.0) << "silent while the music is at zero";
    EXPECT_LE(static_cast<double>(longest), 10.0 * longestAtZero + 1.0) << "silent only while the music is at zero";
    const size_t silenceStart = longestEnd - longest;
    auto loudIn = [&](size_t from, size_t to) {
        int32_t peak = 0;
        for (size_t i = from; i < std::min(to, peaks.size()); ++i) peak = std::max(peak, peaks[i]);
        return peak;
    };
    EXPECT_GT(loudIn(silenceStart >= 15 ? silenceStart - 15 : 0, silenceStart), 300) << "music before the slider moved";
    EXPECT_GT(loudIn(longestEnd, longestEnd + 15), 300) << "cancel brings the music back";
    std::remove(wav.c_str());
}
}  // namespace
