// The reset-selection button pressed on a real level before anything is selected: the shipped
// tip answers in the game's language, fades in beside the controls and closes again by itself,
// and the level goes on as before.
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QC_GUI_PANEL9.h"
#include "engine/platform/QS_IMAGE.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcControls.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
constexpr const char* kTip = "GP_FeedBack_Reset";
constexpr int32_t kTipText = 102;

// The right and bottom edges are exclusive, and a pixel counts once however many of its channels
// differ, alpha included.
int Differing(const QS_IMAGE& a, const QS_IMAGE& b, int left, int top, int right, int bottom) {
    int differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) differing += a.PixelARGB(x, y) != b.PixelARGB(x, y);
    return differing;
}

class gcResetFeedback : public testing::TestWithParam<const char*> {};

TEST_P(gcResetFeedback, AnswersAPressWithoutASelectionWithATipThatClosesByItself) {
    const std::string language = GetParam();
    gcScreenDriver driver;
    // The language must be set before Start, so that the game comes up in it.
    driver.session.SetValue("game.xml", "lang", language);
    ASSERT_TRUE(driver.Start());
    driver.FindOpen("Title")->Close(true);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
    gcGame& game = driver.session.Game();
    ASSERT_TRUE(game.StartLevel("pack1.03"));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
    driver.ClickControl("GP_Start", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));

    const gcControl_ButtonResetSelection& reset = game.Gameplay().controls.ResetSelection();
    QS_TRANSFORM3 world;
    reset.sprite.transform->GetWorld(world);
    // Position minus anchor is the sprite's left edge, and half the width leads on to its centre:
    // position 900, anchor 20 and width 60 give 910.
    const int x = static_cast<int>(world.position.x - world.anchor.x + reset.sprite.width / 2.0f);
    const int y = static_cast<int>(world.position.y - world.anchor.y + reset.sprite.height / 2.0f);
    driver.MoveTo(x, y);
    // This must be a copy: Snapshot answers a reference to the driver's one frame, which the next
    // Snapshot overwrites. The pointer already rests on the button here, so hovering is not among
    // the differences measured later.
    const QS_IMAGE before = driver.Snapshot();
    driver.Click(x, y);
    ASSERT_TRUE(driver.IsOpen(kTip)) << "the press opens the tip";
    EXPECT_EQ(driver.LabelText(kTip, kTipText), driver.session.Core().strings.GetText("gp_feedback_txt_reset"));
    EXPECT_EQ(reset.active, 0) << "nothing was selected";
    EXPECT_FALSE(game.Gameplay().paused) << "the level goes on under the tip";

    // Nearly opened (1.2 s), it shows its text left of the controls.
    driver.Frames(55);
    // The 55 frames make 1.1 s, and the tip must not have closed by itself yet.
    ASSERT_TRUE(driver.IsOpen(kTip));
    // The language in the name keeps the second run from overwriting the first one's picture.
    const QS_IMAGE shown = driver.Snapshot("reset_feedback_" + language);
    const auto [tipX, tipY] = driver.Place(kTip, kTipText);
    // The rectangle is 300 x 20, or 6000 pixels, so more than a tenth of them must have changed.
    EXPECT_GT(Differing(before, shown, tipX - 150, tipY - 10, tipX + 150, tipY + 10), 600) << "the tip's text";
    const auto* panel = dynamic_cast<const QC_GUI_PANEL9*>(driver.Control(kTip, 100));
    ASSERT_NE(panel, nullptr);
    // Compares the panel's right edge, its centre plus half its width, with the button's left
    // edge.
    EXPECT_LT(static_cast<float>(driver.Place(kTip, 100).first) + panel->width / 2.0f,
              static_cast<float>(x) - reset.sprite.width / 2.0f)
        << "the tip stays left of the button";
    // Then it closes again by itself.
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen(kTip); }, 120));
    // Uses the rectangle measured while the tip was open. A single changed pixel fails this, so
    // the picture behind the text has to stand still between the two snapshots.
    EXPECT_EQ(Differing(before, driver.Snapshot(), tipX - 150, tipY - 10, tipX + 150, tipY + 10), 0) << "and is gone";
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, gcResetFeedback, testing::Values("en", "ru"));
}  // namespace
