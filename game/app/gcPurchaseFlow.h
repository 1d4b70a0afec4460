#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/services/QC_IGP_DELEGATE.h"
#include "game/gameplay/gcInAppStore.h"

class QCStoreItem;
class gcAdvertising;
class gcApplication;
class gcCore;
class gcGameplay;
class gcPlayers;

// A purchase in the in-app store from its start to the player's answer: while it runs the game
// stands still under the wait overlay; a bought item goes to the current player as the purchase
// succeeds, then "purchase_success" tells the player, or "purchase_fail" the failure. It hears
// the purchase service and is the gameplay's in-app store.
class gcPurchaseFlow : public QC_IGP_DELEGATE, public gcInAppStore {
public:
    gcPurchaseFlow(gcApplication& application, gcCore& core, gcGameplay& gameplay, gcPlayers& players,
                   gcAdvertising& advertising);
    gcPurchaseFlow(const gcPurchaseFlow&) = delete;
    gcPurchaseFlow& operator=(const gcPurchaseFlow&) = delete;

    // The purchase wait overlay of data.xml; at once true without an in-app store.
    bool LoadPurchaseOverlay();
    void ReleasePurchaseOverlay();
    // A purchase runs: the game takes no input and stands still.
    bool Busy() const { return purchaseBusy != 0; }
    // Once per frame: the purchase service (with a current player) and the wait animation.
    void Update();
    // The wait overlay and the service's own while a purchase runs.
    void Draw();

    // The purchase service's reports. A bought item is applied as its purchase succeeds;
    // "purchase_success" then only tells the player.
    void OnProductsReady() override;
    void OnPurchaseStarted() override;
    void OnPurchaseFinished(const QS_IGP_PRODUCT* product, bool succeeded) override;
    void OnPurchaseSucceeded(const QS_IGP_PRODUCT* product) override;

    // The store item of that name at the count the current player owns; null without a player.
    QCStoreItem* FindStoreItemForPlayer(std::string_view name) const;

    // The gameplay's in-app store: the products of the purchase service by their game names.
    bool FindPrice(std::string_view product, std::u16string& price) override;
    bool Purchase(std::string_view product) override;

private:
    void OnPurchaseResult(int32_t answer);
    void OnPurchaseSuccessOpening();
    // The bought product's item goes to the player (or its pack opens).
    void ApplyBoughtItem(const QS_IGP_PRODUCT& product);
    void RefreshLoaded(std::string_view name);

    gcApplication& application;
    gcCore& core;
    gcGameplay& gameplay;
    gcPlayers& players;
    gcAdvertising& advertising;
    uint8_t purchaseBusy = 0;
    G_ANIMATION purchaseAnimation;
    G_SPRITE purchaseBackground;
    const QS_IGP_PRODUCT* lastProduct = nullptr;
    uint8_t successSeen = 0;
};
