#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gListener.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QCCursor.h"
#include "engine/gui/QCWindow.h"
#include "engine/services/QCGameCenter.h"
#include "engine/services/QCGameCenter_Delegate.h"
#include "engine/services/QC_IGP_DELEGATE.h"
#include "engine/services/QIAdDelegate.h"
#include "engine/services/QIPlayerManagerDelegate.h"
#include "game/app/gcPlayer.h"
#include "game/gameplay/gcGameplay.h"
#include "game/gameplay/gcGameplayHost.h"
#include "game/gameplay/gcInAppStore.h"

class QCFontManager;
class QCProperty;
class QCStoreItem;
class QCStringTable;
class QIAdWrapper;
struct QS_TROPHY_CONDITION;
class gcApplication;
class gcCore;

// The game's top controller: it builds the game on the loading worker, runs the frame of the
// running game, routes input to the windows and then to the level, interprets the command texts
// of windows, tutorial steps and message bots, runs the flows between the menu screens and into a
// level, spends hearts, creates players and saves. It hears the purchase service, the ad
// networks, the player manager, the game service and four listener events, and is the gameplay's
// host and in-app store.
class gcGame : public QC_IGP_DELEGATE,
               public QIAdDelegate,
               public QIPlayerManagerDelegate,
               public QCGameCenter_Delegate,
               public gcGameplayHost,
               public gcInAppStore,
               public gListener {
public:
    // The managers, the edition and the gameplay settings come from the application, which must
    // have read its configuration: the gameplay reads the edition as it is built.
    explicit gcGame(gcApplication& application);
    gcGame(const gcGame&) = delete;
    gcGame& operator=(const gcGame&) = delete;
    ~gcGame() override;

    // On the loading worker: false fails the start. A missing required file ends the process.
    bool Init();
    // The second loading stage: every window's pictures go, those of the first screens come.
    void PrepareWindowPictures();
    // Every loaded window lets go of its pictures (one in a transition when it is over).
    void ReleaseWindowPictures();
    void Update();
    void Draw();
    // A key's virtual-key code or a mouse button's code (1 left, 2 right, 4 middle): keys and
    // buttons travel the same road, to the windows first and then to the level.
    void OnKeyOrButtonDown(int32_t code);
    void OnKeyOrButtonUp(int32_t code);
    void OnMouseMove();

    // Words joined by "::"; the first picks the receiver ("gameplay", "windows", "focus_lost").
    void ExecuteCommand(std::string_view command);
    // "open" or "close" and a window name; anything else does nothing.
    void ExecuteWindowsCommand(const std::vector<std::string>& words);

    // The name is the pack's name, a full stop and the level's; false when its file does not load.
    bool StartLevel(std::string_view name);
    bool ShouldOfferTutorial() const;
    void OnTutorialQuestionAnswer(int32_t answer);

    void ShowPacks();
    void ShowLevels(bool immediately) override;
    void ShowTrophies();
    void ShowTutorialPacks();
    void ShowMenuBar();
    void CloseMenuBar();
    void CloseMenuScreensExcept(std::string_view name);
    // Closes the levels screen and the menu bar at once; the callback runs when the first of the
    // bar's windows has closed, or at once when none of them was open.
    void LeaveLevelsScreen(QCWindow::Hook continuation);

    // A copy of the player template with the name, or null when the name is taken.
    gcPlayer* CreatePlayer(std::u16string_view name);
    void SpendHeart() override;
    // Releases the pictures and sounds, saves, and leaves the ad and in-app services without a
    // delegate: the game is deleted after it.
    void Shutdown();

    // Players.xml from the save folder; false when it was missing or could not be read.
    bool LoadPlayers(const std::string& folder);
    void OnPlayersLoaded(QCPlayerManager* manager) override;
    void OnPlayerSelected(QCPlayerManager* manager, QCPlayer* player) override;
    void ApplyCursorChoice();
    void SetSystemCursorVisible(bool visible);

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

    // The ad networks' reports.
    void OnReward(int32_t amount) override;
    void OnAdStarted(int32_t network) override;
    void OnAdShown(int32_t network) override;
    void OnAdClosed(int32_t network) override;
    void OnAdLoaded(int32_t network, int32_t kind, const std::string& location) override;
    void OnOffersAvailable(int32_t network, const std::string& location) override;

    // The purchase service's reports. A bought item is applied as its purchase succeeds;
    // "purchase_success" then only tells the player.
    void OnProductsReady() override;
    void OnPurchaseStarted() override;
    void OnPurchaseFinished(const QS_IGP_PRODUCT* product, bool succeeded) override;
    void OnPurchaseSucceeded(const QS_IGP_PRODUCT* product) override;
    void OnPurchaseResult(int32_t answer);
    void OnPurchaseSuccessOpening();
    // Every heart of the current player back at once, no refill pending; after more hearts were
    // bought, the trophy for them is tested (and awarded).
    void GiveBoughtHearts(bool moreHearts);
    // The store item of that name at the count the current player owns; null without a player.
    QCStoreItem* FindStoreItemForPlayer(std::string_view name) const;

    // The gameplay's in-app store: the products of the purchase service by their game names.
    bool FindPrice(std::string_view product, std::u16string& price) override;
    bool Purchase(std::string_view product) override;

    // The current player as the game's profile; null without one.
    gcPlayer* CurrentPlayer() const;
    // Whether players.xml was read (or found missing) in this run: only then may it be written.
    bool PlayersLoaded() const { return playersLoaded != 0; }

    // The gameplay's host.
    // The trophies a won level may have earned, each paid and announced; then the leaderboards.
    void CheckLevelTrophies() override;
    // Pays the trophy's bonus and hands it to "Trophy_Get"; does not save.
    void AwardTrophy(std::string_view name) override;
    void SaveProgress() override;
    void AddStatistic(std::string_view key, int32_t amount) override;
    void ResetStatistic(std::string_view key) override;
    int32_t GetStatistic(std::string_view key) override;
    float GetStatisticFloat(std::string_view key) override;
    void SetStatisticFloat(std::string_view key, float value) override;
    int32_t HeartCount() override;
    bool TestTrophy(std::string_view name, int32_t value) override;
    // The tutorial step of that number for the level of that name, when its tutorial has one.
    void ShowTutorialStep(std::string_view levelName, int32_t step);
    void RestartTutorial() override;
    void NextTutorialStep() override;
    void LeaveTutorial() override;

    // What a platform's leaderboards would be sent: the best money under "Score", the stars of
    // the ordinary packs under "Stars".
    struct LeaderboardReport {
        std::string scoreId;
        uint32_t score = 0;
        std::string starsId;
        int32_t stars = 0;
    };
    // The trophies earned by the player's values, nothing paid or shown; nothing when the
    // player is the one of the previous call.
    void RederiveTrophies(QCPlayer* player);
    // True when every trophy but the all-trophies one is achieved (also for none).
    bool AllOtherTrophiesAchieved() const;
    // With a current player, the report made anew; it stays in the game.
    const LeaderboardReport& ReportLeaderboards();

    gcApplication& application;
    gcCore& core;
    const QCPropertyMap& edition;
    gcGameplay gameplay;
    QCCursor cursor;  // its drawn flag is the use-game-cursor choice
    gcPlayer playerTemplate;
    QCFontManager* fonts;
    QCStringTable* strings;
    QCGameCenter gameCenter;
    uint8_t purchaseBusy = 0;
    uint8_t gameServiceReady = 0;
    G_ANIMATION purchaseAnimation;
    G_SPRITE purchaseBackground;
    std::vector<int32_t> interstitialQueue;
    std::vector<int32_t> bannerQueue;
    const QS_IGP_PRODUCT* lastProduct = nullptr;
    uint8_t successSeen = 0;
    uint8_t playersLoaded = 0;
    uint32_t playersCreated = 0;  // the generation of the next created player, less one
    // The player the trophies were last derived for.
    struct DerivedPlayer {
        std::u16string name;
        uint32_t generation = 0;
        uint8_t known = 0;
    } derived;
    LeaderboardReport leaderboardReport;

private:
    // The purchase wait overlay of data.xml; at once true without an in-app store.
    bool LoadPurchaseOverlay();
    void ApplySoundsVolume();
    void ApplyMusicVolume();
    void ApplyDisplayMode();
    // Every change of the current player's statistics goes out as the property-changed event.
    void OnStatisticChanged(const std::string& key, QCProperty* property);
    // Queues "GP_Start" when it is loaded and plays the level's opening sound.
    void QueueLevelStart();
    void OpenWhenLoaded(std::string_view name, bool immediately);
    void CloseWhenOpen(std::string_view name, bool immediately);
    bool IsDesktop() const;
    // The edition's flag is a number other than 0.
    bool EditionFlag(std::string_view key) const;
    void PlaySound(std::string_view name);
    void AfterOffersShown(QIAdWrapper& wrapper);
    // The bought product's item goes to the player (or its pack opens).
    void ApplyBoughtItem(const QS_IGP_PRODUCT& product);
    void RefreshLoaded(std::string_view name);
    // Takes the last provider of the queue that has a wrapper (dropping those that have none)
    // and asks it for an advertisement of the kind; that provider leaves the queue.
    void AskLastProvider(std::vector<int32_t>& queue, int32_t kind, const std::string& location);
    // Tests the trophy and, when that earns it, awards it.
    bool TestAndAward(std::string_view name, const QS_TROPHY_CONDITION& event);
};

// The pack progress into the current player, then players.xml and game.xml into the save folder.
void gcSaveProgress();
