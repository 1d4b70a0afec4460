// A first start through the title as a player makes it: the name entry, the packs screen, back
// at the title with the greeting, and the players window.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindow_Editbox.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_LINEBOX.h"
#include "engine/gui/QC_GUI_LISTBOX.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QCPlayerManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
// The colour of the greeting's letters; GreetingColumns accepts pixels within 30 of it, which
// leaves room for softened edges.
constexpr uint32_t kInk = 0xFF2F3A4A;

// The game starts here with no player at all, so each test has to make its first one through the
// name entry. The accessors look their windows up afresh at each call, and the places are worked
// out from the greeting's own measures, so that the tests follow its font and layout.
class gcTitleFlow : public testing::Test {
protected:
    void SetUp() override {
        // This has to come before Start, as the first name entry appears only while there is no
        // current player.
        driver.session.SetDefaultPlayer(false);
        ASSERT_TRUE(driver.Start());
        ASSERT_TRUE(driver.IsShown("Title"));
    }
    QCPlayerManager& Players() { return driver.session.Core().players; }
    // The lookup is among the loaded windows, so the greeting is found whether it is open or not.
    // A window of another type makes the cast throw, which googletest reports as a failure.
    gcWindow_TitleTop& Greeting() { return dynamic_cast<gcWindow_TitleTop&>(*driver.FindLoaded("Title_Top")); }
    QCWindow_Editbox& Entry() { return dynamic_cast<QCWindow_Editbox&>(*driver.FindLoaded("Players_EditBox")); }
    // The pointer over the middle of the greeting's link.
    std::pair<int, int> LinkPlace() {
        const gcWindow_TitleTop& greeting = Greeting();
        const QS_VECTOR2 place = greeting.GreetingPlace();
        // The link lies under the greeting's line: one line height down is its top, and half its
        // own height more is its middle. With the line at 100, a line height of 40 and a half
        // height of 12, the pointer goes to 152.
        return {static_cast<int>(place.x), static_cast<int>(place.y + greeting.bigStyle.font->lineHeight + greeting.halfLineHeight)};
    }
    // Ink of the greeting's line, which reads "Welcome!" or "Hello, <name>!".
    std::pair<int, int> GreetingColumns() {
        const QS_VECTOR2 place = Greeting().GreetingPlace();
        const int top = static_cast<int>(place.y);
        // The strip runs from 100 to 924, equally far to both sides of 512, and is one line high,
        // so the link below adds no ink to it. The answer is the first and the last column with
        // ink.
        return driver.ColumnsNear(100, top, 924, top + static_cast<int>(Greeting().bigStyle.font->lineHeight), kInk, 30);
    }

    gcScreenDriver driver;
};

// The order matters: the welcome is measured while nobody has a name, and the greeting by name
// only after the way through the menu and back.
TEST_F(gcTitleFlow, AFirstPlayerIsNamedAtPlayAndGreetedBackAtTheTitle) {
    EXPECT_EQ(Players().current, nullptr);
    EXPECT_TRUE(driver.IsOpen("Title_Top"));
    driver.Snapshot("title_welcome");
    const auto [welcomeLeft, welcomeRight] = GreetingColumns();
    EXPECT_GT(welcomeRight - welcomeLeft, 60) << "the welcome is drawn";

    driver.ClickControl("Title", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players_EditBox"); }));
    QCWindow_Editbox& entry = Entry();
    EXPECT_EQ(entry.GetText(), u"Player") << "preset with the localised default name";
    EXPECT_EQ(entry.lineBox->maxCharacters, 20u);
    EXPECT_EQ(entry.okButton->state, QC_GUI_BUTTON5::kNormal);
    EXPECT_EQ(entry.cancelButton->state, QC_GUI_BUTTON5::kDisabled) << "until the entry's own check";
    // Six presses for the six letters of "Player".
    for (int i = 0; i < 6; ++i) driver.PressKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(entry.okButton->state, QC_GUI_BUTTON5::kDisabled) << "an empty name";
    driver.Type("Ann");
    EXPECT_EQ(entry.GetText(), u"Ann");
    EXPECT_EQ(entry.okButton->state, QC_GUI_BUTTON5::kNormal);
    // The cancel button, disabled when the entry opened, has been woken by the input since.
    EXPECT_EQ(entry.cancelButton->state, QC_GUI_BUTTON5::kNormal);
    driver.Snapshot("name_entry");

    driver.ClickControl("Players_EditBox", QCWindow_Editbox::kOkId);
    // No wait stands between the click and these checks: the player must be current and in the
    // saved file by the time ClickControl returns.
    ASSERT_NE(Players().current, nullptr);
    EXPECT_EQ(Players().current->name, u"Ann");
    EXPECT_NE(driver.session.ReadSaved("players.xml").find("name=\"Ann\""), std::string::npos) << "saved at once";
    // The sidebar alone may show while the screens are still changing, so Settled is awaited too
    // before the title is expected to be gone.
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Sidebar") && driver.Settled(); }));
    EXPECT_FALSE(driver.IsOpen("Title"));
    EXPECT_FALSE(driver.IsOpen("Title_Top"));
    for (const char* bar : {"Back", "Sumie", "Heart"}) EXPECT_TRUE(driver.IsOpen(bar)) << bar;
    driver.Snapshot("menu_bar");

    // The sidebar's way back fades to the title, which greets the player by name.
    driver.ClickControl("Sidebar", 5);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Title") && driver.Settled(); }));
    for (const char* bar : {"Back", "Sidebar", "Sumie", "Heart"}) EXPECT_FALSE(driver.IsOpen(bar)) << bar;
    EXPECT_EQ(Greeting().playerName, u"Ann");
    driver.Snapshot("title_greeting");
    const auto [helloLeft, helloRight] = GreetingColumns();
    const uint32_t expected = Greeting().bigStyle.font->MeasureLine(u"Hello, Ann!");
    // The ink lies inside the advances of the text, a few pixels of bearing short of them.
    EXPECT_NEAR(helloRight - helloLeft + 1, static_cast<int>(expected) - 6, 8);
}

// Selecting a player in the list and being the current player are kept apart throughout: Bob is
// selected, asked about and deleted, while "Player" stays current to the end.
TEST_F(gcTitleFlow, PlayersMakesASecondPlayerDeletesItAfterTheQuestionAndPlaysWithTheFirst) {
    driver.ClickControl("Title", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players_EditBox"); }));
    driver.ClickControl("Players_EditBox", QCWindow_Editbox::kOkId);  // the preset "Player"
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Sidebar") && driver.Settled(); }));
    driver.ClickControl("Sidebar", 5);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Title") && driver.Settled(); }));

    // Beside the link nothing happens; on it, the players window opens.
    auto [x, y] = LinkPlace();
    // The link reaches half its width to each side of x, so this click falls 20 pixels past its
    // right end.
    driver.Click(x + static_cast<int>(Greeting().halfLinkWidth) + 20, y);
    // The frames give a wrongly opened window time to appear; checked at once, its absence would
    // prove little.
    driver.Frames(10);
    EXPECT_FALSE(driver.IsOpen("Players"));
    driver.MoveTo(x, y);
    EXPECT_TRUE(Greeting().LinkHighlighted());
    driver.Snapshot("title_link_lit");
    driver.Click(x, y);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players"); }));
    // The pointer is kept for the rest of the test, and the same list is read again after the
    // second player is made and after it is deleted.
    auto* list = dynamic_cast<QC_GUI_LISTBOX*>(driver.Control("Players", 4));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows.size(), 1u);
    // The selected text is reached through a pointer, so it is checked before it is read.
    ASSERT_NE(list->GetSelectedText(), nullptr);
    EXPECT_EQ(*list->GetSelectedText(), u"Player");

    driver.ClickControl("Players", 5);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players_EditBox"); }));
    // The reverse of the first entry: the preset name now belongs to a player, so it cannot be
    // confirmed but the entry can be cancelled at once.
    EXPECT_EQ(Entry().okButton->state, QC_GUI_BUTTON5::kDisabled) << "the preset name is taken";
    EXPECT_EQ(Entry().cancelButton->state, QC_GUI_BUTTON5::kNormal);
    for (int i = 0; i < 6; ++i) driver.PressKey(SDL_SCANCODE_BACKSPACE);
    driver.Type("Bob");
    driver.ClickControl("Players_EditBox", QCWindow_Editbox::kOkId);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players") && !driver.IsOpen("Players_EditBox"); }));
    ASSERT_EQ(list->rows.size(), 2u);
    EXPECT_EQ(*list->GetSelectedText(), u"Bob") << "the new row is selected";
    EXPECT_EQ(Players().current->name, u"Player") << "a second player is not made current";
    driver.Snapshot("players");
    auto [rowX, rowY] = driver.Place("Players", 4);
    // The list's place is its centre. The band counted runs from 76 to 44 pixels above it and is
    // 300 wide, 9600 pixels in all, of which over 4000 must have the bar's colour; the name's
    // letters cover some of the rest.
    EXPECT_GT(driver.CountNear(rowX - 150, rowY - 120 + 44, rowX + 150, rowY - 120 + 76, 0xFFA8D8D0, 40), 4000)
        << "the selection bar on the second row";
    // The area holds 170 by 30, that is 5100 pixels, so more than half must be the button's fill.
    EXPECT_GT(driver.CountNear(640, 365, 810, 395, 0xFFE76F51, 12), 3000) << "the delete button";

    driver.ClickControl("Players", 6);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players_Confirm_Del"); }));
    // The question names the selected row's player, not the current one, so the right player is
    // about to go.
    EXPECT_EQ(dynamic_cast<gcWindow_ConfirmEx&>(*driver.FindOpen("Players_Confirm_Del")).extraText, u"Bob");
    driver.Snapshot("players_delete_question");
    driver.ClickControl("Players_Confirm_Del", QCWindow_Confirm::kYes);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Players_Confirm_Del"); }));
    // The deletion is checked in three places: the manager no longer finds Bob, the list falls
    // back to its one remaining row and selects it, and the saved file no longer has the name.
    EXPECT_EQ(Players().FindPlayer(u"Bob"), nullptr);
    ASSERT_EQ(list->rows.size(), 1u);
    EXPECT_EQ(*list->GetSelectedText(), u"Player");
    EXPECT_EQ(driver.session.ReadSaved("players.xml").find("Bob"), std::string::npos);

    driver.ClickControl("Players", 8);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Players"); }));
    EXPECT_TRUE(driver.IsOpen("Title")) << "the players window returns to the title";
    // Deleting a player who was not current must leave the current one alone.
    EXPECT_EQ(Players().current->name, u"Player");
}
}  // namespace
