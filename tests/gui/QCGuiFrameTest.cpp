// One widget of every kind on the headless screen, checked at probe pixels of the read-back frame.
#include <gtest/gtest.h>

#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_CHECKBOX5.h"
#include "engine/gui/QC_GUI_LISTBOX.h"
#include "engine/gui/QC_GUI_PROGRESS_BAR.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "tests/support/QORGuiTestFixture.h"

namespace {
constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kGrey = 0xff808080;

class GuiFrame : public GuiScreen {
protected:
    void SetUp() override {
        GuiScreen::SetUp();
        Load("all_kinds.xml");
        MoveTo(1000, 700);
    }
    uint32_t At(int x, int y) { return frame.PixelARGB(x, y); }
};

TEST_F(GuiFrame, EveryKindAtItsPlace) {
    Find<QC_GUI_CHECKBOX5>(20)->SetChecked(1, 0);
    auto* bar = Find<QC_GUI_PROGRESS_BAR>(100);
    bar->fraction = 0.25f;
    bar->UpdateProgress();
    auto* pages = Find<QCGUI_PageNumber>(130);
    pages->pagination.pageCount = 3;
    pages->UpdateArrows();
    Frame();
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    EXPECT_TRUE(SameColour(At(100, 100), kRed));               // button, normal frame
    EXPECT_TRUE(SameColour(At(150, 100), kGrey));              // disabled button
    EXPECT_TRUE(SameColour(At(100, 150), 0xffffffff));         // the check mark...
    EXPECT_TRUE(SameColour(At(92, 143), 0xff800000));          // ...over the box frame
    EXPECT_TRUE(SameColour(At(210, 150), 0xffffff00));         // switch panel
    EXPECT_TRUE(SameColour(At(185, 150), 0xff00ffff));         // knob at the checked end
    EXPECT_TRUE(SameColour(At(300, 100), 0xffff8000));         // panel
    EXPECT_TRUE(SameColour(At(300, 200), kBackground));        // the hidden panel draws nothing
    EXPECT_TRUE(SameColour(At(400, 100), 0xffc8c800));         // nine-slice centre
    EXPECT_TRUE(SameColour(At(382, 86), 0xffc800c8));          // its upper left corner
    EXPECT_TRUE(SameColour(At(500, 100), 0xffff80c0));         // image
    EXPECT_TRUE(SameColour(At(455, 200), kGreen));             // a quarter filled from the left end
    EXPECT_TRUE(SameColour(At(490, 200), 0xff3c3c3c));
    EXPECT_TRUE(SameColour(At(250, 400), 0xff788764));         // slider thumb (frame 6) at 50
    EXPECT_TRUE(SameColour(At(105, 400), 0xff00ff64));         // minus button (frame 0)
    EXPECT_TRUE(SameColour(At(620, 270), 0xff0000c8));         // list selection on the first row
    EXPECT_TRUE(SameColour(At(620, 330), 0xffe6dcb4));         // list panel under the last row
    EXPECT_TRUE(SameColour(At(795, 100), 0xffffffff));         // current page's dot
    EXPECT_TRUE(SameColour(At(805, 100), 0xff5a5a5a));         // the other pages' dots
    EXPECT_TRUE(SameColour(At(740, 100), kGrey));              // no previous page
    EXPECT_TRUE(SameColour(At(860, 100), kRed));               // a next page
}

TEST_F(GuiFrame, PageDotsCentreOnTheControlAndNeedTwoPages) {
    auto* pages = Find<QCGUI_PageNumber>(130);
    constexpr uint32_t kCurrent = 0xffffffff, kOther = 0xff5a5a5a;
    struct Case {
        int32_t count, page;
        uint32_t at775, at785, at795, at805, at815, at825;
    };
    // Dots 10 wide from 800 - (count / 2) * 10, the current one from the left half of the picture.
    const Case cases[] = {
        {4, 2, kBackground, kOther, kOther, kCurrent, kOther, kBackground},
        {1, 0, kBackground, kBackground, kBackground, kBackground, kBackground, kBackground},
        {0, 0, kBackground, kBackground, kBackground, kBackground, kBackground, kBackground},
    };
    for (const Case& c : cases) {
        pages->pagination.pageCount = c.count;
        pages->pagination.currentPage = c.page;
        Frame();
        const int xs[] = {775, 785, 795, 805, 815, 825};
        const uint32_t expected[] = {c.at775, c.at785, c.at795, c.at805, c.at815, c.at825};
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(SameColour(At(xs[i], 100), expected[i])) << c.count << " pages, x " << xs[i];
    }
}

TEST_F(GuiFrame, ButtonShowsItsHoverAndPressedFrames) {
    MoveTo(100, 100);
    EXPECT_TRUE(SameColour(Frame().PixelARGB(100, 100), kGreen));
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 100, 100);
    EXPECT_TRUE(SameColour(Frame().PixelARGB(100, 100), kBlue));
}

TEST_F(GuiFrame, HiddenWidgetsOfEveryKindDrawNothing) {
    for (QC_GUI_OBJECT* widget : container->root->children) widget->SetVisible(0);
    Frame();
    int drawn = 0;
    for (int y = 0; y < frame.height; y += 3)
        for (int x = 0; x < frame.width; x += 3)
            if (!SameColour(At(x, y), kBackground)) ++drawn;
    EXPECT_EQ(drawn, 0);
}

TEST_F(GuiFrame, LabelDrawsItsTextAsItStands) {
    auto* label = Find<QC_GUI_WLABEL>(60);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, u"50%d");
    Frame();
    int ink = 0;
    for (int y = 240; y < 262; ++y)
        for (int x = 95; x < 160; ++x)
            if ((At(x, y) >> 8 & 0xFF) > 0xA0) ++ink;
    // Four glyphs' worth of ink: "%d" is drawn, not formatted away.
    label->SetTextUtf8("50");
    Frame();
    int shorter = 0;
    for (int y = 240; y < 262; ++y)
        for (int x = 95; x < 160; ++x)
            if ((At(x, y) >> 8 & 0xFF) > 0xA0) ++shorter;
    EXPECT_GT(shorter, 10);
    EXPECT_GT(ink, shorter + 10);
}

TEST_F(GuiFrame, LineBoxShowsTypedTextAndCaret) {
    MoveTo(300, 300);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 300, 300);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 300, 300);
    Step();
    Frame();
    int empty = 0;
    for (int y = 288; y < 312; ++y)
        for (int x = 244; x < 356; ++x)
            if ((At(x, y) >> 8 & 0xFF) > 0xA0) ++empty;
    QOR::InjectKeyDown(SDL_SCANCODE_W);
    QOR::InjectKeyUp(SDL_SCANCODE_W);
    Step();
    Frame();
    int typed = 0;
    for (int y = 288; y < 312; ++y)
        for (int x = 244; x < 356; ++x)
            if ((At(x, y) >> 8 & 0xFF) > 0xA0) ++typed;
    EXPECT_GT(typed, empty + 10);
}
}  // namespace
