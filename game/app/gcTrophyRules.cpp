/*
 * Turns statistics and pack progress into achieved trophies by two paths that share the achieved
 * flags in core.trophies. CheckLevelTrophies and CheckBoughtHeartsTrophy go on to AwardTrophy when
 * a test newly earns a trophy, and AwardTrophy pays, announces and then tests the all-trophies
 * one. RederiveTrophies clears the flags and runs its tests straight on core.trophies, so nothing
 * is paid or shown. Both paths read pack fractions and star counts from core.packs rather than
 * from the player, so the packs must already hold the current player's progress.
 */
#include "game/app/gcTrophyRules.h"

#include <memory>
#include <string>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "engine/services/QS_TROPHY_CONDITION.h"
#include "game/app/gcCore.h"
#include "game/app/gcPlayer.h"
#include "game/app/gcTrophyReceiver.h"

namespace {
constexpr const char* kTraining = "achievements_txt_training01_name";
constexpr const char* kNoHints = "achievements_txt_hints01_no_name";
constexpr const char* kNoErrors = "achievements_txt_noerrors01_name";
constexpr const char* kHints = "achievements_txt_hints01_name";
constexpr const char* kInTime = "achievements_txt_intime01_name";
constexpr const char* kLives = "achievements_txt_lives01_buy_name";
constexpr const char* kAll = "achievements_txt_alltrophies_name";
constexpr const char* kStars[] = {"achievements_txt_stars01_name", "achievements_txt_stars02_name",
                                  "achievements_txt_stars03_name"};
constexpr const char* kCurrency[] = {"achievements_txt_currency01_name", "achievements_txt_currency02_name",
                                     "achievements_txt_currency03_name"};

// A pack's trophy is found by name alone: a pack named "animals" gives
// "achievements_txt_animals_name".
std::string PackTrophy(const QCPack& pack) { return "achievements_txt_" + pack.properties.GetString("name") + "_name"; }
}  // namespace

gcTrophyRules::gcTrophyRules(gcCore& owner) : core(owner) {}

gcPlayer* gcTrophyRules::CurrentPlayer() const { return gcPlayer::CurrentOf(core.players); }

// The award hangs on the test's result, so a trophy is paid when this very test makes it achieved
// and not on later checks.
bool gcTrophyRules::TestAndAward(std::string_view name, const QS_TROPHY_CONDITION& event) {
    if (!core.trophies.TestTrophy(name, event)) return false;
    AwardTrophy(name);
    return true;
}

void gcTrophyRules::CheckBoughtHeartsTrophy(int32_t mostHearts) {
    if (TestTrophy(kLives, mostHearts)) AwardTrophy(kLives);
}

// Without a current player nothing is tested and the last leaderboard report stays as it was.
void gcTrophyRules::CheckLevelTrophies() {
    gcPlayer* player = CurrentPlayer();
    if (!player) return;
    // One record for the whole check: each test sets its own value and leaves the others.
    QS_TROPHY_CONDITION event;
    // Starts true and a single unfinished pack clears it, so a tutorial group without packs counts
    // as done.
    bool tutorialDone = true;
    for (const QCPack& pack : core.packs.GetGroup(QCPackManager::kTutorialGroup))
        if (pack.GetCompletedFraction() < 1.0f) tutorialDone = false;
    if (tutorialDone) {
        event.boolValue = 1;
        TestAndAward(kTraining, event);
        // Kept on the player because RederiveTrophies tests the training trophy from this flag and
        // not from the tutorial packs.
        player->passedTutorial = true;
    }
    for (const QCPack& pack : core.packs.GetGroup(QCPackManager::kOrdinaryGroup)) {
        event.floatValue = pack.GetCompletedFraction();
        TestAndAward(PackTrophy(pack), event);
    }
    event.uintValue = player->statistics.GetUInt("without_hint_in_row_max");
    TestAndAward(kNoHints, event);
    event.uintValue = player->statistics.GetUInt("without_error_in_row_max");
    TestAndAward(kNoErrors, event);
    event.floatValue = player->statistics.GetFloat("level_time_min");
    TestAndAward(kInTime, event);
    // One count is tested against all three star names, so a single won level can earn more than
    // one of them; the money trophies below work the same way.
    event.uintValue = static_cast<uint32_t>(core.packs.CountThreeStarLevels());
    for (const char* name : kStars) TestAndAward(name, event);
    event.uintValue = player->statistics.GetUInt("money_max");
    for (const char* name : kCurrency) TestAndAward(name, event);
    ReportLeaderboards();
}

// A null player, or one that is not a gcPlayer, leaves the flags and the derived record untouched,
// so coming back to the same profile afterwards still does nothing.
void gcTrophyRules::RederiveTrophies(QCPlayer* player) {
    const auto* profile = dynamic_cast<const gcPlayer*>(player);
    if (!profile) return;
    // A profile is known by its name and by which creation of this run made it: a deleted
    // player's successor of the same name (or at the same address) is another player.
    if (derived.known && derived.name == profile->name && derived.generation == profile->generation) return;
    derived = {profile->name, profile->generation, 1};

    // The flags belong to the player before. Without this reset that player's trophies would stay
    // achieved for the new one.
    for (const std::unique_ptr<G_TROPHY>& trophy : core.trophies.trophies) trophy->achieved = 0;
    const QCPropertyMap& statistics = profile->statistics;
    QS_TROPHY_CONDITION event;
    for (const QCPack& pack : core.packs.GetGroup(QCPackManager::kOrdinaryGroup)) {
        event.floatValue = pack.GetCompletedFraction();
        core.trophies.TestTrophy(PackTrophy(pack), event);
    }
    event.boolValue = profile->passedTutorial ? 1 : 0;
    core.trophies.TestTrophy(kTraining, event);
    event.uintValue = statistics.GetUInt("without_hint_in_row_max");
    core.trophies.TestTrophy(kNoHints, event);
    event.uintValue = statistics.GetUInt("without_error_in_row_max");
    core.trophies.TestTrophy(kNoErrors, event);
    event.uintValue = statistics.GetUInt("hint_use");
    core.trophies.TestTrophy(kHints, event);
    event.floatValue = statistics.GetFloat("level_time_min");
    core.trophies.TestTrophy(kInTime, event);
    event.intValue = profile->GetItemCount("life");
    core.trophies.TestTrophy(kLives, event);
    event.uintValue = static_cast<uint32_t>(core.packs.CountThreeStarLevels());
    for (const char* name : kStars) core.trophies.TestTrophy(name, event);
    event.uintValue = statistics.GetUInt("money_max");
    for (const char* name : kCurrency) core.trophies.TestTrophy(name, event);
    // Must stay the last test: it reads the flags that the tests above have just set.
    event.boolValue = AllOtherTrophiesAchieved() ? 1 : 0;
    core.trophies.TestTrophy(kAll, event);
}

// An unknown name does nothing. Payment and report come before the window is looked up, so they
// happen even when "Trophy_Get" is not loaded; the announcement and the all-trophies test need the
// window.
void gcTrophyRules::AwardTrophy(std::string_view name) {
    G_TROPHY* trophy = core.trophies.Find(name);
    if (!trophy) return;
    if (gcPlayer* player = CurrentPlayer()) player->AddStatistic("money", trophy->bonus);
    ReportLeaderboards();
    auto* announcer = dynamic_cast<gcTrophyReceiver*>(core.windows.FindLoaded("Trophy_Get"));
    if (!announcer) return;
    announcer->PushTrophy(trophy);
    core.windows.Enqueue("Trophy_Get");
    const G_TROPHY* all = core.trophies.Find(kAll);
    // Ends the recursion: TestAndAward below calls this function again for the all-trophies name,
    // which is achieved by then, so the inner call stops here.
    if (!all || all->achieved) return;
    QS_TROPHY_CONDITION event;
    event.boolValue = AllOtherTrophiesAchieved() ? 1 : 0;
    TestAndAward(kAll, event);
}

// The all-trophies one is left out because it would otherwise wait for itself. Callers run this
// after the trophy in hand has been marked, so that one counts too.
bool gcTrophyRules::AllOtherTrophiesAchieved() const {
    for (const std::unique_ptr<G_TROPHY>& trophy : core.trophies.trophies)
        if (trophy->name != kAll && !trophy->achieved) return false;
    return true;
}

// The caller need not know which view a trophy's condition reads: 3 is stored as true, 3, 3 and
// 3.0. Nothing is awarded here; that is left to the caller.
bool gcTrophyRules::TestTrophy(std::string_view name, int32_t value) {
    // The gameplay's values are counts: every number view carries the one value.
    QS_TROPHY_CONDITION event;
    event.boolValue = value != 0 ? 1 : 0;
    event.intValue = value;
    event.uintValue = static_cast<uint32_t>(value);
    event.floatValue = static_cast<float>(value);
    return core.trophies.TestTrophy(name, event);
}

// Overwrites the whole report from the current values, so repeated calls during one check do not
// add up. Without a current player the previous report remains.
void gcTrophyRules::ReportLeaderboards() {
    // The platform's leaderboards are not reached from this edition: the values stay here.
    if (const gcPlayer* player = CurrentPlayer()) {
        leaderboardReport.scoreId = core.leaderboards.GetId("Score");
        leaderboardReport.score = player->statistics.GetUInt("money_max");
        leaderboardReport.starsId = core.leaderboards.GetId("Stars");
        leaderboardReport.stars = core.packs.GetTotalStars();
    }
}
