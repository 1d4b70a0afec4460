// The offerwall: the networks that reported offers, newest first, and the sound after the
// stand-in network's offers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/services/QCAdManager.h"
#include "engine/services/QCAdWrapperTest.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindow_Offerwall.h"
#include "tests/app/gcGameSession.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
// Shared by all the recording networks, so the entries stand in the order of the calls, whichever
// network was asked. It outlives a single test, which is why SetUp empties it.
std::vector<std::string> gAsked;

// A network that writes down what it is asked to show.
class gcRecordingNetwork : public QIAdWrapper {
public:
    explicit gcRecordingNetwork(int32_t id) : network(id) {}
    bool Init(const QCPropertyMap&) override { return true; }
    void ShowOfferwall() override { gAsked.push_back("offerwall " + std::to_string(network)); }
    void LoadAd(int32_t, const std::string&) override {}
    void ShowAd(int32_t, const std::string&) override {}
    void HideAd(int32_t, const std::string&) override {}
    void AfterAdClosed() override {}
    void QueryOffers(const std::string&) override {}
    void ShowOffers(const std::string& location) override {
        // The location is written inside quotes so that an empty one still shows: network 9 asked
        // with an empty location gives offers 9 at "".
        gAsked.push_back("offers " + std::to_string(network) + " at \"" + location + "\"");
    }
    int32_t network;
};

class gcOfferwall : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.Start());
        // The window is looked up among the loaded ones, before it has been opened, so tests can
        // add offers first. A missing window and one of another type both give null here, and the
        // next line stops the test for either.
        offerwall = dynamic_cast<gcWindow_Offerwall*>(session.Core().windows.FindLoaded("Offerwall"));
        ASSERT_NE(offerwall, nullptr);
        gAsked.clear();
    }
    // The manager is not a member of the fixture, so networks left in it could reach the next
    // test. Clearing the map also destroys them, since it holds them by unique_ptr.
    void TearDown() override { QCAdManager::Get().wrappers.clear(); }
    void Record(std::initializer_list<int32_t> networks) {
        // The id is both the key in the manager and the number the network writes into gAsked.
        for (int32_t network : networks) QCAdManager::Get().wrappers[network] = std::make_unique<gcRecordingNetwork>(network);
    }
    void Open() {
        // Open only begins the opening; a press before the window is shown could miss its button,
        // hence the wait.
        session.Core().windows.Open("Offerwall", false);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Offerwall"); }));
    }
    // A player's click: the pointer rests on the button a moment before it presses (a button
    // looks at the pointer every tenth of a second), and the window then has time to close.
    void Press(int32_t id) {
        auto [x, y] = driver.Place(Button(id));
        driver.MoveTo(x, y);
        driver.Frames(6);
        driver.Click(x, y);
        driver.Frames(25);
    }
    // The id must belong to a QC_GUI_BUTTON5 of this window: the cast gives null for anything else
    // and its result is dereferenced at once.
    QC_GUI_BUTTON5& Button(int32_t id) { return *dynamic_cast<QC_GUI_BUTTON5*>(offerwall->gui->root->FindById(id)); }
    bool IsOpen() { return session.Core().windows.FindOpen("Offerwall") != nullptr; }

    gcScreenDriver driver;
    // Must stay below driver: members are initialised in the order of their declaration, and this
    // reference binds to a part of driver.
    gcGameSession& session = driver.session;
    gcWindow_Offerwall* offerwall = nullptr;
};

TEST_F(gcOfferwall, WithoutOffersTheOffersButtonStartsDisabled) {
    // The network is present but has reported nothing, so the disabled button comes from the empty
    // list of offers and not from a missing network.
    Record({QORAdNetwork::kSponsorPay});
    Open();
    EXPECT_EQ(Button(gcWindow_Offerwall::kOffers).state, QC_GUI_BUTTON5::kDisabled);
    Press(gcWindow_Offerwall::kOffers);
    EXPECT_TRUE(gAsked.empty());
    EXPECT_TRUE(IsOpen());
    driver.Snapshot("offerwall");
}

TEST_F(gcOfferwall, TheNewestOfferIsShownAndTheOlderWaitsForTheNextTime) {
    Record({QORAdNetwork::kAdColony, QORAdNetwork::kSponsorPay});
    offerwall->AddOffer(QORAdNetwork::kAdColony);
    // Added last, so this one is the newest. The list now holds 5 and 9; the press below shows 9
    // and leaves 5.
    offerwall->AddOffer(QORAdNetwork::kSponsorPay);
    Open();
    EXPECT_EQ(Button(gcWindow_Offerwall::kOffers).state, QC_GUI_BUTTON5::kNormal);
    Press(gcWindow_Offerwall::kOffers);
    EXPECT_EQ(gAsked, std::vector<std::string>{"offers 9 at \"\""});
    EXPECT_EQ(offerwall->offers, std::vector<int32_t>{QORAdNetwork::kAdColony});
    EXPECT_FALSE(IsOpen()) << "every button closes the window";

    Open();
    Press(gcWindow_Offerwall::kOffers);
    EXPECT_EQ(gAsked.back(), "offers 5 at \"\"");
    EXPECT_TRUE(offerwall->offers.empty());
    Open();
    EXPECT_EQ(Button(gcWindow_Offerwall::kOffers).state, QC_GUI_BUTTON5::kDisabled);
}

TEST_F(gcOfferwall, TheOfferwallButtonAsksItsNetworkAndClosesAndCloseOnlyCloses) {
    Record({QORAdNetwork::kSponsorPay});
    Open();
    Press(gcWindow_Offerwall::kOfferwall);
    // Comparing the whole list also proves that the network was not asked for its offers as well.
    EXPECT_EQ(gAsked, std::vector<std::string>{"offerwall 9"});
    EXPECT_FALSE(IsOpen());
    Open();
    Press(1);
    // gAsked is not emptied between the two presses, so a size still at 1 means that the close
    // button asked nothing.
    EXPECT_EQ(gAsked.size(), 1u);
    EXPECT_FALSE(IsOpen());
    // A network that is not there is skipped; the window still closes.
    QCAdManager::Get().wrappers.clear();
    Open();
    Press(gcWindow_Offerwall::kOfferwall);
    EXPECT_FALSE(IsOpen());
}

// The stand-in network mutes the game when it starts its offers and never reports them closed.
TEST_F(gcOfferwall, TheSoundComesBackAfterTheStandInNetworksOffers) {
    QCAdManager& ads = QCAdManager::Get();
    ads.delegate = &session.Game().Advertising();
    for (const char* name : {"sponsorpay", "adcolony"}) {
        QCPropertyMap settings;
        settings.SetString("name", name);
        ASSERT_TRUE(ads.AddProvider(settings)) << name;
    }
    QCSoundGroup* music = session.Core().sounds.FindGroup("music");
    const float volume = session.Game().Players().CurrentPlayer()->musicVolume;
    // With a volume of zero a muted group would compare equal too, and the checks below would
    // prove nothing.
    ASSERT_GT(volume, 0.0f);
    // Without an offer the second button of the loop would be disabled and its press would do
    // nothing.
    offerwall->AddOffer(QORAdNetwork::kAdColony);
    for (int32_t button : {gcWindow_Offerwall::kOfferwall, gcWindow_Offerwall::kOffers}) {
        // Each press closes the window, so each pass opens it again.
        Open();
        Press(button);
        EXPECT_FLOAT_EQ(music->GetVolume(), volume) << button;
    }
    // The delegate points into this session's game, which goes away with the fixture, while the
    // manager can still be reached afterwards.
    ads.delegate = nullptr;
}
}  // namespace
