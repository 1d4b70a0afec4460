#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/QCGameCenter.h"
#include "engine/services/QCGameCenter_Delegate.h"
#include "engine/services/QIAdDelegate.h"

class QIAdWrapper;
class gcApplication;
class gcCore;
class gcGameplay;
class gcPlayers;

// The game's advertising: one network asked per occasion from a pool used up in a random order,
// the banners, the offers and the offerwall. It hears the ad networks and the platform's game
// service, whose sign-in report lets the occasions take effect.
class gcAdvertising : public QIAdDelegate, public QCGameCenter_Delegate {
public:
    // The game.xml of the application says whether the stand-in game service signs in.
    gcAdvertising(gcApplication& application, gcCore& core, gcGameplay& gameplay, gcPlayers& players);
    gcAdvertising(const gcAdvertising&) = delete;
    gcAdvertising& operator=(const gcAdvertising&) = delete;

    // Once per frame: the game service.
    void UpdateGameService();

    // An advertising occasion ("start_game", "focus_lost", ...); nothing before the game service
    // has answered its sign-in.
    void OnAdEvent(std::string_view occasion);
    void ShowBanners();
    void HideBanners();
    void QueryOffers();
    // The offerwall of provider 9 (SponsorPay) and a network's offers; nothing without the
    // network's wrapper.
    void ShowOfferwall();
    void ShowOffers(int32_t network);

    void OnSignedIn() override;
    void OnSignInFailed() override;
    bool GameServiceReady() const { return gameServiceReady != 0; }
    // Every network of the interstitial pool has been asked.
    bool InterstitialQueueEmpty() const { return interstitialQueue.empty(); }

    // The ad networks' reports.
    void OnReward(int32_t amount) override;
    void OnAdStarted(int32_t network) override;
    void OnAdShown(int32_t network) override;
    void OnAdClosed(int32_t network) override;
    void OnAdLoaded(int32_t network, int32_t kind, const std::string& location) override;
    void OnOffersAvailable(int32_t network, const std::string& location) override;

private:
    void AfterOffersShown(QIAdWrapper& wrapper);
    // Takes the last provider of the queue that has a wrapper (dropping those that have none)
    // and asks it for an advertisement of the kind; that provider leaves the queue.
    void AskLastProvider(std::vector<int32_t>& queue, int32_t kind, const std::string& location);

    gcApplication& application;
    gcCore& core;
    gcGameplay& gameplay;
    gcPlayers& players;
    QCGameCenter gameCenter;
    uint8_t gameServiceReady = 0;
    std::vector<int32_t> interstitialQueue;
    std::vector<int32_t> bannerQueue;
};
