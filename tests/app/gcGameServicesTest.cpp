// The controller as the receiver of the ad networks and of the purchase service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/services/QCAdManager.h"
#include "engine/services/QCIgpManager.h"
#include "engine/services/QCPlayerManager.h"
#include "engine/services/QC_IGP_WRAPPER_I.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "tests/app/gcGameSession.h"

namespace {
// An edition of its own over the shipped one: the shipped keys with a few changed.
std::string Edition(const std::string& extra) {
    // The extra text is inserted as it stands, so it must be made of whole param elements. The
    // keys the tests pass, such as free, inapp and ad, are not in the fixed part, so no key
    // appears twice.
    return "<editions><edition><param key=\"type\" value=\"pc\"/>"
           "<param key=\"gameplay\" value=\"data/share/main/other gameplay.xml\"/>"
           "<param key=\"platform\" value=\"pc\"/>"
           "<param key=\"player\" value=\"data/share/main/other player.xml\"/>"
           "<param key=\"pack_item\" value=\"pack.xml\"/>"
           "<param key=\"trophies\" value=\"data/share/main/other trophies.xml\"/>"
           "<param key=\"store\" value=\"data/share/main/other store.xml\"/>"
           "<param key=\"scenes\" value=\"data/share/main/other scenes.xml\"/>"
           "<param key=\"run_if_url_lost\" value=\"1\"/><param key=\"run_if_exe_lost\" value=\"1\"/>"
           "<param key=\"heart\" value=\"1\"/><param key=\"default_player\" value=\"1\"/>" +
           extra + "</edition></editions>";
}

// A network that only writes down what it is asked.
struct Call {
    // Calls without a kind or a location are recorded with 0 and an empty string, so expected
    // values must be written the same way.
    int32_t network;
    std::string what;
    int32_t kind;
    std::string location;
    // Compares all four members. Comparing two vectors of calls therefore checks network, request,
    // kind, location, order and number at once.
    bool operator==(const Call&) const = default;
};
// Shared by all the recording networks, which keeps the order of calls between networks as well as
// within one. It outlives a test, so Register empties it.
std::vector<Call> gCalls;

// Stands in for a real network and never reports back. A test plays the network's answer itself by
// calling OnAdLoaded or OnAdClosed on the advertising object.
class QCRecordingAdWrapper : public QIAdWrapper {
public:
    explicit QCRecordingAdWrapper(int32_t id) : network(id) {}
    bool Init(const QCPropertyMap&) override { return true; }
    void ShowOfferwall() override { gCalls.push_back({network, "offerwall", 0, ""}); }
    void LoadAd(int32_t kind, const std::string& location) override { gCalls.push_back({network, "load", kind, location}); }
    void ShowAd(int32_t kind, const std::string& location) override { gCalls.push_back({network, "show", kind, location}); }
    void HideAd(int32_t kind, const std::string& location) override { gCalls.push_back({network, "hide", kind, location}); }
    void AfterAdClosed() override { gCalls.push_back({network, "after", 0, ""}); }
    void QueryOffers(const std::string& location) override { gCalls.push_back({network, "offers", 0, location}); }
    void ShowOffers(const std::string& location) override { gCalls.push_back({network, "show_offers", 0, location}); }
    int32_t network;
};

// Leaves out show, hide and the rest, so a test can count requests for ads without being disturbed
// by what else the networks are asked.
std::vector<Call> Loads() {
    std::vector<Call> loads;
    for (const Call& call : gCalls)
        if (call.what == "load") loads.push_back(call);
    return loads;
}

class gcGameServices : public testing::Test {
protected:
    // The pairs are name first, then type. The edition and the windows are written before Start,
    // which reads them; a resource a test changes itself must be written before this call too.
    void StartWith(const std::string& edition, std::initializer_list<std::pair<const char*, const char*>> windows = {}) {
        session.WriteResource("data/share/main/other/editions.xml", Edition(edition));
        for (const auto& [name, type] : windows)
            session.AddWindow(std::string(name) + ".xml", std::string("<window _type=\"") + type + "\" _name=\"" + name +
                                                              "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _layer=\"40\"/>");
        ASSERT_EQ(session.Start(), 1);
        ASSERT_TRUE(session.ReachRunning());
    }
    // Call it after StartWith: it throws away the networks the start has set up and puts recorders
    // in their place. The manager owns them, and the list of calls begins empty.
    void Register(std::initializer_list<int32_t> networks) {
        QCAdManager& ads = QCAdManager::Get();
        ads.wrappers.clear();
        for (int32_t network : networks) ads.wrappers[network] = std::make_unique<QCRecordingAdWrapper>(network);
        gCalls.clear();
    }
    // The game service's report, as the platform gives it; the start of the game it raises is
    // forgotten.
    void SignIn(gcGame& game) {
        // A failed sign-in is an answer too: it ends the waiting, and occasions raised after it do
        // reach the networks.
        game.Advertising().OnSignInFailed();
        gCalls.clear();
    }
    // The ad manager is shared by the whole process, so recorders left in it would still be there
    // for the next test.
    void TearDown() override { QCAdManager::Get().wrappers.clear(); }

    gcGameSession session;
};

TEST_F(gcGameServices, OccasionsWaitForTheGameService) {
    StartWith("<param key=\"free\" value=\"1\"/>");
    gcGame& game = session.Game();
    Register({QORAdNetwork::kAdMob, QORAdNetwork::kChartboost});
    game.Advertising().OnAdEvent("focus_lost");
    game.Advertising().OnAdEvent("start_game");
    // The command goes through the same gate as the direct events: until the game service has
    // answered, no network is asked for anything.
    game.ExecuteCommand("focus_lost::show_ad");
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(gcGameServices, TheStandInGameServiceSignsInOnlyWhenGameXmlAsks) {
    std::string game = "<game><param key=\"lang\" value=\"en\"/><param key=\"edition\" value=\"pc\"/>"
                       "<param key=\"company\" value=\"DuskQOR\"/><param key=\"product\" value=\"Nonogram\"/>"
                       "<param key=\"game_service_sign_in\" value=\"1\"/></game>";
    session.WriteResource("game.xml", game);
    StartWith("<param key=\"free\" value=\"1\"/>");
    // The sign-in report arrives during the frame that follows, so the recorder has to be in place
    // before it. One frame is enough for both the ready state and the request of the start of the
    // game.
    Register({QORAdNetwork::kChartboost});
    session.Frames(1);
    EXPECT_TRUE(session.Game().Advertising().GameServiceReady());
    EXPECT_EQ(Loads(), (std::vector<Call>{{QORAdNetwork::kChartboost, "load", QIAdWrapper::kInterstitial, "start_game"}}))
        << "the report raises the start of the game";
}

TEST_F(gcGameServices, TheShippedGameServiceNeverSignsIn) {
    StartWith("<param key=\"free\" value=\"1\"/>");
    session.Frames(5);
    EXPECT_FALSE(session.Game().Advertising().GameServiceReady());
}

TEST_F(gcGameServices, EachOccasionAsksOneNetworkUntilThePoolIsUsedUp) {
    StartWith("<param key=\"free\" value=\"1\"/>");
    gcGame& game = session.Game();
    Register({QORAdNetwork::kAdMob, QORAdNetwork::kChartboost});
    SignIn(game);
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // What the last round left of the pool is asked first.
        while (!game.Advertising().InterstitialQueueEmpty()) game.Advertising().OnAdEvent("focus_lost");
        // The order in which the pool is used may depend on the random seed, so several seeds are
        // tried, and the networks are compared as a set: either may come first, but both must be
        // asked before one is asked again.
        std::srand(seed);
        gCalls.clear();
        // One request goes through the text command and the next through the direct event; they
        // draw from the same pool and ask with the same location.
        game.ExecuteCommand("focus_lost::show_ad");
        game.Advertising().OnAdEvent("focus_lost");
        std::vector<Call> loads = Loads();
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_EQ(std::set<int32_t>({loads[0].network, loads[1].network}),
                  std::set<int32_t>({QORAdNetwork::kAdMob, QORAdNetwork::kChartboost}));
        for (const Call& load : loads) EXPECT_EQ(load, (Call{load.network, "load", QIAdWrapper::kInterstitial, "focus_lost"}));
        EXPECT_TRUE(game.Advertising().InterstitialQueueEmpty());
        game.Advertising().OnAdEvent("focus_lost");
        EXPECT_EQ(Loads().size(), 3u) << "the pool is filled again";
    }
}

TEST_F(gcGameServices, WithoutTheFreeEditionOnlyTheStartOfTheGameAsks) {
    StartWith("<param key=\"free\" value=\"0\"/>");
    gcGame& game = session.Game();
    Register({QORAdNetwork::kAdMob, QORAdNetwork::kChartboost});
    SignIn(game);
    game.Advertising().OnAdEvent("focus_lost");
    EXPECT_TRUE(Loads().empty());
    // Raises the start of the game again, now as a successful sign-in. Both networks are
    // registered, yet only Chartboost is asked, and the edition that is not free does not stop it.
    game.Advertising().OnSignedIn();
    EXPECT_EQ(Loads(), (std::vector<Call>{{QORAdNetwork::kChartboost, "load", QIAdWrapper::kInterstitial, "start_game"}}));
}

TEST_F(gcGameServices, APlayerWhoBoughtGetsNoBannerAndOnlyTheStartNetworksInterstitial) {
    StartWith("<param key=\"free\" value=\"1\"/>");
    gcGame& game = session.Game();
    Register({QORAdNetwork::kAdMob, QORAdNetwork::kChartboost});
    SignIn(game);
    game.Players().CurrentPlayer()->inappBought = true;
    game.Advertising().OnAdEvent("focus_lost");
    game.Advertising().ShowBanners();
    // The list is not cleared after this check, so the single call expected at the end covers the
    // whole test from the purchase on.
    EXPECT_TRUE(gCalls.empty());
    // These reports play ads that finish loading although the player has paid. Of the three, only
    // Chartboost's interstitial is shown, and with an empty location, not the "x" it was reported
    // with.
    game.Advertising().OnAdLoaded(QORAdNetwork::kAdMob, QIAdWrapper::kInterstitial, "x");
    game.Advertising().OnAdLoaded(QORAdNetwork::kChartboost, QIAdWrapper::kInterstitial, "x");
    game.Advertising().OnAdLoaded(QORAdNetwork::kAdMob, QIAdWrapper::kBanner, "");
    EXPECT_EQ(gCalls, (std::vector<Call>{{QORAdNetwork::kChartboost, "show", QIAdWrapper::kInterstitial, ""}}));
}

TEST_F(gcGameServices, BannersComeFromTheBannerNetworkAndHideInALevel) {
    StartWith("<param key=\"free\" value=\"1\"/><param key=\"gameplay_ad\" value=\"0\"/>");
    gcGame& game = session.Game();
    Register({QORAdNetwork::kAdMob, QORAdNetwork::kAdColony});
    // SignIn is not called here: unlike the occasions, banners do not wait for the game service.
    // The old banner is hidden before a new one is asked for.
    game.Advertising().ShowBanners();
    EXPECT_EQ(gCalls, (std::vector<Call>{{QORAdNetwork::kAdMob, "hide", QIAdWrapper::kBanner, ""},
                                         {QORAdNetwork::kAdMob, "load", QIAdWrapper::kBanner, ""}}));
    gCalls.clear();
    game.Advertising().OnAdLoaded(QORAdNetwork::kAdMob, QIAdWrapper::kBanner, "");
    ASSERT_TRUE(game.StartLevel("pack1.01"));
    // A banner can finish loading after the level has begun. With gameplay_ad at 0 it must not
    // appear over the level, so the list holds one show from before the start and one hide.
    game.Advertising().OnAdLoaded(QORAdNetwork::kAdMob, QIAdWrapper::kBanner, "");
    EXPECT_EQ(gCalls, (std::vector<Call>{{QORAdNetwork::kAdMob, "show", QIAdWrapper::kBanner, ""},
                                         {QORAdNetwork::kAdMob, "hide", QIAdWrapper::kBanner, ""}}))
        << "the level hides the banner and shows no other";
    gCalls.clear();
    game.Advertising().OnAdClosed(QORAdNetwork::kAdMob);
    // Only the two ends of the sequence are fixed: the network that closed its ad tidies up first,
    // and the offers are queried last, from AdColony.
    EXPECT_EQ(gCalls[0], (Call{QORAdNetwork::kAdMob, "after", 0, ""}));
    EXPECT_EQ(gCalls.back(), (Call{QORAdNetwork::kAdColony, "offers", 0, ""}));
}

TEST_F(gcGameServices, ARewardPaysTheCurrentPlayerAndSaves) {
    StartWith("");
    gcGame& game = session.Game();
    const int32_t money = game.Players().GetStatistic("money");
    game.Advertising().OnReward(25);
    EXPECT_EQ(game.Players().GetStatistic("money"), money + 25);
    // The file is searched for the new sum right after the reward, with no frame and no exit
    // between, so the money is saved as part of paying it.
    EXPECT_NE(session.ReadSaved("players.xml").find("value=\"" + std::to_string(money + 25) + "\""), std::string::npos);
}

// The ad and in-app services outlive the game, which is deleted after its shutdown: a purchase's
// answer and an ad's report that come after the end reach no one.
TEST_F(gcGameServices, AfterTheGameHasEndedTheServicesReportToNoOne) {
    session.WriteResource("data/share/main/other/ad.xml", "<ad><network><param key=\"name\" value=\"chartboost\"/></network></ad>");
    StartWith("<param key=\"inapp\" value=\"data/share/main/other inapp.xml\"/>"
              "<param key=\"ad\" value=\"data/share/main/other ad.xml\"/>",
              {{"purchase_success", "G_WINDOW_CONFIRM"}, {"purchase_fail", "G_WINDOW_CONFIRM"}});
    gcGame& game = session.Game();
    QCAdManager& ads = QCAdManager::Get();
    QCIgpManager& store = QCIgpManager::Get();
    EXPECT_EQ(ads.delegate, static_cast<QIAdDelegate*>(&game.Advertising()));
    EXPECT_EQ(store.delegate, static_cast<QC_IGP_DELEGATE*>(&game.Purchases()));
    // Register is not used in this test: the wrapper made from ad.xml is needed, because it is the
    // one that could still report to the game after the end.
    QIAdWrapper* network = ads.FindWrapper(QORAdNetwork::kChartboost);
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(game.Purchases().Purchase("life_refill"));  // answered two seconds later

    // Deletes the game while the purchase is unanswered, so the game reference must not be used
    // below this line. The two managers live on and must have let go of their delegates.
    session.Exit();
    EXPECT_EQ(ads.delegate, nullptr);
    EXPECT_EQ(store.delegate, nullptr);
    // No frames run any more, so the frame time is set by hand: 30 updates of 0.1 s make 3 s,
    // enough for the two-second answer to fall due. Nothing is checked afterwards; the test passes
    // if no late report reaches the deleted game.
    QOR::gHooks.frameTime = 0.1f;
    for (int i = 0; i < 30; ++i) store.provider->Update();
    network->LoadAd(QIAdWrapper::kInterstitial, "focus_lost");
    network->ShowOfferwall();
}

// The test purchase service of an edition with an in-app store: each purchase succeeds two
// seconds of frame time after it starts.
class gcGamePurchases : public gcGameServices {
protected:
    // Starts the session before each test body, so the tests of this class must not call StartWith
    // themselves.
    void SetUp() override {
        StartWith("<param key=\"inapp\" value=\"data/share/main/other inapp.xml\"/>",
                  {{"purchase_success", "G_WINDOW_CONFIRM"}, {"purchase_fail", "G_WINDOW_CONFIRM"}});
    }
};

TEST_F(gcGamePurchases, AHeartRefillArrivesAtSuccessAndStaysWhenTheGameEndsBeforeTheAnswer) {
    gcGame& game = session.Game();
    gcPlayer* player = game.Players().CurrentPlayer();
    ASSERT_NE(player, nullptr);
    // Three losses take the player from 5 hearts to 2, which leaves room for the refill to show.
    ASSERT_TRUE(player->hearts.LoseHeart());
    ASSERT_TRUE(player->hearts.LoseHeart());
    ASSERT_TRUE(player->hearts.LoseHeart());
    ASSERT_EQ(player->hearts.count, 2);
    std::u16string price;
    ASSERT_TRUE(game.Purchases().FindPrice("life_refill", price));
    EXPECT_EQ(price, u"TEST");
    ASSERT_TRUE(game.Purchases().Purchase("life_refill"));
    EXPECT_TRUE(game.Purchases().Busy());
    // 95 frames of 20 ms stop just short of the answer, so nothing may have been given yet. Ten
    // more reach 2.1 s, and the purchase is over.
    session.Frames(95, 20);  // 1.9 s
    EXPECT_EQ(player->hearts.count, 2);
    EXPECT_TRUE(game.Purchases().Busy());
    session.Frames(10, 20);
    EXPECT_FALSE(game.Purchases().Busy());
    EXPECT_EQ(player->hearts.count, 5);
    EXPECT_TRUE(player->hearts.startTimes.empty());
    EXPECT_TRUE(player->inappBought);
    EXPECT_NE(session.Core().windows.FindOpen("purchase_success"), nullptr);
    session.Exit();
    // Read after the exit, to show that the shutdown save keeps the refilled count and does not
    // bring back the older one.
    EXPECT_NE(session.ReadSaved("players.xml").find("count=\"5\""), std::string::npos);
}

TEST_F(gcGamePurchases, WhileBuyingTheWindowsStandStill) {
    gcGame& game = session.Game();
    QCWindow* title = session.Core().windows.FindOpen("Title");
    ASSERT_NE(title, nullptr);
    title->Close(false);  // a 0.3 s fade
    ASSERT_TRUE(game.Purchases().Purchase("life_more"));
    // 30 frames of 20 ms are 0.6 s, twice the length of the fade, and yet the title is still open.
    // The next 100 bring the total to 2.6 s: the purchase ends at about 2 s, and the rest is
    // enough for the fade to finish.
    session.Frames(30, 20);
    EXPECT_NE(session.Core().windows.FindOpen("Title"), nullptr) << "no window moves while a purchase runs";
    session.Frames(100, 20);
    EXPECT_EQ(session.Core().windows.FindOpen("Title"), nullptr);
}

TEST_F(gcGamePurchases, AFailedPurchaseOfTheSecondChanceOpensItsFailure) {
    gcGame& game = session.Game();
    const QS_IGP_PRODUCT* chance = QCIgpManager::Get().FindByName("second_chance");
    ASSERT_NE(chance, nullptr);
    // The delegate's methods are called directly, in the order the service would use, so no time
    // has to pass. Started makes the purchases busy and Finished frees them again, also after a
    // failure.
    game.Purchases().OnPurchaseStarted();
    game.Purchases().OnPurchaseFinished(chance, false);
    EXPECT_FALSE(game.Purchases().Busy());
    session.Frames(2);
    EXPECT_NE(session.Core().windows.FindOpen("purchase_fail"), nullptr);
    game.Purchases().OnPurchaseStarted();
    game.Purchases().OnPurchaseSucceeded(QCIgpManager::Get().FindByName("error_more"));
    // The goods are handed over by OnPurchaseSucceeded, so the closing report may come with a null
    // product.
    game.Purchases().OnPurchaseFinished(nullptr, true);
    EXPECT_EQ(game.Players().CurrentPlayer()->GetItemCount("error"), 6) << "the store's first tier of errors";
}
}  // namespace
