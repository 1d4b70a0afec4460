/*
 * Connects the player profiles with the rest of the game: it loads, creates and saves them and
 * applies the current one's options. Selecting a player sets the cursor, display and volumes, then
 * the pack progress and trophies, and refreshes the windows last. Without a current player the
 * template's options are used, while the statistics and hearts calls do nothing or answer 0.
 * SaveProgress writes players.xml only after LoadPlayers has run.
 */
#include "game/app/gcPlayers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QCCursor.h"
#include "engine/gui/QCWindow.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/services/QCPlayerManager.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcTrophyRules.h"
#include "game/gameplay/gcGameEvents.h"
#include "game/gameplay/gcGameplay.h"

namespace {
void SetGroupVolume(QCSoundLibrary& sounds, const char* group, float volume) {
    if (QCSoundGroup* found = sounds.FindGroup(group)) found->SetVolume(volume);
}
}  // namespace

gcPlayers::gcPlayers(gcApplication& owner, gcCore& gameCore, const gcGameplay& level, QCCursor& gameCursor,
                     gcTrophyRules& trophyRules)
    : application(owner), core(gameCore), gameplay(level), cursor(gameCursor), trophies(trophyRules) {
    Listen(GEEvent::kCursorToggled, Closure<>::Of<&gcPlayers::ApplyCursorChoice>(this));
    Listen(GEEvent::kFullscreenToggled, Closure<>::Of<&gcPlayers::ApplyDisplayMode>(this));
    Listen(GEEvent::kMusicVolumeChanged, Closure<>::Of<&gcPlayers::ApplyMusicVolume>(this));
    Listen(GEEvent::kSoundVolumeChanged, Closure<>::Of<&gcPlayers::ApplySoundsVolume>(this));
    const std::vector<gListener*>& listeners = core.dispatcher.Listeners();
    // The listener is added once, even when it is already in the dispatcher's list.
    if (std::find(listeners.begin(), listeners.end(), this) == listeners.end()) core.dispatcher.AddListener(this);
}

// --- players

void gcPlayers::LoadTemplate(pugi::xml_node element) { playerTemplate.LoadXml(element); }

// False still leaves playersLoaded set, so a first run without a file can save its players later.
bool gcPlayers::LoadPlayers(const std::string& folder) {
    std::u16string current;
    const bool read = core.players.Load(folder, [] { return std::make_unique<gcPlayer>(); }, current);
    // From now on the players on disk are known (a file that could not be read was moved aside).
    playersLoaded = 1;
    OnPlayersLoaded(&core.players);
    if (!read) return false;
    // Selected after OnPlayersLoaded, which has applied the template's options in the meantime;
    // the player's own then replace them.
    if (!current.empty()) core.players.SelectPlayer(current);
    return true;
}

void gcPlayers::OnPlayersLoaded(QCPlayerManager* manager) {
    // CreatePlayer selects the first player of an empty list, so the test below then finds a
    // current one.
    if (application.EditionFlag("default_player") && manager->players.empty()) CreatePlayer(u"player");
    if (manager->current) return;
    UseGameCursor(playerTemplate.gameCursor);
    ApplyVolumes(playerTemplate);
}

void gcPlayers::OnPlayerSelected(QCPlayerManager*, QCPlayer* player) {
    if (!player) return;
    UseGameCursor(player->gameCursor);
    application.ApplyDisplayMode();
    ApplyVolumes(*player);
    core.packs.ApplyPlayerProgress(player);
    trophies.RederiveTrophies(player);
    // Each profile has its own statistics, so the listener is set anew at each selection.
    if (auto* profile = dynamic_cast<gcPlayer*>(player))
        profile->statistics.SetListener(QCPropertyMap::Listener::Of<&gcPlayers::OnStatisticChanged>(this));
    // Last, so that the windows read the progress and trophies worked out above.
    for (QCWindow* window : core.windows.loaded) window->Refresh();
}

void gcPlayers::OnStatisticChanged(const std::string& key, QCProperty* property) {
    core.dispatcher.DispatchPropertyChanged(key, property);
}

gcPlayer* gcPlayers::CurrentPlayer() const { return gcPlayer::CurrentOf(core.players); }

// The new profile starts with the template's options, statistics and hearts. The first player in
// the list also becomes the current one.
gcPlayer* gcPlayers::CreatePlayer(std::u16string_view name) {
    if (core.players.FindPlayer(name)) return nullptr;
    auto player = std::make_unique<gcPlayer>(playerTemplate);
    player->name = name;
    // Incremented first, so the first created player gets 1, and 0 stays free for profiles read
    // from the file.
    player->generation = ++playersCreated;
    // Ownership goes to the manager; the plain pointer it answers is used from here on.
    auto* added = static_cast<gcPlayer*>(core.players.AddPlayer(std::move(player)));
    if (core.players.players.size() == 1) core.players.SelectPlayerByObject(added);
    return added;
}

// --- the player's options

void gcPlayers::ApplyCursorChoice() {
    const QCPlayer* player = core.players.current;
    // Without a player the game's cursor is used.
    UseGameCursor(!player || player->gameCursor);
}

// The two cursors are set to opposite states, so they are not shown together. On a mobile platform
// nothing changes.
void gcPlayers::UseGameCursor(bool gameCursor) {
    if (!IsDesktop()) return;
    SetSystemCursorVisible(!gameCursor);
    cursor.drawn = gameCursor ? 1 : 0;
}

void gcPlayers::ApplyVolumes(const QCPlayer& options) {
    SetGroupVolume(core.sounds, "music", options.musicVolume);
    SetGroupVolume(core.sounds, "sounds", options.soundVolume);
}

void gcPlayers::SetSystemCursorVisible(bool visible) {
    // On the loading worker the window is left alone: the first frame sets the cursor again.
    if (QOR::gWindow && application.OnMainThread()) QOR::gWindow->ShowSystemCursor(visible);
}

// Before a player is selected, the template's volume stands in, so the group still gets a defined
// value.
void gcPlayers::ApplySoundsVolume() {
    const QCPlayer* player = core.players.current;
    SetGroupVolume(core.sounds, "sounds", player ? player->soundVolume : playerTemplate.soundVolume);
}

void gcPlayers::ApplyMusicVolume() {
    const QCPlayer* player = core.players.current;
    SetGroupVolume(core.sounds, "music", player ? player->musicVolume : playerTemplate.musicVolume);
}

void gcPlayers::ApplyDisplayMode() { application.ApplyDisplayMode(); }

bool gcPlayers::IsDesktop() const { return !application.IsMobilePlatform(); }

// --- statistics

void gcPlayers::AddStatistic(std::string_view key, int32_t amount) {
    if (gcPlayer* player = CurrentPlayer()) player->AddStatistic(key, amount);
}

void gcPlayers::ResetStatistic(std::string_view key) {
    if (gcPlayer* player = CurrentPlayer()) player->ResetStatistic(key);
}

int32_t gcPlayers::GetStatistic(std::string_view key) const {
    const gcPlayer* player = CurrentPlayer();
    return player ? player->statistics.GetInt(key) : 0;
}

float gcPlayers::GetStatisticFloat(std::string_view key) const {
    const gcPlayer* player = CurrentPlayer();
    return player ? player->statistics.GetFloat(key) : 0.0f;
}

// Written to the map directly: no "_max" companion is lifted, and a missing key is not reported
// here.
void gcPlayers::SetStatisticFloat(std::string_view key, float value) {
    if (gcPlayer* player = CurrentPlayer()) player->statistics.SetFloat(key, value);
}

// --- hearts

int32_t gcPlayers::HeartCount() const {
    const gcPlayer* player = CurrentPlayer();
    return player ? player->hearts.count : 0;
}

void gcPlayers::SpendHeart() {
    gcPlayer* player = CurrentPlayer();
    // Nothing is spent when the edition has no hearts, when there is no player, or in the tutorial
    // pack.
    if (!application.EditionFlag("heart") || !player || gameplay.InTutorialPack()) return;
    // Saved at once, so that quitting does not bring the heart back; with no heart lost there is
    // nothing to save.
    if (player->hearts.LoseHeart()) SaveProgress();
}

void gcPlayers::UpdateHearts() {
    if (gcPlayer* player = CurrentPlayer(); player && player->hearts.refilling) {
        player->hearts.countdown -= QOR::gHooks.frameTime.load(std::memory_order_relaxed);
        // A countdown of 0.3 less a frame of 0.5 is -0.2, and the heart comes back in that frame.
        if (player->hearts.countdown <= 0.0) player->hearts.AddHeart();
    }
}

void gcPlayers::GiveBoughtHearts(bool moreHearts) {
    gcPlayer* player = CurrentPlayer();
    if (!player) return;
    // Hearts given below would take one pending refill each; clearing first leaves none, however
    // many hearts are missing.
    player->hearts.startTimes.clear();
    // AddHeart does the work in the condition and answers false once the hearts are at their
    // maximum, which ends the loop.
    while (player->hearts.AddHeart()) {
    }
    if (moreHearts) trophies.CheckBoughtHeartsTrophy(player->GetItemCount("life"));
}

// --- saving

void gcPlayers::SaveProgress() {
    // The pack progress goes into the player first, or players.xml would be written without it.
    core.packs.SavePlayerProgress(core.players.current);
    // Players that were never read are not known to be none: the file on disk stays.
    if (PlayersLoaded()) core.players.Save(application.GetSaveFolder());
    // Written whether or not the players were.
    application.SaveGameXml();
}
