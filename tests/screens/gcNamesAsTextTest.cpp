// Names from the players' file are drawn as they stand, never read as formats, however long or
// strange; and the greeting forgets a deleted current player at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/QORString.h"
#include "engine/graphics/QCFont.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/gui/QC_GUI_LISTBOX.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QCPlayerManager.h"
#include "game/app/gcCore.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
// As ARGB this is alpha FF over red 2F, green 3A and blue 4A. InkWidth matches the three colours
// within 12 and leaves the alpha out of the comparison.
constexpr uint32_t kInk = 0xFF2F3A4A;
// Read as a printf format this would ask for three arguments, and %n would write through one of
// them. As text it is six plain characters.
constexpr const char* kFormatName = "%s%n%d";
// In UTF-8 each of these letters takes two bytes, 80 in all. The game holds names as UTF-16, so
// comparisons go through QOR::Utf8ToUtf16.
const std::string kLongName = "АлександраАлександраАлександраАлександра";  // 40 letters

// A started game whose players file holds two names. The tests rely on their order: the
// format-like name is current and in row 0, the long one is in row 1.
class gcNamesAsText : public testing::Test {
protected:
    void SetUp() override {
        driver.session.WriteSaved("players.xml", "<Players current=\"" + std::string(kFormatName) + "\"><player name=\"" +
                                                     kFormatName + "\"/><player name=\"" + kLongName + "\"/></Players>");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // count on a title that is up.
        ASSERT_TRUE(driver.Start());
        ASSERT_TRUE(driver.IsShown("Title"));
    }
    gcWindow_TitleTop& Greeting() { return dynamic_cast<gcWindow_TitleTop&>(*driver.FindLoaded("Title_Top")); }
    // The width of the ink of a line of text in the big font from a height of the screen down;
    // the text is drawn over everything else, so its ink is the ink colour itself.
    int InkWidth(int top) {
        // This looks at the frame of the last Snapshot, so one has to be taken after the text
        // changes. Both end columns count: ink from 100 to 299 is 200 wide, and a strip without
        // ink is 0.
        const auto [left, right] = driver.ColumnsNear(0, top, 1024, top + 41, kInk, 12);
        return left < 0 ? 0 : right - left + 1;
    }
    // A centred line wider than the screen is cut at its edges.
    static int OnScreen(int width) { return std::min(width, 1024); }
    int Advances(const std::u16string& text) { return static_cast<int>(Greeting().bigStyle.font->MeasureLine(text)); }
    QC_GUI_LISTBOX& List() { return dynamic_cast<QC_GUI_LISTBOX&>(*driver.Control("Players", 4)); }
    // The middle of a row of the players' list (rows of 40 pixels from the list's top).
    std::pair<int, int> Row(int row) {
        // Place gives the centre of the list. 120 pixels up is its top and 20 down from there is
        // the middle of row 0, so row 1 is clicked at y - 60.
        auto [x, y] = driver.Place("Players", 4);
        return {x, y - 120 + 20 + 40 * row};
    }
    void OpenPlayers() {
        const QS_VECTOR2 place = Greeting().GreetingPlace();
        driver.Click(static_cast<int>(place.x), static_cast<int>(place.y) + 41 + 13);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players"); }));
    }

    gcScreenDriver driver;
};

TEST_F(gcNamesAsText, AFormatLikeNameIsGreetedAsItStands) {
    EXPECT_EQ(Greeting().playerName, u"%s%n%d");
    driver.Snapshot("title_format_name");
    const int top = static_cast<int>(Greeting().GreetingPlace().y);
    // The expected width is measured from the whole literal line. A name expanded or dropped on
    // its way to the screen would change the ink by more than the 8 pixels allowed.
    EXPECT_NEAR(InkWidth(top), Advances(u"Hello, %s%n%d!") - 6, 8);
}

TEST_F(gcNamesAsText, ALongCyrillicNameIsListedAndAskedAboutAsItStands) {
    OpenPlayers();
    // Fatal on a wrong count, because the next line indexes row 1.
    ASSERT_EQ(List().rows.size(), 2u);
    EXPECT_EQ(List().rows[1], QOR::Utf8ToUtf16(kLongName));
    auto [x, y] = Row(1);
    driver.Click(x, y);
    ASSERT_NE(List().GetSelectedText(), nullptr);
    EXPECT_EQ(*List().GetSelectedText(), QOR::Utf8ToUtf16(kLongName));
    driver.ClickControl("Players", 6);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players_Confirm_Del"); }));
    driver.Snapshot("players_delete_long_name");
    // Forty letters in the big font may run past the screen, so the expected width is capped at
    // 1024 before it is compared with the ink that can be seen.
    EXPECT_NEAR(InkWidth(384 - 20), OnScreen(Advances(QOR::Utf8ToUtf16(kLongName)) - 4), 10);
    driver.ClickControl("Players_Confirm_Del", QCWindow_Confirm::kNo);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Players_Confirm_Del"); }));
    EXPECT_EQ(driver.session.Core().players.players.size(), 2u) << "no is no";
}

TEST_F(gcNamesAsText, WithoutExtraTextTheQuestionDrawsNothingInItsMiddle) {
    auto& question = dynamic_cast<gcWindow_ConfirmEx&>(*driver.FindLoaded("Players_Confirm_Del"));
    // The text is set while the window is loaded but not yet open, so the first picture of it
    // already lacks the extra line.
    question.SetExtraText(u"");
    driver.session.Core().windows.Open("Players_Confirm_Del", false);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players_Confirm_Del"); }));
    driver.Snapshot();
    EXPECT_EQ(InkWidth(384 - 20), 0);
    // The window stays open here: the new text has to show in the next frame drawn. More than 40
    // pixels of ink is enough to tell a drawn name from none.
    question.SetExtraText(u"Bob");
    driver.Snapshot();
    EXPECT_GT(InkWidth(384 - 20), 40);
}

TEST_F(gcNamesAsText, DeletingTheCurrentPlayerLeavesTheGreetingWithoutAName) {
    OpenPlayers();
    // The list opens with the current player's row selected, so the delete control acts on that
    // player without a click on a row.
    ASSERT_EQ(*List().GetSelectedText(), u"%s%n%d");
    driver.ClickControl("Players", 6);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players_Confirm_Del"); }));
    driver.ClickControl("Players_Confirm_Del", QCWindow_Confirm::kYes);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Players_Confirm_Del"); }));
    QCPlayerManager& players = driver.session.Core().players;
    EXPECT_EQ(players.current, nullptr);
    EXPECT_EQ(Greeting().playerName, u"") << "refreshed as the player went";
    EXPECT_EQ(Greeting().greeting, driver.session.Core().strings.GetText("title_txt_hello"));
    EXPECT_EQ(*List().GetSelectedText(), QOR::Utf8ToUtf16(kLongName)) << "without a current player the first row";

    // Closing the list through this control makes the selected row the current player, which is
    // how the long name reaches the greeting.
    driver.ClickControl("Players", 8);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Players"); }));
    ASSERT_NE(players.current, nullptr);
    EXPECT_EQ(Greeting().playerName, QOR::Utf8ToUtf16(kLongName));
    driver.Snapshot("title_long_name");
    const int top = static_cast<int>(Greeting().GreetingPlace().y);
    EXPECT_NEAR(InkWidth(top), OnScreen(Advances(u"Hello, " + QOR::Utf8ToUtf16(kLongName) + u"!") - 6), 10);
}
}  // namespace
