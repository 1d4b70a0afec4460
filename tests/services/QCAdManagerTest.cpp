/*
 * Drives the ad manager from settings to reports: a network's "name" property leads to an id, the
 * id to a wrapper, and calls on the wrapper come back through the manager's delegate pointer. A
 * delegate that turns reports into short strings lets a test compare a whole sequence, order
 * included, with one list. The tests cover which networks are kept, how a file with repeated
 * networks is read, and what is heard when the Init call, the delegate or the manager is absent.
 */
#include "engine/services/QCAdManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/QCPropertyMap.h"
#include "engine/services/QCAdWrapperTest.h"
#include "engine/services/QIAdDelegate.h"

namespace {
using Journal = std::vector<std::string>;

// Writes every report as "what(arguments)".
struct RecordingDelegate : QIAdDelegate {
    Journal journal;
    void Note(const std::string& line) { journal.push_back(line); }
    // The parts are joined by commas without spaces, so network 7, kind 0 and "menu" give
    // "7,0,menu". An empty location would leave the trailing comma in place.
    static std::string Args(int32_t network, int32_t kind, const std::string& location) {
        return std::to_string(network) + "," + std::to_string(kind) + "," + location;
    }
    void OnReward(int32_t amount) override { Note("reward(" + std::to_string(amount) + ")"); }
    void OnAdStarted(int32_t network) override { Note("started(" + std::to_string(network) + ")"); }
    void OnAdShown(int32_t network) override { Note("shown(" + std::to_string(network) + ")"); }
    void OnAdClosed(int32_t network) override { Note("closed(" + std::to_string(network) + ")"); }
    void OnAdLoaded(int32_t network, int32_t kind, const std::string& location) override {
        Note("loaded(" + Args(network, kind, location) + ")");
    }
    void OnAdLoadFailed(int32_t network, int32_t kind, const std::string& location) override {
        Note("loadfailed(" + Args(network, kind, location) + ")");
    }
    void OnOffersAvailable(int32_t network, const std::string& location) override {
        Note("offers(" + std::to_string(network) + "," + location + ")");
    }
    void OnOffersUnavailable(int32_t network, const std::string& location) override {
        Note("nooffers(" + std::to_string(network) + "," + location + ")");
    }
};

QCPropertyMap Settings(const std::string& name) {
    QCPropertyMap settings;
    settings.SetString("name", name);
    return settings;
}

// The rows fall into three cases: an unknown name (id 13, no wrapper), a known network whose
// wrapper exists but is refused by AddProvider, and a network that is kept. Names have to match
// exactly: "AdMob" and "chartboost " with its trailing space are both unknown.
TEST(QCAdManager, NetworkNamesGiveTheirIdsAndOnlyFiveAreKept) {
    struct Row {
        const char* name;
        int32_t id;
        bool created;  // CreateWrapper gives one
        bool kept;     // and its Init accepts the network
    };
    const Row rows[] = {
        {"iad", 0, true, false},         {"iad_fs", 1, true, false},      {"admob", 2, true, true},
        {"chartboost", 3, true, true},   {"adbuddiz", 4, true, false},    {"adcolony", 5, true, true},
        {"gamehouse", 6, true, false},   {"flurry", 7, true, true},       {"millennialmedia", 8, true, false},
        {"sponsorpay", 9, true, true},   {"tapjoy", 10, true, false},     {"unityads", 11, true, false},
        {"AdMob", 13, false, false},     {"chartboost ", 13, false, false}, {"", 13, false, false},
        {"vungle", 13, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QCAdManager manager;
        EXPECT_EQ(QCAdManager::ProviderIdFromName(row.name), row.id);
        EXPECT_EQ(manager.CreateWrapper(row.id) != nullptr, row.created);
        EXPECT_EQ(manager.AddProvider(Settings(row.name)), row.kept);
        EXPECT_EQ(manager.FindWrapper(row.id) != nullptr, row.kept);
        // The count shows that a refused network leaves nothing behind. For "iad", CreateWrapper
        // gives a wrapper and AddProvider returns false, and the list still has size 0.
        EXPECT_EQ(manager.wrappers.size(), row.kept ? 1u : 0u);
    }
    QCAdManager manager;
    // 12 lies between the last named id, 11, and the unknown id, 13; -1 lies below the range. Both
    // give null.
    EXPECT_EQ(manager.CreateWrapper(12), nullptr);
    EXPECT_EQ(manager.CreateWrapper(-1), nullptr);
    EXPECT_FALSE(manager.AddProvider(QCPropertyMap{}));  // no "name": the unknown network
}

// Four entries here do not add a wrapper of their own or are odd in form: tapjoy is refused, the
// second chartboost is a duplicate, "nobody" is unknown, and sponsorpay sits in an element called
// "other" yet is still read. That leaves chartboost and sponsorpay, hence the size of 2.
TEST(QCAdManager, TheAdFileKeepsTheFirstWrapperOfANetwork) {
    pugi::xml_document file;
    ASSERT_TRUE(file.load_string(R"(<ad>
        <network><param key="name" value="chartboost"/><param key="app_id" value="first"/></network>
        <!-- a note -->
        <network><param key="name" value="tapjoy"/></network>
        <network><param key="name" value="chartboost"/></network>
        <other><param key="name" value="sponsorpay"/></other>
        <network><param key="name" value="nobody"/></network>
    </ad>)"));
    QCAdManager manager;
    manager.Init(file.child("ad"));
    QIAdWrapper* first = manager.FindWrapper(QORAdNetwork::kChartboost);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(manager.FindWrapper(QORAdNetwork::kSponsorPay), nullptr);
    EXPECT_EQ(manager.FindWrapper(QORAdNetwork::kTapjoy), nullptr);
    EXPECT_EQ(manager.wrappers.size(), 2u);
    EXPECT_FALSE(manager.AddProvider(Settings("chartboost")));
    // Comparing addresses proves that the duplicate did not replace the wrapper, so pointers
    // handed out earlier stay good.
    EXPECT_EQ(manager.FindWrapper(QORAdNetwork::kChartboost), first);
    manager.Init(pugi::xml_node());  // nothing to read is no failure
}

// Each row's call is played on four wrappers: one kept by the manager, one never initialised, the
// kept one again with no delegate set, and an initialised one that has no manager.
TEST(QCAdManager, EachCallRaisesItsReportsInOrder) {
    struct Row {
        const char* what;
        std::function<void(QIAdWrapper&)> call;
        Journal initialised;    // a kept wrapper (flurry, id 7)
        Journal uninitialised;  // a wrapper whose Init was never called (id 13)
    };
    // Loading and showing report separately: a load gives one "loaded" line, a show gives
    // "started" then "shown", and kind 2 adds "closed". Without Init, a wrapper answers loads and
    // offer queries with a failure report, but show calls are silent.
    const std::vector<Row> rows = {
        {"offerwall", [](QIAdWrapper& w) { w.ShowOfferwall(); }, {"started(7)", "shown(7)"}, {}},
        {"load banner", [](QIAdWrapper& w) { w.LoadAd(0, "menu"); }, {"loaded(7,0,menu)"}, {"loadfailed(13,0,menu)"}},
        {"load interstitial", [](QIAdWrapper& w) { w.LoadAd(2, "start_game"); }, {"loaded(7,2,start_game)"},
         {"loadfailed(13,2,start_game)"}},
        {"show banner", [](QIAdWrapper& w) { w.ShowAd(0, ""); }, {"started(7)", "shown(7)"}, {}},
        {"show kind 1", [](QIAdWrapper& w) { w.ShowAd(1, ""); }, {"started(7)", "shown(7)"}, {}},
        {"show interstitial", [](QIAdWrapper& w) { w.ShowAd(2, ""); }, {"started(7)", "shown(7)", "closed(7)"}, {}},
        {"hide", [](QIAdWrapper& w) { w.HideAd(0, ""); }, {}, {}},
        {"after closed", [](QIAdWrapper& w) { w.AfterAdClosed(); }, {}, {}},
        {"query offers", [](QIAdWrapper& w) { w.QueryOffers("shop"); }, {"offers(7,shop)"}, {"nooffers(13,shop)"}},
        {"show offers", [](QIAdWrapper& w) { w.ShowOffers(""); }, {"started(7)", "shown(7)"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingDelegate delegate;
        QCAdManager manager;
        manager.delegate = &delegate;
        ASSERT_TRUE(manager.AddProvider(Settings("flurry")));
        row.call(*manager.FindWrapper(QORAdNetwork::kFlurry));
        EXPECT_EQ(delegate.journal, row.initialised);

        // Clearing here keeps the kept wrapper's lines out of the next comparison.
        delegate.journal.clear();
        QCAdWrapperTest fresh(&manager);
        row.call(fresh);
        EXPECT_EQ(delegate.journal, row.uninitialised);

        // Without a delegate, or without a manager, nobody hears anything and nothing breaks.
        manager.delegate = nullptr;
        row.call(*manager.FindWrapper(QORAdNetwork::kFlurry));
        QCAdWrapperTest orphan(nullptr);
        // Init has to succeed here, so that the silence that follows comes from the missing
        // manager and not from a missing Init.
        ASSERT_TRUE(orphan.Init(Settings("admob")));
        row.call(orphan);
        // The journal was not cleared after the uninitialised call, so finding the same lines
        // again means that neither of the last two calls added one.
        EXPECT_EQ(delegate.journal, row.uninitialised);
    }
}

// The wrapper is added before the delegate is set and still reaches it, so the delegate must be
// looked up in the manager when a report is raised, not remembered when the wrapper is made.
TEST(QCAdManager, TheWrappersReportToTheDelegateSetAfterThem) {
    QCAdManager manager;
    ASSERT_TRUE(manager.AddProvider(Settings("admob")));
    RecordingDelegate delegate;
    manager.delegate = &delegate;
    manager.FindWrapper(QORAdNetwork::kAdMob)->ShowAd(QIAdWrapper::kBanner, "");
    EXPECT_EQ(delegate.journal, (Journal{"started(2)", "shown(2)"}));
}

TEST(QCAdManager, TheProcessHasOneManager) { EXPECT_EQ(&QCAdManager::Get(), &QCAdManager::Get()); }
}  // namespace
