// Widgets driven through the real input road: SDL events, the pump, the key and mouse hooks,
// the tree's dispatch; the widgets read the input state themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_CHECKBOX5.h"
#include "engine/gui/QC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/QC_GUI_LINEBOX.h"
#include "engine/gui/QC_GUI_LISTBOX.h"
#include "engine/gui/QC_GUI_PANEL.h"
#include "engine/gui/QC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/QC_GUI_SLIDER13.h"
#include "tests/support/QORGuiTestFixture.h"

namespace {
using Codes = std::vector<int32_t>;

// Tests start from a newly loaded all_kinds.xml with the answers emptied, so the codes they read
// come from their own input. Reading a widget's codes with CodesOf also uses them up: a second
// call shows only what came since the first.
class WidgetInput : public GuiScreen {
protected:
    void SetUp() override {
        GuiScreen::SetUp();
        Load("all_kinds.xml");
        MoveTo(1000, 700);  // away from every widget
        answers.clear();
    }
};

// Traced through the steps, a button answers 3 when the pointer enters, 7 on the press, 8 on the
// release over it and 4 when the pointer leaves.
TEST_F(WidgetInput, ButtonHoverPressAndClick) {
    auto* button = Find<QC_GUI_BUTTON5>(10);
    ASSERT_NE(button, nullptr);
    MoveTo(100, 100);
    EXPECT_EQ(button->state, QC_GUI_BUTTON5::kHovered);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 100, 100);
    Step();
    EXPECT_EQ(button->state, QC_GUI_BUTTON5::kPressed);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 100, 100);
    Step();
    EXPECT_EQ(button->state, QC_GUI_BUTTON5::kHovered);
    EXPECT_EQ(CodesOf(10), (Codes{3, 7, 8}));
    MoveTo(1000, 700);
    EXPECT_EQ(CodesOf(10), (Codes{4}));
    EXPECT_EQ(button->state, QC_GUI_BUTTON5::kNormal);
}

// Leaving ends the pressed state at once and answers 4. The release outside then adds no 8, so an
// abandoned press does not count as a click.
TEST_F(WidgetInput, ButtonLeftWhilePressedClicksNothing) {
    auto* button = Find<QC_GUI_BUTTON5>(10);
    MoveTo(100, 100);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 100, 100);
    Step();
    MoveTo(1000, 700);
    EXPECT_EQ(button->state, QC_GUI_BUTTON5::kNormal);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 1000, 700);
    Step();
    EXPECT_EQ(CodesOf(10), (Codes{3, 7, 4}));
}

// The 3 comes from the pointer entering; neither the right button nor the key may add a 7 or an 8
// to it.
TEST_F(WidgetInput, RightButtonAndKeysDoNotPressAButton) {
    MoveTo(100, 100);
    QOR::InjectMouseButtonDown(SDL_BUTTON_RIGHT, 100, 100);
    Step();
    QOR::InjectMouseButtonUp(SDL_BUTTON_RIGHT, 100, 100);
    Step();
    Press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(CodesOf(10), (Codes{3}));
}

TEST_F(WidgetInput, DisabledButtonIgnoresThePointerUntilEnabled) {
    auto* button = Find<QC_GUI_BUTTON5>(11);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->state, QC_GUI_BUTTON5::kDisabled);
    MoveTo(150, 100);
    Click(150, 100);
    EXPECT_EQ(CodesOf(11), Codes{});
    button->SetEnabled(1);
    // Enabling gives the normal state even though the pointer already rests on the button. The
    // hover starts with the next move, hence the step to x = 151.
    EXPECT_EQ(button->state, QC_GUI_BUTTON5::kNormal);
    MoveTo(151, 100);
    Click(151, 100);
    EXPECT_EQ(CodesOf(11), (Codes{3, 7, 8}));
}

// Unlike a button, a check box pressed and then left keeps the press: no 4 is answered, and the
// release outside still toggles it and answers 8.
TEST_F(WidgetInput, CheckBoxPressedLeftAndReleasedOutsideStillChecks) {
    auto* box = Find<QC_GUI_CHECKBOX5>(20);
    ASSERT_NE(box, nullptr);
    MoveTo(100, 150);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 100, 150);
    Step();
    MoveTo(1000, 700);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 1000, 700);
    Step();
    EXPECT_EQ(box->IsChecked(), 1);
    EXPECT_EQ(CodesOf(20), (Codes{3, 7, 8}));
    // Inside a checked box every move answers a hover.
    MoveTo(101, 150);
    MoveTo(102, 151);
    EXPECT_EQ(CodesOf(20), (Codes{3, 3}));
    Click(102, 151);
    EXPECT_EQ(box->IsChecked(), 0);
    EXPECT_EQ(CodesOf(20), (Codes{7, 8}));
}

// A key pressed over the box gives the same codes as a mouse click, 7 and 8 after the 3 of
// entering.
TEST_F(WidgetInput, KeyOverAHoveredCheckBoxTogglesIt) {
    auto* box = Find<QC_GUI_CHECKBOX5>(20);
    MoveTo(100, 150);
    Press(SDL_SCANCODE_X);
    EXPECT_EQ(box->IsChecked(), 1);
    EXPECT_EQ(CodesOf(20), (Codes{3, 7, 8}));
}

TEST_F(WidgetInput, SwitchTogglesOnThePressAndRefusesWhileMoving) {
    auto* box = Find<QC_GUI_CHECKBOX_IOS>(30);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsChecked(), 1);
    EXPECT_FLOAT_EQ(box->knobTransform.position.x, -15.0f);
    MoveTo(200, 150);
    // All three events are queued before a single Step, so the second press arrives while the knob
    // is still on its way. Had it toggled too, the switch would be back at 1.
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 200, 150);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 200, 150);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 200, 150);
    Step();
    EXPECT_EQ(box->IsChecked(), 0);
    // Two answers come for one change of state, so an owner has to ask IsChecked rather than count
    // the answers.
    EXPECT_EQ(CodesOf(30), (Codes{8, 8}));
    box->SetChecked(1, 1);  // refused too: the knob still moves
    EXPECT_EQ(box->IsChecked(), 0);
}

// The second argument of 1 skips the travel: the knob stands at 15, opposite the checked end at
// -15, and nothing is left in bots.
TEST_F(WidgetInput, SwitchSetImmediatelyPutsTheKnobAtItsEnd) {
    auto* box = Find<QC_GUI_CHECKBOX_IOS>(30);
    box->SetChecked(0, 1);
    EXPECT_FLOAT_EQ(box->knobTransform.position.x, 15.0f);
    EXPECT_EQ(box->bots.Size(), 0u);
}

TEST_F(WidgetInput, PanelDragMovesItByThePointer) {
    auto* panel = Find<QC_GUI_PANEL>(40);
    ASSERT_NE(panel, nullptr);
    MoveTo(300, 100);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 300, 100);
    Step();
    MoveTo(315, 100);
    MoveTo(330, 100);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 330, 100);
    Step();
    EXPECT_FLOAT_EQ(panel->transform.position.x, 330.0f);
    // Each move during the drag answers one 9. The panel ends 30 further right, as far as the
    // pointer went from 300 to 330.
    EXPECT_EQ(CodesOf(40), (Codes{3, 7, 9, 9, 8}));
    panel->movable = 0;
    MoveTo(331, 100);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 331, 100);
    Step();
    MoveTo(340, 100);
    EXPECT_FLOAT_EQ(panel->transform.position.x, 330.0f);
    // A panel that is not movable still answers the press with 7, but the move after it gives no 9
    // and leaves the position alone.
    EXPECT_EQ(CodesOf(40), (Codes{7}));
}

TEST_F(WidgetInput, PanelDragEndsWithTheReleaseEvenAfterAFastMove) {
    auto* panel = Find<QC_GUI_PANEL>(40);
    MoveTo(300, 100);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 300, 100);
    Step();
    MoveTo(400, 100);  // further than half the panel in one move: it leaves, then follows
    EXPECT_FLOAT_EQ(panel->transform.position.x, 400.0f);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 400, 100);
    Step();
    EXPECT_EQ(panel->dragging, 0);
    MoveTo(420, 100);  // the button is up: the panel stays
    EXPECT_FLOAT_EQ(panel->transform.position.x, 400.0f);
    // The release brings no 8 here, unlike in the slow drag above; the end of the drag shows in
    // the dragging field instead.
    EXPECT_EQ(CodesOf(40), (Codes{3, 7, 9, 3}));
}

// Starts each test with the line box focused by a click. That click's 7 is still unread, so it
// heads the first list of codes a test reads.
class LineBoxInput : public WidgetInput {
protected:
    void SetUp() override {
        WidgetInput::SetUp();
        box = Find<QC_GUI_LINEBOX>(80);
        ASSERT_NE(box, nullptr);
        MoveTo(300, 300);
        Click(300, 300);
    }
    QC_GUI_LINEBOX* box = nullptr;
};

TEST_F(LineBoxInput, ClickFocusesAndKeysType) {
    EXPECT_EQ(box->focus, 1);
    EXPECT_EQ(CodesOf(80), (Codes{7}));
    Press(SDL_SCANCODE_A);
    Press(SDL_SCANCODE_B);
    Press(SDL_SCANCODE_1);
    EXPECT_EQ(box->GetText(), u"ab1");
    EXPECT_EQ(box->caret, 3);
    // Each typed character answers one 10, and the caret moves along behind it.
    EXPECT_EQ(CodesOf(80), (Codes{10, 10, 10}));
}

// From "abc" with the caret at 3, Left goes to 2, Backspace removes the 'b' before the caret and
// Delete the 'c' after it.
TEST_F(LineBoxInput, ArrowsBackspaceAndDeleteEdit) {
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_LEFT, SDL_SCANCODE_BACKSPACE})
        Press(key);
    EXPECT_EQ(box->GetText(), u"ac");
    EXPECT_EQ(box->caret, 1);
    Press(SDL_SCANCODE_DELETE);
    EXPECT_EQ(box->GetText(), u"a");
    Press(SDL_SCANCODE_LEFT);
    Press(SDL_SCANCODE_LEFT);  // stays at 0
    EXPECT_EQ(box->caret, 0);
    Press(SDL_SCANCODE_RIGHT);
    Press(SDL_SCANCODE_RIGHT);  // not past the end
    EXPECT_EQ(box->caret, 1);
    // The three 10s belong to the three letters typed; moving the caret, Backspace and Delete
    // answer nothing.
    EXPECT_EQ(CodesOf(80), (Codes{7, 10, 10, 10}));
}

TEST_F(LineBoxInput, HeldKeyRepeatsAndCapsLockTypesCapitals) {
    QOR::InjectKeyDown(SDL_SCANCODE_Z);
    Step();
    // A repeat types another character without a release in between, so one held key gives "zz".
    QOR::InjectKeyRepeat(SDL_SCANCODE_Z);
    Step();
    QOR::InjectKeyUp(SDL_SCANCODE_Z);
    Step();
    EXPECT_EQ(box->GetText(), u"zz");
    QOR::InjectKeyDown(SDL_SCANCODE_Q, KMOD_CAPS);
    Step();
    QOR::InjectKeyUp(SDL_SCANCODE_Q, KMOD_CAPS);
    Step();
    EXPECT_EQ(box->GetText(), u"zzQ");
}

// 'x' is refused because it is listed in forbidden, Tab and Return without being listed. The caret
// is hidden by hand before each key, so that its return can be seen. Refused keys answer no 10.
TEST_F(LineBoxInput, RefusedCharactersStillRestartTheBlink) {
    box->forbidden.assign(1, u'x');
    for (SDL_Scancode key : {SDL_SCANCODE_X, SDL_SCANCODE_TAB, SDL_SCANCODE_RETURN}) {
        box->caretVisible = 0;
        Press(key);
        EXPECT_EQ(box->caretVisible, 1);
    }
    EXPECT_EQ(box->GetText(), u"");
    EXPECT_EQ(CodesOf(80), (Codes{7}));
}

TEST_F(LineBoxInput, LimitOfFiveCharacters) {
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D, SDL_SCANCODE_E,
                             SDL_SCANCODE_F})
        Press(key);
    EXPECT_EQ(box->GetText(), u"abcde");
    // Backspace takes away the 'e', which shows that the refused sixth letter left neither text
    // nor a caret step behind.
    Press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(box->GetText(), u"abcd");
    EXPECT_EQ(box->caret, 4);
}

// Focus is lost by a click elsewhere, after which keys no longer reach the text.
TEST_F(LineBoxInput, ClickOutsideTakesTheFocusAndTheCaretHides) {
    MoveTo(1000, 700);
    Click(1000, 700);
    EXPECT_EQ(box->focus, 0);
    Press(SDL_SCANCODE_A);
    EXPECT_EQ(box->GetText(), u"");
    Step();
    EXPECT_EQ(box->caretVisible, 0);
}

TEST_F(LineBoxInput, WithClickFocusDisabledOnlyTheOwnerGivesFocus) {
    // SetUp has already focused the box, so a click elsewhere has to take the focus away before
    // the flag can be tested.
    MoveTo(1000, 700);
    Click(1000, 700);
    box->clickFocusDisabled = 1;
    MoveTo(300, 300);
    Click(300, 300);
    EXPECT_EQ(box->focus, 0);
    Press(SDL_SCANCODE_A);
    EXPECT_EQ(box->GetText(), u"");
    box->SetFocus(1);
    Press(SDL_SCANCODE_A);
    EXPECT_EQ(box->GetText(), u"a");
}

// Typing leaves the caret behind the text, SetText puts it at 0. A text of 6 characters against
// the limit of 5 is refused whole, not cut, and the old one stays.
TEST_F(LineBoxInput, SetTextPutsTheCaretInFront) {
    box->SetText(u"abc");
    EXPECT_EQ(box->caret, 0);
    box->SetText(u"abcdef");  // over the limit: refused
    EXPECT_EQ(box->GetText(), u"abc");
}

// The selection stops at both ends of the four rows: Down goes 1, 2, 3 and stays, and five Ups
// from 3 end at 0. The arrow keys can select a row that the panel has no room to show.
TEST_F(WidgetInput, ListBoxRowsByClickAndArrowKeys) {
    auto* list = Find<QC_GUI_LISTBOX>(90);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowHeight, 30);  // a 90-pixel panel, three rows
    MoveTo(600, 300);
    Click(600, 300);  // the middle row
    EXPECT_EQ(list->selectedRow, 1);
    EXPECT_EQ(CodesOf(90), (Codes{7}));
    Press(SDL_SCANCODE_DOWN);
    Press(SDL_SCANCODE_DOWN);  // the fourth row, never drawn
    Press(SDL_SCANCODE_DOWN);  // no fifth
    EXPECT_EQ(list->selectedRow, 3);
    EXPECT_EQ(*list->GetSelectedText(), u"fourth");
    for (int i = 0; i < 5; ++i) Press(SDL_SCANCODE_UP);
    EXPECT_EQ(list->selectedRow, 0);
    MoveTo(1000, 700);  // the keys only count over the list
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(list->selectedRow, 0);
}

// One click moves the value by a step of 5: up from 50 to 55, then twice down to 45. The value
// follows the press, and the release adds no 8.
TEST_F(WidgetInput, SliderPlusButtonStepsTheValue) {
    auto* slider = Find<QC_GUI_SLIDER13>(110);
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(slider->built, 1);
    EXPECT_FLOAT_EQ(slider->value, 50.0f);
    MoveTo(395, 400);  // the plus button, half a part inside the end
    Click(395, 400);
    EXPECT_FLOAT_EQ(slider->value, 55.0f);
    EXPECT_EQ(CodesOf(110), (Codes{3, 7, 10}));
    MoveTo(105, 400);
    Click(105, 400);
    Click(105, 400);
    EXPECT_FLOAT_EQ(slider->value, 45.0f);
}

TEST_F(WidgetInput, SliderThumbDragSnapsToTheStep) {
    auto* slider = Find<QC_GUI_SLIDER13>(110);
    MoveTo(250, 400);  // the thumb at 50
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 250, 400);
    Step();
    // Values snap downwards to a step of 5: the nearest step to 69.2 would be 70, but 65 is
    // expected.
    MoveTo(300, 400);  // 50 + 50 / 2.6 = 69.2: 65
    EXPECT_FLOAT_EQ(slider->value, 65.0f);
    // This is 133 to the right of the middle, past the 130 where the thumb stops, so the value is
    // held at 100.
    MoveTo(383, 400);  // near the end: the maximum
    EXPECT_FLOAT_EQ(slider->value, 100.0f);
    EXPECT_FLOAT_EQ(slider->thumbTransform.position.x, 130.0f);
    // Drops the codes of the drag so far, so that the check below sees only leaving the track and
    // the release.
    answers.clear();
    MoveTo(500, 400);  // off the track: the drag ends where it was
    EXPECT_EQ(slider->thumbState, QC_BASESLIDER::kHovered);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 500, 400);
    Step();
    EXPECT_FLOAT_EQ(slider->value, 100.0f);
    EXPECT_EQ(CodesOf(110), (Codes{10}));
}

// The runner travels 90 pixels centred on x = 600, so value 0 lies at 555 and a move to 600 gives
// 45 / 90 = 0.5. Unlike the slider above, this one keeps following the pointer beyond its track,
// with the value held at 1. Each move answers one 9.
TEST_F(WidgetInput, SimpleSliderFollowsItsRunner) {
    auto* slider = Find<QC_GUI_SIMPLE_SLIDER>(120);
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->trackLength, 90.0f);
    EXPECT_FLOAT_EQ(slider->runnerTransform.position.x, -45.0f);
    MoveTo(555, 500);  // the runner, at value 0
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 555, 500);
    Step();
    MoveTo(600, 500);
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    MoveTo(700, 500);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 700, 500);
    Step();
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    EXPECT_FLOAT_EQ(slider->runnerTransform.position.x, 45.0f);
    EXPECT_EQ(CodesOf(120), (Codes{7, 9, 9, 8}));
}

TEST_F(WidgetInput, PageNumberArrowsTurnPagesWithinTheCount) {
    auto* pages = Find<QCGUI_PageNumber>(130);
    ASSERT_NE(pages, nullptr);
    int changes = 0;
    // The callback is handed the address of changes as its data, so it counts page changes apart
    // from the answered codes.
    pages->pagination.changeCallback = {&changes, [](void* data) { return ++*static_cast<int*>(data); }};
    pages->pagination.pageCount = 2;
    // Called after the count is set by hand, to bring the arrows in line with it: page 0 of 2 has
    // no previous page.
    pages->UpdateArrows();
    EXPECT_EQ(pages->pagination.previous->state, QC_GUI_BUTTON5::kDisabled);
    MoveTo(860, 100);
    Click(860, 100);
    EXPECT_EQ(pages->pagination.currentPage, 1);
    EXPECT_EQ(pages->pagination.next->state, QC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(CodesOf(130), (Codes{0, 0, 0}));  // hover, press and the page change, all as the control
    Click(860, 100);  // a disabled arrow does not react
    EXPECT_EQ(pages->pagination.currentPage, 1);
    MoveTo(740, 100);
    Click(740, 100);
    EXPECT_EQ(pages->pagination.currentPage, 0);
    // The two real page turns are counted; the click on the disabled arrow between them is not.
    EXPECT_EQ(changes, 2);
}
}  // namespace
