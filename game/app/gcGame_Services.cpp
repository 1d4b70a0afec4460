// The game controller as the receiver of the player manager, the ad networks, the game service,
// the options' listener events and the gameplay's questions about the player.
#include <memory>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORStdRandom.h"
#include "engine/gui/QCWindow.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/services/QCAdManager.h"
#include "engine/services/QCAdWrapperTest.h"
#include "engine/services/QCPlayerManager.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcOfferReceiver.h"
#include "game/app/gcTutorialManager.h"

namespace {
// Connects the current player's settings and statistics with the sound, the cursor, the ad
// networks and the tutorial. Loading the players applies the template's settings while nobody is
// selected, and selecting one replaces them with the player's own. Ads wait for the sign-in to end
// either way; after that an occasion or a banner request takes one network from a queue, and
// OnAdLoaded decides whether the loaded ad may still be shown. The gameplay's questions are
// answered from the current player, with zero when there is none.
void SetGroupVolume(QCSoundLibrary& sounds, const char* group, float volume) {
    if (QCSoundGroup* found = sounds.FindGroup(group)) found->SetVolume(volume);
}
}  // namespace

// --- players

bool gcGame::LoadPlayers(const std::string& folder) {
    std::u16string current;
    // The factory makes each loaded player a gcPlayer, which OnPlayerSelected relies on when it
    // casts to reach the statistics.
    const bool read = core.players.Load(folder, [] { return std::make_unique<gcPlayer>(); }, current);
    // From now on the players on disk are known (a file that could not be read was moved aside).
    playersLoaded = 1;
    // Runs after a failed read too, so the default player and the template's settings are in place
    // before false is returned.
    OnPlayersLoaded(&core.players);
    if (!read) return false;
    if (!current.empty()) core.players.SelectPlayer(current);
    return true;
}

void gcGame::OnPlayersLoaded(QCPlayerManager* manager) {
    if (EditionFlag("default_player") && manager->players.empty()) CreatePlayer(u"player");
    // A player who is already current keeps the settings applied at selection; the template must
    // not overwrite them.
    if (manager->current) return;
    if (IsDesktop()) {
        SetSystemCursorVisible(!playerTemplate.gameCursor);
        cursor.drawn = playerTemplate.gameCursor ? 1 : 0;
    }
    SetGroupVolume(core.sounds, "music", playerTemplate.musicVolume);
    SetGroupVolume(core.sounds, "sounds", playerTemplate.soundVolume);
}

// Brings the game in line with the new player: cursor, display mode, volumes, pack progress and
// trophies come first, and the loaded windows are refreshed last so that they show the finished
// state. A null player changes nothing.
void gcGame::OnPlayerSelected(QCPlayerManager*, QCPlayer* player) {
    if (!player) return;
    if (IsDesktop()) {
        // The system cursor and the game's own are switched in opposite directions, so that one of
        // them is visible and not both.
        SetSystemCursorVisible(!player->gameCursor);
        cursor.drawn = player->gameCursor ? 1 : 0;
    }
    application.ApplyDisplayMode();
    SetGroupVolume(core.sounds, "music", player->musicVolume);
    SetGroupVolume(core.sounds, "sounds", player->soundVolume);
    core.packs.ApplyPlayerProgress(player);
    RederiveTrophies(player);
    if (auto* profile = dynamic_cast<gcPlayer*>(player))
        profile->statistics.SetListener(QCPropertyMap::Listener::Of<&gcGame::OnStatisticChanged>(this));
    for (QCWindow* window : core.windows.loaded) window->Refresh();
}

// Passes the change on to the dispatcher, so whoever listens there hears of it without knowing the
// player.
void gcGame::OnStatisticChanged(const std::string& key, QCProperty* property) {
    core.dispatcher.DispatchPropertyChanged(key, property);
}

// --- the player's options

void gcGame::ApplyCursorChoice() {
    if (!IsDesktop()) return;
    const QCPlayer* player = core.players.current;
    // With no player selected the game's cursor is used.
    const bool gameCursor = !player || player->gameCursor;
    SetSystemCursorVisible(!gameCursor);
    cursor.drawn = gameCursor ? 1 : 0;
}

void gcGame::SetSystemCursorVisible(bool visible) {
    // On the loading worker the window is left alone: the first frame sets the cursor again.
    if (QOR::gWindow && application.OnMainThread()) QOR::gWindow->ShowSystemCursor(visible);
}

void gcGame::ApplySoundsVolume() {
    const QCPlayer* player = core.players.current;
    SetGroupVolume(core.sounds, "sounds", player ? player->soundVolume : playerTemplate.soundVolume);
}

void gcGame::ApplyMusicVolume() {
    const QCPlayer* player = core.players.current;
    SetGroupVolume(core.sounds, "music", player ? player->musicVolume : playerTemplate.musicVolume);
}

void gcGame::ApplyDisplayMode() { application.ApplyDisplayMode(); }

// --- advertising and the game service

void gcGame::AskLastProvider(std::vector<int32_t>& queue, int32_t kind, const std::string& location) {
    // Works from the back of the queue: networks without a wrapper are dropped until one can be
    // asked, and that one is removed as well, so the next call moves on. With A, B, C queued and
    // no wrapper for C, C is dropped, B is asked and A remains.
    const QCAdManager& ads = QCAdManager::Get();
    while (!queue.empty()) {
        if (QIAdWrapper* wrapper = ads.FindWrapper(queue.back())) {
            wrapper->LoadAd(kind, location);
            break;
        }
        queue.pop_back();
    }
    if (!queue.empty()) queue.pop_back();
}

void gcGame::OnAdEvent(std::string_view occasion) {
    // Occasions before the sign-in has ended are dropped, not kept for later.
    if (!gameServiceReady) return;
    const QCAdManager& ads = QCAdManager::Get();
    if (occasion == "start_game") {
        // The start of the game adds this network whatever the edition or earlier purchases; the
        // other occasions need the free edition and a player who has bought nothing.
        if (ads.FindWrapper(QORAdNetwork::kChartboost)) interstitialQueue.push_back(QORAdNetwork::kChartboost);
    } else {
        const gcPlayer* player = CurrentPlayer();
        if (!EditionFlag("free") || (player && player->inappBought)) return;
        if (interstitialQueue.empty())
            for (int32_t network : {QORAdNetwork::kChartboost, QORAdNetwork::kAdMob, QORAdNetwork::kIAdFullscreen})
                if (ads.FindWrapper(network)) interstitialQueue.push_back(network);
    }
    if (interstitialQueue.empty()) return;
    // One network per occasion: the pool is used up in a random order and filled again when empty.
    QOR::StdRandShuffle(interstitialQueue);
    AskLastProvider(interstitialQueue, QIAdWrapper::kInterstitial, std::string(occasion));
}

void gcGame::ShowBanners() {
    const gcPlayer* player = CurrentPlayer();
    if (player && player->inappBought) return;
    // The old banner goes first, since the next one may come from another network.
    HideBanners();
    if (bannerQueue.empty()) {
        if (QCAdManager::Get().FindWrapper(QORAdNetwork::kAdMob)) bannerQueue.push_back(QORAdNetwork::kAdMob);
        QOR::StdRandShuffle(bannerQueue);
        // Added after the shuffle, so it stands at the back and is asked first on this platform.
        // The next call then asks AdMob, and the one after that fills the queue again.
        if (QOR::ParsePlatform(edition.GetString("platform")) == 2) bannerQueue.push_back(QORAdNetwork::kIAd);
    }
    AskLastProvider(bannerQueue, QIAdWrapper::kBanner, "");
}

void gcGame::HideBanners() {
    // These are the two networks that ShowBanners can queue.
    for (int32_t network : {QORAdNetwork::kAdMob, QORAdNetwork::kIAd})
        if (QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(network)) wrapper->HideAd(QIAdWrapper::kBanner, "");
}

void gcGame::QueryOffers() {
    if (QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(QORAdNetwork::kAdColony)) wrapper->QueryOffers("");
}

void gcGame::ShowOfferwall() {
    QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(QORAdNetwork::kSponsorPay);
    if (!wrapper) return;
    wrapper->ShowOfferwall();
    AfterOffersShown(*wrapper);
}

void gcGame::ShowOffers(int32_t network) {
    QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(network);
    if (!wrapper) return;
    wrapper->ShowOffers("");
    AfterOffersShown(*wrapper);
}

// The stand-in network reports its offers started and shown, but shows nothing and never closes
// them: the sound their start muted comes back at once.
void gcGame::AfterOffersShown(QIAdWrapper& wrapper) {
    if (dynamic_cast<QCAdWrapperTest*>(&wrapper)) application.RestoreVolumes();
}

void gcGame::OnSignedIn() {
    // Must be set before the call below, which does nothing while it is clear. A failed sign-in
    // does the same, so ads do not depend on its success.
    gameServiceReady = 1;
    OnAdEvent("start_game");
}

void gcGame::OnSignInFailed() {
    gameServiceReady = 1;
    OnAdEvent("start_game");
}

void gcGame::OnAdLoaded(int32_t network, int32_t kind, const std::string&) {
    const gcPlayer* player = CurrentPlayer();
    const bool bought = player && player->inappBought;
    QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(network);
    if (!wrapper) return;
    if (kind == QIAdWrapper::kBanner) {
        // Loading takes time, so the conditions are tested again on arrival: a purchase or a level
        // begun meanwhile can rule the banner out, unless the edition allows ads during gameplay.
        if (!bought && (!gameplay.loaded || EditionFlag("gameplay_ad"))) wrapper->ShowAd(QIAdWrapper::kBanner, "");
    } else if (kind == QIAdWrapper::kInterstitial) {
        // Buyers still get interstitials from the network that is asked at the start of the game.
        if (!bought || network == QORAdNetwork::kChartboost) wrapper->ShowAd(QIAdWrapper::kInterstitial, "");
    }
}

void gcGame::OnAdStarted(int32_t) {
    HideBanners();
    // The sound stays muted until OnAdClosed restores the volumes.
    application.MuteSound();
}

void gcGame::OnAdShown(int32_t) { HideBanners(); }

// Undoes what the start of the ad did: the gameplay resumes, the wrapper finishes its own work,
// and banners and sound return. Offers are queried again too.
void gcGame::OnAdClosed(int32_t network) {
    gameplay.Resume();
    if (QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(network)) wrapper->AfterAdClosed();
    ShowBanners();
    QueryOffers();
    application.RestoreVolumes();
}

void gcGame::OnReward(int32_t amount) {
    gcPlayer* player = CurrentPlayer();
    if (!player) return;
    // Rewards are kept as the "money" statistic and saved at once; without a current player the
    // amount is not credited.
    player->AddStatistic("money", amount);
    gcSaveProgress();
}

void gcGame::OnOffersAvailable(int32_t network, const std::string&) {
    // The cast gives null both when the window is not loaded and when it is no offer receiver, so
    // the news is then ignored.
    if (auto* offerwall = dynamic_cast<gcOfferReceiver*>(core.windows.FindLoaded("Offerwall"))) offerwall->AddOffer(network);
}

// --- the gameplay's host

void gcGame::SaveProgress() { gcSaveProgress(); }

void gcGame::AddStatistic(std::string_view key, int32_t amount) {
    if (gcPlayer* player = CurrentPlayer()) player->AddStatistic(key, amount);
}

void gcGame::ResetStatistic(std::string_view key) {
    if (gcPlayer* player = CurrentPlayer()) player->ResetStatistic(key);
}

// Without a player the answer is zero, which a caller cannot tell from a stored zero.
int32_t gcGame::GetStatistic(std::string_view key) {
    const gcPlayer* player = CurrentPlayer();
    return player ? player->statistics.GetInt(key) : 0;
}

float gcGame::GetStatisticFloat(std::string_view key) {
    const gcPlayer* player = CurrentPlayer();
    return player ? player->statistics.GetFloat(key) : 0.0f;
}

void gcGame::SetStatisticFloat(std::string_view key, float value) {
    if (gcPlayer* player = CurrentPlayer()) player->statistics.SetFloat(key, value);
}

int32_t gcGame::HeartCount() {
    const gcPlayer* player = CurrentPlayer();
    return player ? player->hearts.count : 0;
}

void gcGame::ShowTutorialStep(std::string_view name, int32_t index) { gcTutorialManager::Get().ShowStep(name, index); }

void gcGame::RestartTutorial() {
    gcTutorialManager& tutorial = gcTutorialManager::Get();
    // Steps count from 0, so this shows the first step of the tutorial now running.
    tutorial.ShowStep(tutorial.CurrentName(), 0);
}

void gcGame::NextTutorialStep() { gcTutorialManager::Get().NextStep(); }

void gcGame::LeaveTutorial() { gcTutorialManager::Get().Leave(); }
