/*
 * Chooses an ad network for each occasion and turns the networks' reports into game actions.
 * Requests go out through the wrappers held by QCAdManager, and the results come back through the
 * delegate methods: a loaded ad is shown, a started one mutes the sound, a closed one resumes the
 * level. Occasions have no effect until the sign-in has been answered. The two queues remember
 * which networks still wait for their turn, and a purchase by the current player holds back the
 * banners.
 */
#include "game/app/gcAdvertising.h"

#include "engine/core/QORParse.h"
#include "engine/core/QORStdRandom.h"
#include "engine/gui/QCWindow.h"
#include "engine/services/QCAdManager.h"
#include "engine/services/QCAdWrapperTest.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcOfferReceiver.h"
#include "game/app/gcPlayers.h"
#include "game/gameplay/gcGameplay.h"

gcAdvertising::gcAdvertising(gcApplication& owner, gcCore& gameCore, gcGameplay& level, gcPlayers& gamePlayers)
    : application(owner), core(gameCore), gameplay(level), players(gamePlayers) {
    // The service reports to this object through a plain pointer, so a copied or moved object
    // would leave it pointing at the old one.
    gameCenter.delegate = this;
    gameCenter.signInWanted = owner.game.GetInt("game_service_sign_in") != 0;
}

void gcAdvertising::UpdateGameService() { gameCenter.Update(); }

void gcAdvertising::AskLastProvider(std::vector<int32_t>& queue, int32_t kind, const std::string& location) {
    const QCAdManager& ads = QCAdManager::Get();
    // With the queue A, B, C and no wrapper for C, C is dropped, B is asked and the break leaves B
    // at the back. The pop after the loop then removes B, and A waits for the next call.
    while (!queue.empty()) {
        if (QIAdWrapper* wrapper = ads.FindWrapper(queue.back())) {
            wrapper->LoadAd(kind, location);
            break;
        }
        queue.pop_back();
    }
    // The loop also ends when no provider had a wrapper, and pop_back on an empty vector is
    // undefined.
    if (!queue.empty()) queue.pop_back();
}

void gcAdvertising::OnAdEvent(std::string_view occasion) {
    if (!gameServiceReady) return;
    const QCAdManager& ads = QCAdManager::Get();
    if (occasion == "start_game") {
        // This occasion skips the edition and purchase tests of the other branch and adds its
        // network to whatever the pool still holds.
        if (ads.FindWrapper(QORAdNetwork::kChartboost)) interstitialQueue.push_back(QORAdNetwork::kChartboost);
    } else {
        const gcPlayer* player = players.CurrentPlayer();
        // Without a current player nothing counts as bought, so the edition flag alone decides.
        if (!application.EditionFlag("free") || (player && player->inappBought)) return;
        if (interstitialQueue.empty())
            for (int32_t network : {QORAdNetwork::kChartboost, QORAdNetwork::kAdMob, QORAdNetwork::kIAdFullscreen})
                if (ads.FindWrapper(network)) interstitialQueue.push_back(network);
    }
    if (interstitialQueue.empty()) return;
    // One network per occasion: the pool is used up in a random order and filled again when empty.
    QOR::StdRandShuffle(interstitialQueue);
    AskLastProvider(interstitialQueue, QIAdWrapper::kInterstitial, std::string(occasion));
}

void gcAdvertising::ShowBanners() {
    const gcPlayer* player = players.CurrentPlayer();
    if (player && player->inappBought) return;
    // The banner on show goes first, because the request below may reach a different network.
    HideBanners();
    if (bannerQueue.empty()) {
        if (QCAdManager::Get().FindWrapper(QORAdNetwork::kAdMob)) bannerQueue.push_back(QORAdNetwork::kAdMob);
        QOR::StdRandShuffle(bannerQueue);
        // Added after the shuffle, so it stands at the back and is asked first. It needs no
        // wrapper test here, since AskLastProvider drops a provider that has none.
        if (QOR::ParsePlatform(application.edition.GetString("platform")) == 2) bannerQueue.push_back(QORAdNetwork::kIAd);
    }
    AskLastProvider(bannerQueue, QIAdWrapper::kBanner, "");
}

void gcAdvertising::HideBanners() {
    for (int32_t network : {QORAdNetwork::kAdMob, QORAdNetwork::kIAd})
        if (QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(network)) wrapper->HideAd(QIAdWrapper::kBanner, "");
}

void gcAdvertising::QueryOffers() {
    if (QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(QORAdNetwork::kAdColony)) wrapper->QueryOffers("");
}

void gcAdvertising::ShowOfferwall() {
    QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(QORAdNetwork::kSponsorPay);
    if (!wrapper) return;
    wrapper->ShowOfferwall();
    AfterOffersShown(*wrapper);
}

void gcAdvertising::ShowOffers(int32_t network) {
    QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(network);
    if (!wrapper) return;
    wrapper->ShowOffers("");
    AfterOffersShown(*wrapper);
}

// The stand-in network reports its offers started and shown, but shows nothing and never closes
// them: the sound their start muted comes back at once.
void gcAdvertising::AfterOffersShown(QIAdWrapper& wrapper) {
    if (dynamic_cast<QCAdWrapperTest*>(&wrapper)) application.RestoreVolumes();
}

void gcAdvertising::OnSignedIn() {
    // Set before the event, which OnAdEvent would otherwise ignore.
    gameServiceReady = 1;
    OnAdEvent("start_game");
}

void gcAdvertising::OnSignInFailed() {
    // A failed sign-in is an answer too: the flag means answered, not signed in.
    gameServiceReady = 1;
    OnAdEvent("start_game");
}

void gcAdvertising::OnAdLoaded(int32_t network, int32_t kind, const std::string&) {
    const gcPlayer* player = players.CurrentPlayer();
    const bool bought = player && player->inappBought;
    QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(network);
    if (!wrapper) return;
    if (kind == QIAdWrapper::kBanner) {
        // A level may have been loaded since the banner was asked for, so the conditions are
        // tested again when it arrives.
        if (!bought && (!gameplay.loaded || application.EditionFlag("gameplay_ad"))) wrapper->ShowAd(QIAdWrapper::kBanner, "");
    } else if (kind == QIAdWrapper::kInterstitial) {
        if (!bought || network == QORAdNetwork::kChartboost) wrapper->ShowAd(QIAdWrapper::kInterstitial, "");
    }
}

void gcAdvertising::OnAdStarted(int32_t) {
    HideBanners();
    application.MuteSound();
}

// A banner that finished loading after OnAdStarted may have been shown since, so the banners are
// hidden again.
void gcAdvertising::OnAdShown(int32_t) { HideBanners(); }

void gcAdvertising::OnAdClosed(int32_t network) {
    gameplay.Resume();
    if (QIAdWrapper* wrapper = QCAdManager::Get().FindWrapper(network)) wrapper->AfterAdClosed();
    ShowBanners();
    QueryOffers();
    application.RestoreVolumes();
}

void gcAdvertising::OnReward(int32_t amount) {
    gcPlayer* player = players.CurrentPlayer();
    if (!player) return;
    player->AddStatistic("money", amount);
    // Saved at once, so the reward does not depend on a later save.
    players.SaveProgress();
}

void gcAdvertising::OnOffersAvailable(int32_t network, const std::string&) {
    // The cast gives null both for a window that is not loaded and for one that takes no offers,
    // so one test covers both.
    if (auto* offerwall = dynamic_cast<gcOfferReceiver*>(core.windows.FindLoaded("Offerwall"))) offerwall->AddOffer(network);
}
