// The packs screen on the shipped packs and the shipped player template: the tiles' faces and
// labels, the mark on the pack to play next, and every way a pack click goes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/services/QCAdManager.h"
#include "engine/services/QCAdWrapperTest.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "engine/services/QORAdNetwork.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/screens/gcWindow_Pack.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
// Pack tile ids of the shipped pack files.
constexpr int32_t kOpenFace = 1;
constexpr int32_t kClosedFace = 2;
constexpr int32_t kMark = 3;
constexpr int32_t kScore = 4;
// Read on closed packs, while kScore is read on open ones.
constexpr int32_t kRequired = 5;

// The shipped edition with its first player made at the start, and the keys added to the "pc"
// edition.
std::string Edition(const std::string& keys) {
    // Takes the shipped text and changes it in two places, so the rest of the editions stays as
    // shipped.
    std::ifstream file(std::string(QOR_RESOURCES_DIR) + "/data/share/main/other/editions.xml", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string asks = "key=\"default_player\" value=\"0\"";
    // The shipped file must hold this exact text. If it does not, or the file could not be read,
    // find gives npos and replace throws std::out_of_range, so a test never runs on an unchanged
    // edition.
    text.replace(text.find(asks), asks.size(), "key=\"default_player\" value=\"1\"");
    const std::string last = "<param key=\"type\" value=\"pc\"/>";
    // The keys go right behind the type parameter, which puts them among the parameters of the
    // same edition.
    text.insert(text.find(last) + last.size(), keys);
    return text;
}

class gcWindow_PackTest : public testing::Test {
protected:
    void StartWith(const std::string& editionKeys = "") {
        // Has to come before the start, so that the game loads the changed editions. Without keys
        // nothing is written and the shipped file is used.
        if (!editionKeys.empty()) driver.session.WriteResource("data/share/main/other/editions.xml", Edition(editionKeys));
        ASSERT_TRUE(driver.StartWithPlayer());
    }
    void ShowPacks() {
        driver.Game().ShowPacks();
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Packs"); }));
    }
    // The name must exist in the ordinary group, since the result is dereferenced unchecked.
    QCPack& Pack(const char* name) { return *driver.session.Core().packs.FindPack(name, QCPackManager::kOrdinaryGroup); }
    std::deque<QCPack>& Packs() { return driver.session.Core().packs.GetGroup(QCPackManager::kOrdinaryGroup); }
    // A control that the tile lacks counts as not shown, so a false answer alone does not prove
    // that the control exists.
    static bool Shows(const QCPack& pack, int32_t id) {
        const QC_GUI_OBJECT* control = pack.gui->root->FindById(id);
        return control && control->visible;
    }
    static std::u16string Text(const QCPack& pack, int32_t id) {
        const auto* label = dynamic_cast<const QC_GUI_WLABEL*>(pack.gui->root->FindById(id));
        // The placeholder keeps a missing label apart from an empty one and is readable in a
        // failure message.
        return label ? label->text : u"<no label>";
    }
    // Tests that change a pack's properties directly call this afterwards, so that the tile's
    // faces and labels follow the new values.
    void Refresh() { driver.FindLoaded("Packs")->Refresh(); }
    // A locked pack2 the player may buy.
    void LockPack2() {
        // Only the lock is set; is_open stays as it was. The lock is what turns a click from the
        // "collect more stars" message into the question about buying.
        Pack("pack2").properties.SetBool("is_lock", true);
        Refresh();
    }

    gcPlayDriver driver;
};

TEST_F(gcWindow_PackTest, PlayAtTheTitleShowsThePacksWithTheFirstOpenAndTheOthersWaitingForStars) {
    StartWith();
    ASSERT_TRUE(driver.IsShown("Title"));
    driver.ClickControl("Title", 1);
    // Waits for the fade to be gone as well as for both windows to be shown, because the colours
    // counted below would be changed by anything still lying over the tiles.
    ASSERT_TRUE(driver.FramesUntil(
        [&] { return driver.IsShown("Packs") && driver.IsShown("Pack_Title") && !driver.IsOpen("Fade_Transition"); }));
    // Fatal on purpose: the loop below indexes packs 1 to 3 directly.
    ASSERT_EQ(Packs().size(), 4u);
    EXPECT_TRUE(Shows(Pack("pack1"), kOpenFace));
    EXPECT_FALSE(Shows(Pack("pack1"), kClosedFace));
    // The total is three stars for each of the pack's 20 levels.
    EXPECT_EQ(Text(Pack("pack1"), kScore), u"0/60");
    EXPECT_TRUE(Shows(Pack("pack1"), kMark)) << "the last open pack before the first closed one";
    const char16_t* required[] = {u"30", u"75", u"120"};
    for (int i = 1; i < 4; ++i) {
        const QCPack& pack = Packs()[static_cast<size_t>(i)];
        SCOPED_TRACE(pack.Name());
        EXPECT_FALSE(Shows(pack, kOpenFace));
        EXPECT_TRUE(Shows(pack, kClosedFace));
        EXPECT_FALSE(Shows(pack, kMark));
        // The loop begins at the second pack, so the table is shifted by one: pack index 1 needs
        // 30 stars, index 3 needs 120.
        EXPECT_EQ(Text(pack, kRequired), required[i - 1]);
    }
    driver.Snapshot("packs");
    // The open tile's sage band and the closed tile's lock, both on the menu's paper.
    const auto [openX, openY] = gcPlayDriver::ItemPlace(Pack("pack1"));
    const auto [closedX, closedY] = gcPlayDriver::ItemPlace(Pack("pack2"));
    // The box is 200 by 80 pixels and lies above the tile's centre. A count over a threshold,
    // rather than an exact picture, leaves room for smoothed edges.
    EXPECT_GT(driver.CountNear(openX - 100, openY - 90, openX + 100, openY - 10, 0xFF2F3A4A, 30), 200)
        << "the pack's picture in ink";
    EXPECT_GT(driver.CountNear(closedX - 30, closedY - 76, closedX + 30, closedY - 16, 0xFF5C6B80, 30), 300)
        << "the lock badge";
    // The glow is sought in a larger box, 280 by 240, and with a wider colour tolerance, 60
    // instead of 30.
    EXPECT_GT(driver.CountNear(openX - 140, openY - 120, openX + 140, openY + 120, 0xFF33B3A3, 60), 300)
        << "the glow of the pack to play";
}

TEST_F(gcWindow_PackTest, ScoresCountThePacksStarsOutOfThreeALevel) {
    StartWith();
    ShowPacks();
    struct Case {
        std::vector<int32_t> stars;
        const char16_t* score;
    };
    // No stars, a mixture and the maximum. The middle case adds up as 3 times 3, 3 times 2 and 2
    // times 1, which is 17; the last is 20 times 3, which is 60.
    const Case cases[] = {{{}, u"0/60"}, {{3, 3, 3, 2, 2, 2, 1, 1}, u"17/60"}, {std::vector<int32_t>(20, 3), u"60/60"}};
    QCPack& pack = Pack("pack1");
    for (const Case& c : cases) {
        // Levels beyond the end of the case's list are set to zero, so no stars from the template
        // or from an earlier case enter the sum.
        for (size_t i = 0; i < pack.levels.LevelCount(); ++i)
            pack.levels.LevelAt(i)->properties.SetUInt("stars", i < c.stars.size() ? static_cast<uint32_t>(c.stars[i]) : 0);
        Refresh();
        EXPECT_EQ(Text(pack, kScore), c.score);
    }
}

TEST_F(gcWindow_PackTest, TheMarkSitsOnTheLastOpenPackBeforeTheFirstClosedOne) {
    StartWith();
    ShowPacks();
    struct Case {
        std::vector<bool> open;
        int marked;  // -1: none
    };
    // In the second case the first closed pack is index 2, so the mark goes to index 1 and the
    // open pack at index 3 does not matter. With all open there is no closed pack to stand before,
    // and with the first one closed there is no open pack before it, so neither has a mark.
    const Case cases[] = {{{true, false, false, false}, 0},
                          {{true, true, false, true}, 1},
                          {{true, true, true, true}, -1},
                          {{false, true, true, true}, -1}};
    for (const Case& c : cases) {
        // All four flags are written in each case, so the cases do not depend on their order.
        for (size_t i = 0; i < 4; ++i) Packs()[i].properties.SetBool("is_open", c.open[i]);
        Refresh();
        for (int i = 0; i < 4; ++i) {
            const QCPack& pack = Packs()[static_cast<size_t>(i)];
            // Checked on every pack, so a second mark left over from the previous case would be
            // found too.
            EXPECT_EQ(Shows(pack, kMark), i == c.marked) << c.marked << " " << pack.Name();
            EXPECT_EQ(Shows(pack, kOpenFace), c.open[static_cast<size_t>(i)]);
            EXPECT_EQ(Shows(pack, kClosedFace), !c.open[static_cast<size_t>(i)]);
        }
    }
}

TEST_F(gcWindow_PackTest, AClosedPackOnlySaysHowItOpens) {
    StartWith();
    ShowPacks();
    // This pack is closed but not locked, so the click must lead neither to the levels nor to the
    // buying question.
    driver.ClickItem(Pack("pack2"));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("confirm_pack_is_close"); }));
    EXPECT_TRUE(driver.IsOpen("Packs"));
    EXPECT_FALSE(driver.IsOpen("Levels"));
    EXPECT_FALSE(driver.IsOpen("confirm_pack_buy"));
    EXPECT_EQ(driver.LabelText("confirm_pack_is_close", 2), u"Collect more stars\nto open this pack.");
    driver.Snapshot("packs_closed_pack");
    driver.ClickControl("confirm_pack_is_close", 3);
    EXPECT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("confirm_pack_is_close"); }));
}

TEST_F(gcWindow_PackTest, AnOpenPackShowsItsLevelsWithTheFirstOpen) {
    StartWith();
    ShowPacks();
    driver.ClickItem(Pack("pack1"));
    // Waits for the packs window to be gone too, since the checks below expect the change of
    // screens, titles included, to be complete.
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Levels") && !driver.IsOpen("Packs"); }));
    EXPECT_TRUE(driver.IsOpen("Level_Title"));
    EXPECT_FALSE(driver.IsOpen("Pack_Title"));
    // Compares addresses: the current pack has to be the manager's own object, not an equal copy.
    EXPECT_EQ(driver.session.Core().packs.currentPack, &Pack("pack1"));
    EXPECT_NE(Pack("pack1").GetFirstLevel()->properties.GetInt("is_open"), 0);
}

TEST_F(gcWindow_PackTest, ALockedPackIsBoughtWithCoinsInAFreeEdition) {
    StartWith("<param key=\"free\" value=\"1\"/>");
    ShowPacks();
    LockPack2();
    gcPlayer& player = *driver.Player();
    struct Case {
        int32_t money;
        bool bought;
    };
    // The order matters: the refusal leaves the pack locked for the second case, while a purchase
    // first would leave nothing to buy. The limit is tested from both sides: 149 is refused and
    // stays untouched, 150 is enough and goes down to 0.
    for (const Case& c : {Case{149, false}, Case{150, true}}) {
        SCOPED_TRACE(c.money);
        player.statistics.SetInt("money", c.money);
        driver.ClickItem(Pack("pack2"));
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("confirm_pack_buy"); }));
        // The free edition with packs opened by stars names the stars the pack needs.
        EXPECT_EQ(driver.LabelText("confirm_pack_buy", 2), u"Open this pack now?\nPrice: 30 coins");
        if (!c.bought) driver.Snapshot("packs_buy_question");
        driver.ClickControl("confirm_pack_buy", 3);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("confirm_pack_buy"); }));
        // Gives the game two frames to act on the answer after the question has closed.
        driver.Frames(2);
        QCPack& pack = Pack("pack2");
        EXPECT_EQ(driver.IsOpen("confirm_pack_buy_dont_have_money"), !c.bought);
        EXPECT_EQ(player.statistics.GetInt("money"), c.bought ? 0 : c.money);
        // A purchase has to change three things together: the lock goes, the pack opens and its
        // first level opens. A refusal has to leave all three as they were.
        EXPECT_EQ(pack.properties.GetInt("is_lock") == 0, c.bought);
        EXPECT_EQ(pack.properties.GetInt("is_open") != 0, c.bought);
        EXPECT_EQ(pack.GetFirstLevel()->properties.GetInt("is_open") != 0, c.bought);
        EXPECT_EQ(Shows(pack, kOpenFace), c.bought) << "the packs screen is refreshed";
        if (!c.bought) {
            // The notice is closed before the next case clicks the same pack, so that it does not
            // stand in the way.
            driver.ClickControl("confirm_pack_buy_dont_have_money", 3);
            ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("confirm_pack_buy_dont_have_money"); }));
        }
    }
    // The test asks for no save itself, so finding the pack in the file shows that buying it led
    // to one.
    const std::string saved = driver.session.ReadSaved("players.xml");
    EXPECT_NE(saved.find("<pack name=\"pack2\">"), std::string::npos) << saved;
}

TEST_F(gcWindow_PackTest, TheOfferwallAnswerKeepsTheSoundWhenTheStandInNetworkShowsNothing) {
    StartWith("<param key=\"free\" value=\"1\"/>");
    QCAdManager& ads = QCAdManager::Get();
    auto wrapper = std::make_unique<QCAdWrapperTest>(&ads);
    QCPropertyMap settings;
    settings.SetString("name", "sponsorpay");
    ASSERT_TRUE(wrapper->Init(settings));
    // The manager takes ownership here, so Init is called before this line; the local pointer is
    // null afterwards.
    ads.wrappers[QORAdNetwork::kSponsorPay] = std::move(wrapper);
    ShowPacks();
    LockPack2();
    QCSoundGroup* music = driver.session.Core().sounds.FindGroup("music");
    ASSERT_NE(music, nullptr);
    driver.ClickItem(Pack("pack2"));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("confirm_pack_buy"); }));
    // Control 5 is the offerwall answer; control 3 is the one that buys.
    driver.ClickControl("confirm_pack_buy", 5);
    driver.Frames(2);
    EXPECT_FLOAT_EQ(music->GetVolume(), driver.Player()->musicVolume);
    // Asking for offers is not a purchase, so the pack has to stay locked.
    EXPECT_NE(Pack("pack2").properties.GetInt("is_lock"), 0);
    // This fixture has no TearDown, so the test itself removes the network from the manager.
    ads.wrappers.clear();
}

TEST_F(gcWindow_PackTest, ALockedPackIsBoughtThroughTheStoreInOtherEditions) {
    // Written before StartWith, so that the store's list is there when the game starts. The item's
    // name is what the pack's inapp property refers to further down.
    driver.session.WriteResource("data/share/main/other/inapp_packs.xml",
                                 "<inapp><item name=\"pack2\" product_id=\"nonogram.pack2\" type=\"NonConsumable\"/></inapp>");
    // The value holds the directory and the file name with a space between them; together they
    // name the file written above. The free key is left out, which sends the purchase to the store
    // instead of the player's coins.
    StartWith("<param key=\"inapp\" value=\"data/share/main/other inapp_packs.xml\"/>"
              "<param key=\"unlock_pack_immediately\" value=\"1\"/>");
    ShowPacks();
    // Ties the pack to the store item of the same name. It is set before the click, because the
    // purchase needs to know which item to ask for.
    Pack("pack2").properties.SetString("inapp", "pack2");
    LockPack2();
    driver.ClickItem(Pack("pack2"));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("confirm_pack_buy"); }));
    EXPECT_EQ(driver.LabelText("confirm_pack_buy", 2), u"Open this pack now?\nPrice: 150 coins") << "the price";
    driver.ClickControl("confirm_pack_buy", 3);
    driver.Frames(2);
    // The store answers later, not within the click, so the request must still be running two
    // frames on. The pack is checked only once it has ended.
    EXPECT_TRUE(driver.Game().Purchases().Busy()) << "the store is asked for the pack";
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.Game().Purchases().Busy(); }, 200));
    driver.Frames(2);
    // No money is set in this test: the store's answer alone removes the lock and turns the tile
    // to its open face.
    EXPECT_EQ(Pack("pack2").properties.GetInt("is_lock"), 0);
    EXPECT_TRUE(Shows(Pack("pack2"), kOpenFace));
}
}  // namespace
