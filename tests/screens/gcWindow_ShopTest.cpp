// The shop on the shipped Resources: its articles at the player's tiers, the buy buttons' rules,
// selling for coins and through the purchase service, and the shop opened from a level.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/gListener.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/QCIgpManager.h"
#include "engine/services/QS_IGP_PRODUCT.h"
#include "engine/shell/QORMainLoop.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/gameplay/gcGameEvents.h"
#include "game/screens/gcPagesItem_Shop.h"
#include "game/screens/gcWindow_Shop.h"
#include "tests/app/gcGameSession.h"
#include "tests/screens/gcScreenDriver.h"
#include "tests/support/QCAllocationProbe.h"
#include "tests/support/QORSoundCapture.h"

namespace {
// The two button states the tests compare with: usable, and disabled so that a click sells
// nothing.
constexpr int kFrame0 = QC_GUI_BUTTON5::kNormal;
constexpr int kFrame4 = QC_GUI_BUTTON5::kDisabled;
// The hint button, and the shop button in its place while no hint is left.
constexpr int kHintX = 930;
constexpr int kHintY = 330;

// Reads the whole file byte for byte, line ends untouched. A file that can't be opened gives an
// empty string here, so a wrong path shows up only in what the caller does with the text.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The session's editions with an in-app store in the desktop edition.
std::string InAppEditions(const gcGameSession& session) {
    std::string text = ReadText(session.resources / "data/share/main/other/editions.xml");
    // rfind picks the last closing edition tag, so the parameter lands inside the last edition of
    // the file. Without such a tag insert would get npos and throw std::out_of_range.
    text.insert(text.rfind("</edition>"), "<param key=\"inapp\" value=\"data/share/main/other inapp.xml\"/>");
    return text;
}

// What the shop posts while it opens and closes.
class gcShopEvents : public gListener {
public:
    // Events dispatched before construction are not seen, so the place where a test builds the
    // listener decides what it records: before the opening for the whole sequence, after it for
    // the closing alone. The closures hold this, so the object must stay where it was built.
    explicit gcShopEvents(QCEventDispatcher& dispatcher) {
        Listen(GEEvent::kShopOpening, Closure<>::Of<&gcShopEvents::Opening>(this));
        Listen(GEEvent::kShopOpened, Closure<>::Of<&gcShopEvents::Opened>(this));
        Listen(GEEvent::kShopClosed, Closure<>::Of<&gcShopEvents::Closed>(this));
        dispatcher.AddListener(this);
    }
    void Opening() { seen.push_back(GEEvent::kShopOpening); }
    void Opened() { seen.push_back(GEEvent::kShopOpened); }
    void Closed() { seen.push_back(GEEvent::kShopClosed); }
    // The events in order of arrival, so a test can compare the sequence and not just what
    // occurred.
    std::vector<int32_t> seen;
};

// Drives a whole game session through frames and clicks and looks at the shop's controls. Start is
// not called from SetUp here, because some tests must write changed resources before the game
// loads them.
class gcShop : public testing::Test {
protected:
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE; otherwise the test would run on with null pointers. The shop window
    // is found among the loaded windows, before it has ever been opened.
    void Start() {
        ASSERT_TRUE(driver.Start());
        player = session.Game().Players().CurrentPlayer();
        ASSERT_NE(player, nullptr);
        shop = dynamic_cast<gcWindow_Shop*>(session.Core().windows.FindLoaded("Shop"));
        ASSERT_NE(shop, nullptr);
    }
    // Turns seconds into frames at 50 a second. The added 0.5 rounds to the nearest frame, so a
    // float product just under a whole number loses none: 0.3 s is 15 frames, 1.5 s is 75.
    void Seconds(float seconds) { driver.Frames(static_cast<int>(seconds * 50.0f + 0.5f)); }
    // Returns once the window is shown, not merely open, so a click made right afterwards has
    // controls to land on.
    void OpenShop() {
        session.Core().windows.Open("Shop", false);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Shop"); }));
    }
    int32_t Money() const { return player->statistics.GetInt("money"); }
    // Writes the amount straight into the player's statistics, with no sale or award involved. The
    // "money" entry must already exist.
    void SetMoney(int32_t coins) { player->statistics.Find("money")->SetInt(coins); }
    // Searches the shop's grid anew on each call and passes over items of other classes. An
    // unknown type throws, which ends the test with the type's name in the message, so callers
    // need no null check.
    gcPagesItem_Shop& Article(const std::string& type) {
        for (QCPagesItem* item : shop->grid->items)
            if (auto* article = dynamic_cast<gcPagesItem_Shop*>(item); article && article->type == type) {
            return *article;
        }
        throw std::runtime_error("no article " + type);
    }
    // Looks the button up again for each use, so a test that clicks several times holds no pointer
    // from before a sale.
    QC_GUI_BUTTON5& BuyButton(const std::string& type) {
        return *dynamic_cast<QC_GUI_BUTTON5*>(Article(type).gui->root->FindById(gcPagesItem_Shop::kBuyButton));
    }
    // A control that is absent or not a label gives "(none)". That keeps it apart from a label
    // with empty text, which is what the tests expect as the price of a missing article.
    std::u16string Label(const std::string& type, int32_t id) {
        auto* label = dynamic_cast<QC_GUI_WLABEL*>(Article(type).gui->root->FindById(id));
        return label ? label->text : u"(none)";
    }
    // Tells the control's own visible flag. The id must exist in the article's GUI, as the result
    // of the search is used unchecked.
    bool Shown(const std::string& type, int32_t id) { return Article(type).gui->root->FindById(id)->visible != 0; }
    // The level as the levels screen starts it once the menus have gone, its start card closed.
    void StartLevel() {
        // The title must be open at this point, and the level is started only after it has gone.
        // The order of the remaining steps follows what appears on screen: first the tutorial
        // offer, then the start card.
        driver.FindOpen("Title")->Close(true);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
        ASSERT_TRUE(session.Game().StartLevel("pack1.01"));
        driver.DeclineTheTutorial();
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
        driver.ClickControl("GP_Start", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
    }
    // A level in play with every hint used by the hint button, and the shop opened by the shop
    // button that takes its place.
    void OpenShopFromALevel() {
        gcGame& game = session.Game();
        ASSERT_NO_FATAL_FAILURE(StartLevel());
        // Uses up the hints one click at a time. The bound of 10 ends the loop even if clicks stop
        // using hints, and the assertion after it then reports the hints that remain.
        for (int i = 0; i < 10 && game.Gameplay().result.hintsAvailable > 0; ++i) {
            driver.Click(kHintX, kHintY);
            // Gives the hint 75 frames to play before the next click and before looking for the
            // trophy window.
            Seconds(1.5f);
            // The first hint ever wins a trophy, announced over the level.
            if (driver.IsShown("Trophy_Get")) {
                driver.ClickControl("Trophy_Get", 1);
                ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Trophy_Get"); }));
            }
        }
        ASSERT_EQ(game.Gameplay().result.hintsAvailable, 0);
        Seconds(3.0f);  // the shop button comes up
        // The same point as the hint clicks, but with no hints left it is the shop button that
        // takes the click.
        driver.Click(kHintX, kHintY);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Shop"); }));
    }

    // Must stay declared before session, which is a reference bound to this object's member;
    // members are initialised in the order they are declared.
    gcScreenDriver driver;
    gcGameSession& session = driver.session;
    // Both pointers are null until Start has run. They point at objects of the running game, which
    // the fixture does not own.
    gcPlayer* player = nullptr;
    gcWindow_Shop* shop = nullptr;
};

// Runs a table of money and heart states against the five articles. With 149 coins the first hint
// tier, priced 150, is just out of reach; with 150 it alone becomes usable.
TEST_F(gcShop, ABuyButtonIsUsableOnlyForWhatThePlayerCanBuyNow) {
    struct Case {
        const char* what;
        int32_t money;
        bool heartLost;
        int hintStart, refillHint, error, life, lifeRefill;
    };
    const Case cases[] = {
        {"too little for anything", 149, false, kFrame4, kFrame4, kFrame4, kFrame4, kFrame4},
        {"the exact price", 150, false, kFrame0, kFrame4, kFrame4, kFrame4, kFrame4},
        // No level: the hint refill waits for one; no heart refilling: nothing to refill.
        {"rich in the menus", 1000, false, kFrame0, kFrame4, kFrame0, kFrame0, kFrame4},
        {"a heart refilling", 1000, true, kFrame0, kFrame4, kFrame0, kFrame0, kFrame0},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    // The rows share one open shop and one player, so their order counts: the lost heart stays
    // lost and its row must come last. That row keeps the 1000 coins of the row before, so the
    // heart is the only difference and life_refill the only button to change.
    for (const Case& check : cases) {
        if (check.heartLost) {
            ASSERT_TRUE(player->hearts.LoseHeart());
        }
        SetMoney(check.money);  // the shop hears the money change
        EXPECT_EQ(BuyButton("hint_start").state, check.hintStart) << check.what;
        EXPECT_EQ(BuyButton("refill_hint").state, check.refillHint) << check.what;
        EXPECT_EQ(BuyButton("error").state, check.error) << check.what;
        EXPECT_EQ(BuyButton("life").state, check.life) << check.what;
        EXPECT_EQ(BuyButton("life_refill").state, check.lifeRefill) << check.what;
    }
    driver.Snapshot("shop_menus");
}

// Starts with exactly the price of one tier, so a single sale empties the purse, raises the
// counter to 4 and leaves the next tier's 300 out of reach.
TEST_F(gcShop, ACoinSaleSetsTheCounterTakesThePriceAndOffersTheNextTier) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SetMoney(150);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    EXPECT_EQ(Label("hint_start", gcPagesItem_Shop::kPrice), u"150");
    EXPECT_EQ(Label("hint_start", gcPagesItem_Shop::kName), u"Starting hint");
    driver.Click(BuyButton("hint_start"));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(player->GetItemCount("hint_start"), 4);
    EXPECT_EQ(Label("hint_start", gcPagesItem_Shop::kPrice), u"300") << "the next tier";
    EXPECT_EQ(BuyButton("hint_start").state, kFrame4);
    // The saved file is read with the session still running, so the sale must be on disk without
    // waiting for the game to end.
    EXPECT_NE(session.ReadSaved("players.xml").find("name=\"hint_start\" count=\"4\""), std::string::npos);

    // A disabled button takes no click, and a sale without the money does nothing.
    driver.Click(BuyButton("error"));
    // Calls the sale directly, past the disabled button, to check that Buy itself refuses when the
    // coins are short. The counter stays at 5 and the money at 0.
    shop->Buy("error");
    EXPECT_EQ(player->GetItemCount("error"), 5);
    EXPECT_EQ(Money(), 0);
}

// Three sales take the counter from 3 to 6 at 150, 300 and 600 coins, leaving 3950 of the 5000.
// After the third there is no tier left to offer.
TEST_F(gcShop, TheLastTierSoldLeavesTheArticleMissing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SetMoney(5000);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    // The button is looked up for each click, and every click buys the tier the sale before it put
    // on offer.
    for (int i = 0; i < 3; ++i) driver.Click(BuyButton("hint_start"));
    EXPECT_EQ(player->GetItemCount("hint_start"), 6);
    EXPECT_EQ(Money(), 5000 - 150 - 300 - 600);
    gcPagesItem_Shop& article = Article("hint_start");
    EXPECT_EQ(article.state, gcPagesItem_Shop::State::kMissing);
    EXPECT_TRUE(Shown("hint_start", gcPagesItem_Shop::kMissingMarker));
    EXPECT_FALSE(Shown("hint_start", gcPagesItem_Shop::kBuyButton));
    EXPECT_EQ(Label("hint_start", gcPagesItem_Shop::kPrice), u"");
    // The price goes back to zero along with the empty label, so no old price stays behind in the
    // article.
    EXPECT_EQ(article.price, 0);
    driver.Snapshot("shop_sold_out");
}

// Covers both heart articles: the refill, which fills up to the present maximum, and the extra
// heart, which raises the maximum.
TEST_F(gcShop, HeartsBoughtForCoinsArrive) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Takes the hearts from 5 down to 2, so the refill has something to do and its button is
    // usable.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(player->hearts.LoseHeart());
    SetMoney(1000);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    driver.Click(BuyButton("life_refill"));
    EXPECT_EQ(player->hearts.count, 5);
    // An empty list means that no heart is still waiting to come back after the refill.
    EXPECT_TRUE(player->hearts.startTimes.empty());
    EXPECT_EQ(Money(), 900);
    EXPECT_EQ(player->GetItemCount("life"), 5) << "a refill keeps the most hearts";

    // With 4 hearts left the check below can tell two results apart: adding one heart would give
    // 5, while filling up to the new maximum gives 6.
    ASSERT_TRUE(player->hearts.LoseHeart());
    driver.Click(BuyButton("life"));
    EXPECT_EQ(player->GetItemCount("life"), 6);
    EXPECT_EQ(player->hearts.count, 6) << "the new heart comes with the rest";
    const G_TROPHY* bigHeart = session.Core().trophies.Find("achievements_txt_lives01_buy_name");
    EXPECT_TRUE(bigHeart->achieved);
    // The sixth heart also wins a trophy that pays coins, so the sum is the 900 left, less the
    // price of 300, plus the bonus. The bonus is read from the trophy and not written here as a
    // number.
    EXPECT_EQ(Money(), 900 - 300 + bigHeart->bonus);
}

TEST_F(gcShop, OpenedFromALevelItSellsHintRefillsAndHeartsAndGivesTheLevelBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    gcGame& game = session.Game();
    // Built before the shop opens, so that the opening events are recorded too.
    gcShopEvents events(session.Core().dispatcher);
    SetMoney(500);
    ASSERT_NO_FATAL_FAILURE(OpenShopFromALevel());
    EXPECT_EQ(events.seen, (std::vector<int32_t>{GEEvent::kShopOpening, GEEvent::kShopOpened}));
    EXPECT_TRUE(game.Gameplay().paused);
    EXPECT_EQ(BuyButton("refill_hint").state, kFrame0) << "in a level, without hints";

    // Read only now, because using the first hint wins a trophy with a coin bonus and the 500 set
    // at the start may no longer hold.
    const int32_t coins = Money();
    driver.Click(BuyButton("refill_hint"));
    EXPECT_EQ(Money(), coins - 50);
    EXPECT_EQ(game.Gameplay().result.hintsAvailable, 4);
    EXPECT_EQ(player->GetItemCount("refill_hint"), 1);
    // The refill is offered only at zero hints. The 4 just bought disable the button although the
    // coins would pay for more.
    EXPECT_EQ(BuyButton("refill_hint").state, kFrame4) << "hints are left now";

    ASSERT_TRUE(player->hearts.LoseHeart());
    ASSERT_TRUE(player->hearts.LoseHeart());
    // No coins moved when the hearts were lost, so the test refreshes the shop itself before it
    // clicks the refill.
    shop->Refresh();
    driver.Click(BuyButton("life_refill"));
    EXPECT_EQ(player->hearts.count, 5);
    // The total since the shop opened: 50 for the hints and 100 for the hearts.
    EXPECT_EQ(Money(), coins - 150);
    driver.Snapshot("shop_over_level");

    QC_GUI_OBJECT* close = shop->gui->root->FindById(gcWindow_Shop::kClose);
    ASSERT_NE(close, nullptr);
    driver.Click(*close);
    // Lets 25 frames pass, so the window is gone and the level is running again before the checks.
    Seconds(0.5f);
    EXPECT_EQ(session.Core().windows.FindOpen("Shop"), nullptr);
    EXPECT_FALSE(game.Gameplay().paused);
    EXPECT_EQ(events.seen.back(), GEEvent::kShopClosed);
    EXPECT_EQ(player->GetItemCount("refill_hint"), 0) << "the refill was for this level";
}

// The level menu is opened first and is still there when the shop closes, so the shop must not set
// the level running behind it.
TEST_F(gcShop, ClosedUnderTheLevelMenuItLeavesTheLevelPaused) {
    ASSERT_NO_FATAL_FAILURE(Start());
    gcGame& game = session.Game();
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    session.Core().windows.Open("GP_Menu", true);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    // Built after the shop has opened, so an entry in seen could only come from the closing. The
    // test expects none, unlike a shop opened by the level's own button.
    gcShopEvents events(session.Core().dispatcher);
    shop->Close(true);
    Seconds(0.1f);
    EXPECT_TRUE(game.Gameplay().paused);
    EXPECT_TRUE(events.seen.empty());
}

TEST_F(gcShop, AnArticleTheStoreDoesNotHaveShowsItsMarkerAndCannotBeBought) {
    // Makes the unknown article by copying the first item of the shipped pages and changing only
    // its type. The first item must therefore be hint_start, or the search for its type finds
    // nothing and replace throws.
    std::string pages = ReadText(std::string(QOR_RESOURCES_DIR) + "/data/share/main/other/shop_pages.xml");
    const size_t first = pages.find("<item");
    // The 7 is the length of the closing item tag, so the copy includes it.
    const size_t end = pages.find("</item>", first) + 7;
    std::string unknown = pages.substr(first, end - first);
    // The 17 characters replaced are the whole attribute: type= is 5, hint_start is 10 and the
    // quotes are 2.
    unknown.replace(unknown.find("type=\"hint_start\""), 17, "type=\"pony\"");
    pages.insert(pages.find("</pages>"), unknown + "\n");
    // Has to come before Start, so that the game loads the changed pages.
    session.WriteResource("data/share/main/other/shop_pages.xml", pages);
    ASSERT_NO_FATAL_FAILURE(Start());
    SetMoney(1000);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    gcPagesItem_Shop& pony = Article("pony");
    // The same state as a sold-out article has, so the marker and the hidden button are checked
    // alike.
    EXPECT_EQ(pony.state, gcPagesItem_Shop::State::kMissing);
    EXPECT_FALSE(pony.known);
    EXPECT_TRUE(Shown("pony", gcPagesItem_Shop::kMissingMarker));
    EXPECT_TRUE(Shown("pony", gcPagesItem_Shop::kPicture));
    EXPECT_FALSE(Shown("pony", gcPagesItem_Shop::kBuyButton));
    EXPECT_EQ(Label("pony", gcPagesItem_Shop::kPrice), u"");
    EXPECT_EQ(Label("pony", gcPagesItem_Shop::kAnnotation), u"Start every level\nwith one more hint.")
        << "the annotation of its own GUI";
    // The player has 1000 coins, so it is the unknown type and not the price that stops this sale.
    shop->Buy("pony");
    EXPECT_EQ(Money(), 1000);
}

TEST_F(gcShop, TheOfferwallButtonOpensTheOfferwall) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    // Passes the button's id straight to the window's handler, with no click on the screen.
    shop->OnButton(gcWindow_Shop::kOfferwall);
    Seconds(0.5f);
    EXPECT_NE(session.Core().windows.FindOpen("Offerwall"), nullptr);
}

// The same fixture with an in-app store configured. Its tests must not call Start, since SetUp has
// already done so.
class gcInAppShop : public gcShop {
protected:
    // Writes the editions before the game starts and reads them. A fatal failure in here makes
    // gtest skip the test body, so the tests can rely on player and shop.
    void SetUp() override {
        session.WriteResource("data/share/main/other/editions.xml", InAppEditions(session));
        ASSERT_NO_FATAL_FAILURE(Start());
    }
};

TEST_F(gcInAppShop, PricesComeFromTheStoreAndAProductNotYetOfferedWaits) {
    QS_IGP_PRODUCT* more = QCIgpManager::Get().FindByName("error_more");
    ASSERT_NE(more, nullptr);
    // Set before the shop opens, so the article for this product is first shown while it has no
    // price yet.
    more->available = 0;
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    EXPECT_EQ(Label("life", gcPagesItem_Shop::kPrice), u"TEST");
    EXPECT_EQ(BuyButton("life").state, kFrame0) << "in-app prices ask for no coins";
    EXPECT_EQ(Article("error").state, gcPagesItem_Shop::State::kLoading);
    EXPECT_EQ(Label("error", gcPagesItem_Shop::kPrice), u"Loading…");
    EXPECT_EQ(BuyButton("error").state, kFrame4);
    // Without a product an article is sold for coins only in the coin edition.
    EXPECT_EQ(Article("hint_start").state, gcPagesItem_Shop::State::kNormal);
    // The flag comes first and the notice second: the label is expected to change once
    // OnProductsReady has run, with the shop still open.
    more->available = 1;
    session.Game().Purchases().OnProductsReady();
    EXPECT_EQ(Label("error", gcPagesItem_Shop::kPrice), u"TEST");
}

TEST_F(gcInAppShop, APurchaseWaitsRefusesInputAndGivesTheArticleThatStaysWhenTheGameEnds) {
    gcGame& game = session.Game();
    // With no coins at all, only the purchase service can deliver the heart, and the coins found
    // at the end must come from elsewhere.
    SetMoney(0);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    // Kept by value, because it is compared with a second snapshot taken later.
    const QS_IMAGE open = driver.Snapshot();
    driver.Click(BuyButton("life"));
    ASSERT_TRUE(game.Purchases().Busy());
    // Short enough that the purchase is still pending: 15 frames here, against the 100 more that
    // are run before it is expected to be over.
    Seconds(0.3f);
    const QS_IMAGE& waiting = driver.Snapshot("shop_purchase_wait");
    // The wait dims the screen.
    EXPECT_LT(waiting.PixelARGB(512, 200) & 0xFF, open.PixelARGB(512, 200) & 0xFF);
    QC_GUI_OBJECT* close = shop->gui->root->FindById(gcWindow_Shop::kClose);
    driver.Click(*close);
    EXPECT_NE(session.Core().windows.FindOpen("Shop"), nullptr) << "no input while buying";
    // Nothing is handed over while the purchase is pending; the counter moves from 5 to 6 only
    // when it completes.
    EXPECT_EQ(player->GetItemCount("life"), 5);

    Seconds(2.0f);
    EXPECT_FALSE(game.Purchases().Busy());
    EXPECT_EQ(player->GetItemCount("life"), 6);
    EXPECT_EQ(player->hearts.count, 6);
    // The purse started at 0, so it holds exactly the bonus of the trophy that the sixth heart
    // wins.
    EXPECT_EQ(Money(), session.Core().trophies.Find("achievements_txt_lives01_buy_name")->bonus) << "no coins were taken";
    Seconds(0.5f);
    ASSERT_NE(session.Core().windows.FindOpen("purchase_success"), nullptr);
    driver.Snapshot("shop_purchase_success");
    // The game ends with the success window still open, and the saved file must hold the new heart
    // all the same.
    session.Exit();
    EXPECT_NE(session.ReadSaved("players.xml").find("name=\"life\" count=\"6\""), std::string::npos);
}

// "buyclick" as the sound device plays it, in a process of its own whose OpenAL writes a WAV.
TEST(gcShopSound, ABuyClickIsHeard) {
    // The body runs in the child process, where gtest assertions would not reach this one. It
    // reports by exit code instead: 3 for a failed start, 5 for a shop that never showed, 4 for no
    // sale, 0 for success.
    const std::string wav = QORTest::CaptureProgramInFreshProcess("shop_buyclick", [] {
        gcScreenDriver driver;
        gcGameSession& session = driver.session;
        if (!driver.Start()) return 3;
        gcCore& core = session.Core();
        // Mutes the music so that it can't fill the pauses between the short sounds, which are
        // what separates the runs below.
        core.sounds.FindGroup("music")->SetVolume(0.0f);
        gcPlayer* player = session.Game().Players().CurrentPlayer();
        player->statistics.Find("money")->SetInt(1000);
        core.windows.Open("Shop", false);
        if (!driver.FramesUntil([&] { return driver.IsShown("Shop"); })) return 5;
        auto* shop = dynamic_cast<gcWindow_Shop*>(core.windows.FindLoaded("Shop"));
        for (QCPagesItem* item : shop->grid->items) {
            auto* article = dynamic_cast<gcPagesItem_Shop*>(item);
            if (article->type == "error") driver.Click(*article->gui->root->FindById(gcPagesItem_Shop::kBuyButton));
        }
        // The device plays in real time: the ding is let ring out before the device closes.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        // Read before the session exits, while the player still belongs to a running game. One
        // sale takes "error" from 5 to 6.
        const bool sold = player->GetItemCount("error") == 6;
        session.Exit();
        QOR::Shutdown();
        return sold ? 0 : 4;
    });
    const QORTest::WavCapture capture = QORTest::ReadWav(wav);
    // The button's tick can end less than a tenth of a second before the ding begins; the ding
    // itself has no silence of 0.05 s in it.
    const std::vector<std::pair<int64_t, int64_t>> runs = capture.SoundRuns(0.05);
    // Must be fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(runs.empty()) << "nothing was heard";
    // The last thing heard: the coin's ding (0.27 s above the threshold), not a button's tick of 0.07 s.
    const double seconds = static_cast<double>(runs.back().second - runs.back().first) / capture.rate;
    // The lower bound lies well above the tick's length and below the ding's, so a click whose
    // sale made no sound fails here.
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 0.4);
}
}  // namespace

namespace {
// An open shop with the pointer over an article, and the trophy-won window over it, draw their
// frames without the heap.
TEST_F(gcShop, SteadyFramesOfTheShopAndAnAnnouncementAllocateNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SetMoney(1000);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto [x, y] = gcScreenDriver::Place(BuyButton("error"));
    driver.MoveTo(x, y);
    // Lets the opening and the button's hover state settle first, so one-time allocations fall
    // before the probe counts.
    driver.Frames(20);
    {
        // Lives in a block of its own so that its count ends before the award below, which is free
        // to allocate.
        QCAllocationProbe probe;
        driver.Frames(60);
        EXPECT_EQ(probe.Count(), 0u) << "the shop; the largest was " << probe.Largest() << " bytes";
    }
    session.Game().Trophies().AwardTrophy("achievements_txt_hints01_name");
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Trophy_Get"); }));
    // Again 20 frames to settle: opening the announcement may allocate, only its steady drawing
    // may not.
    driver.Frames(20);
    QCAllocationProbe probe;
    driver.Frames(60);
    EXPECT_EQ(probe.Count(), 0u) << "the announcement; the largest was " << probe.Largest() << " bytes";
}
}  // namespace
