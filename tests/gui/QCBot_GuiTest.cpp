/*
 * Steps the show and hide fades by hand and checks visibility, alpha and the tick on which they
 * report their end. Tick stores the frame time in the global hooks before it sends the message;
 * the answer is 0 while the bot runs and kFinished when it is done. The first tick starts a fade
 * without using up its time, so a fade of 1.0 in steps of 0.25 takes five ticks. The fixture puts
 * the global time back to 0 after a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QCBot_Gui.h"
#include "engine/gui/QC_GUI_OBJECT.h"

namespace {
int32_t Tick(QC_BASE& bot, float dt) {
    QOR::gHooks.frameTime = dt;
    return bot.HandleMessage(QC_BASE::kTick, 0, 0, 0, 0);
}

// The override records without calling the base, so applied shows what SetAlpha was given, while
// the alpha field is set elsewhere.
class AlphaProbe : public QC_GUI_OBJECT {
public:
    AlphaProbe() : QC_GUI_OBJECT(1) {}
    void SetAlpha(float value) override { applied.push_back(value); }
    std::vector<float> applied;
};

class GuiBots : public ::testing::Test {
protected:
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }
};
}  // namespace

TEST_F(GuiBots, ShowWithoutTimeIsVisibleAtZeroThenOpaqueOnTheSecondTick) {
    QC_GUI_OBJECT root(0);
    auto* child = new AlphaProbe;
    root.Attach(child);
    QCBot_GuiShow show(0.0f, 0.0f, &root);
    // Constructing the bot already hides the tree, child included, before a tick arrives.
    EXPECT_EQ(root.visible, 0);
    EXPECT_EQ(child->visible, 0);
    EXPECT_EQ(root.alpha, 0.0f);
    EXPECT_EQ(Tick(show, 0.1f), 0);
    EXPECT_EQ(child->visible, 1);
    EXPECT_EQ(child->alpha, 0.0f);
    EXPECT_EQ(Tick(show, 0.1f), QC_BASE::kFinished);
    EXPECT_EQ(child->alpha, 1.0f);
    EXPECT_EQ(child->applied.back(), 1.0f);
}

TEST_F(GuiBots, ShowFadesInOverItsTime) {
    QC_GUI_OBJECT root(0);
    QCBot_GuiShow show(1.0f, 0.0f, &root);
    Tick(show, 0.25f);  // start: lerp child added and started in the same pass
    std::vector<float> alphas;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Tick(show, 0.25f), 0);
        alphas.push_back(root.alpha);
    }
    // Multiples of 0.25 are exact in a float, so the vectors can be compared without a tolerance.
    EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(Tick(show, 0.25f), QC_BASE::kFinished);
    EXPECT_EQ(root.alpha, 1.0f);
}

TEST_F(GuiBots, HideWithoutTimeHidesAtStartAndEndsOnItsFirstRunningTick) {
    QC_GUI_OBJECT root(0);
    QCBot_GuiHide hide(0.0f, 0.0f, &root);
    EXPECT_EQ(Tick(hide, 0.1f), 0);
    EXPECT_EQ(root.visible, 0);
    EXPECT_EQ(root.alpha, 0.0f);
    EXPECT_EQ(Tick(hide, 0.1f), QC_BASE::kFinished);
}

TEST_F(GuiBots, HideFadesOutThenHides) {
    QC_GUI_OBJECT root(0);
    QCBot_GuiHide hide(0.5f, 0.0f, &root);
    Tick(hide, 0.25f);
    EXPECT_EQ(root.alpha, 1.0f);
    EXPECT_EQ(Tick(hide, 0.25f), 0);
    EXPECT_EQ(root.alpha, 0.5f);
    EXPECT_EQ(root.visible, 1);
    // The target stays visible during the fade; alpha reaches 0 and the widget is hidden in the
    // same tick that reports the end.
    EXPECT_EQ(Tick(hide, 0.25f), QC_BASE::kFinished);
    EXPECT_EQ(root.alpha, 0.0f);
    EXPECT_EQ(root.visible, 0);
}
