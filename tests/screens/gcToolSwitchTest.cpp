// The tool switch beside the board as a player sees it: the end the knob leaves open shows the
// tool in hand, the filled cell on teal or the cross on orange, and a click turns it. The help
// pages that teach the two tools show this very switch, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "game/app/gcGame.h"
#include "game/gameplay/gcControl_CheckMode.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
constexpr uint32_t kPrimary = 0xFF2A9D8F;
constexpr uint32_t kWarning = 0xFFE76F51;
constexpr uint32_t kInk = 0xFF2F3A4A;
// The two ends' tiles stand a quarter of the switch's width from its middle.
constexpr int kEnd = 32;
constexpr int kHalfPatch = 16;

// A square of a frame around a point, to be found again in another frame.
struct Patch {
    std::vector<uint32_t> pixels;
};

int Distance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

class gcToolSwitch : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.StartWithPlayer());
        driver.FindOpen("Title")->Close(true);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
        ASSERT_TRUE(driver.Game().StartLevel("pack1.01"));
        driver.DeclineTheTutorial();
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
        driver.ClickControl("GP_Start", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
        driver.Wait(0.5f);
        const gcControl_CheckMode& mode = driver.Game().Gameplay().controls.CheckMode();
        ASSERT_NE(mode.checkBox, nullptr);
        std::tie(x, y) = gcScreenDriver::Place(*static_cast<const QC_GUI_OBJECT*>(mode.checkBox));
    }
    bool SquareInHand() { return driver.Game().Gameplay().controls.IsSquareTool(); }
    int Near(int cx, int cy, uint32_t colour, int tolerance = 12) {
        return driver.CountNear(cx - 20, cy - 20, cx + 20, cy + 20, colour, tolerance);
    }
    Patch Take(int cx, int cy) {
        Patch patch;
        for (int py = cy - kHalfPatch; py < cy + kHalfPatch; ++py)
            for (int px = cx - kHalfPatch; px < cx + kHalfPatch; ++px) patch.pixels.push_back(driver.Pixel(px, py));
        return patch;
    }
    // Whether the last snapshot holds the patch anywhere in the rectangle: four pixels in five
    // within 6 of each channel, the others (edges, which the help page's filtering softens)
    // within 32.
    bool Holds(const Patch& patch, int left, int top, int right, int bottom) {
        const int side = 2 * kHalfPatch;
        for (int py = top; py + side <= bottom; ++py)
            for (int px = left; px + side <= right; ++px) {
                int close = 0;
                bool near = true;
                for (int i = 0; near && i < side * side; ++i) {
                    const int d = Distance(driver.Pixel(px + i % side, py + i / side), patch.pixels[static_cast<size_t>(i)]);
                    near = d <= 32;
                    close += d <= 6;
                }
                if (near && close * 5 >= side * side * 4) return true;
            }
        return false;
    }
    void TurnPages(const char* window, int count) {
        auto& pages = dynamic_cast<QCGUI_PageNumber&>(*driver.Control(window, 7));
        for (int i = 0; i < count; ++i) {
            QS_TRANSFORM3 world;
            pages.pagination.next->transform.GetWorld(world);
            driver.Press(static_cast<int>(world.position.x), static_cast<int>(world.position.y), 1);
            driver.Wait(0.6f);
        }
    }

    gcPlayDriver driver;
    int x = 0;
    int y = 0;
};

TEST_F(gcToolSwitch, TheOpenEndShowsTheToolInHandAndAClickTurnsIt) {
    ASSERT_TRUE(SquareInHand()) << "a level starts with the square tool";
    driver.MoveTo(600, 700);
    driver.Snapshot("tool_switch_square");
    EXPECT_GT(Near(x + kEnd, y - 2, kPrimary), 250) << "the teal tile of the square tool";
    EXPECT_GT(Near(x + kEnd, y - 2, kInk), 300) << "its filled cell";
    EXPECT_EQ(Near(x - kEnd, y - 2, kWarning, 30), 0) << "the cross is under the knob";

    driver.Click(x, y);
    driver.Wait(0.5f);
    ASSERT_FALSE(SquareInHand());
    driver.MoveTo(600, 700);
    driver.Snapshot("tool_switch_cross");
    EXPECT_GT(Near(x - kEnd, y - 2, kWarning), 250) << "the orange tile of the cross";
    EXPECT_EQ(Near(x + kEnd, y - 2, kPrimary, 30), 0) << "the square is under the knob";
    EXPECT_EQ(Near(x + kEnd, y - 2, kInk, 30), 0);

    driver.Click(x, y);
    driver.Wait(0.5f);
    EXPECT_TRUE(SquareInHand());
}

TEST_F(gcToolSwitch, TheHelpTeachesBothToolsWithTheSwitchOfTheLevel) {
    driver.MoveTo(600, 700);
    driver.Snapshot();
    const Patch square = Take(x + kEnd, y - 2);
    const Patch knobRight = Take(x - kEnd, y - 2);
    driver.Click(x, y);
    driver.Wait(0.5f);
    driver.MoveTo(600, 700);
    driver.Snapshot();
    const Patch cross = Take(x - kEnd, y - 2);

    // How to play, page 1, and How to solve, page 3, each show both states beside their board.
    for (const auto& [window, turns] : {std::pair{"Help_Gameplay", 0}, std::pair{"Help_Solving", 2}}) {
        SCOPED_TRACE(window);
        driver.Game().ExecuteCommand(std::string("windows::open::") + window);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown(window); }));
        TurnPages(window, turns);
        driver.Snapshot(std::string("tool_switch_in_") + window);
        // The page's picture: 560 x 250 in the middle of the dialog, above its text.
        EXPECT_TRUE(Holds(square, 232, 180, 792, 440)) << "the square tool in hand";
        EXPECT_TRUE(Holds(cross, 232, 180, 792, 440)) << "the cross in hand";
        EXPECT_TRUE(Holds(knobRight, 232, 180, 792, 440)) << "the knob";
        driver.FindOpen(window)->Close(true);
        driver.Frames(3);
    }
}
}  // namespace
