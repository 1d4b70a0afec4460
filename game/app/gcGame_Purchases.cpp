// The game controller as the receiver of the purchase service, and the gameplay's in-app store.
#include <string>

#include "engine/core/QORString.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/services/QCIgpManager.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCStoreItem.h"
#include "engine/services/QS_IGP_PRODUCT.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/gameplay/gcStartAnimation.h"

namespace {
// Turns what the purchase service reports into goods for the current player and into news on
// screen. Purchase hands a request to the provider, and the outcome comes back through the
// callbacks: the start clears successSeen, a success sets it and applies the product, and the
// finish opens the failure window when it is still clear. The callbacks therefore have to arrive
// in that order. ApplyBoughtItem picks the goods by the product's name and saves the progress.
constexpr const char* kLivesTrophy = "achievements_txt_lives01_buy_name";

// The cut stops at the end of a shorter text, so "li" against "life" compares unequal instead of
// reading past the end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

// Drops the running heart timers, then adds hearts until AddHeart refuses one, so the loop relies
// on that refusal to end. The trophy is tested against the "life" item count, which the caller
// must have raised beforehand.
void gcGame::GiveBoughtHearts(bool moreHearts) {
    gcPlayer* player = CurrentPlayer();
    if (!player) return;
    player->hearts.startTimes.clear();
    while (player->hearts.AddHeart()) {
    }
    if (moreHearts && TestTrophy(kLivesTrophy, player->GetItemCount("life"))) AwardTrophy(kLivesTrophy);
}

void gcGame::RefreshLoaded(std::string_view name) {
    if (QCWindow* window = core.windows.FindLoaded(name)) window->Refresh();
}

// The lookup takes the count the player owns now, so the item found can change once that count is
// set. Without a player there is no item.
QCStoreItem* gcGame::FindStoreItemForPlayer(std::string_view name) const {
    const gcPlayer* player = CurrentPlayer();
    return player ? core.store.Find(name, player->GetItemCount(name)) : nullptr;
}

void gcGame::OnProductsReady() { RefreshLoaded("Shop"); }

void gcGame::OnPurchaseStarted() {
    purchaseBusy = 1;
    gcStartAnimation(purchaseAnimation);
    successSeen = 0;
}

void gcGame::OnPurchaseSucceeded(const QS_IGP_PRODUCT* product) {
    lastProduct = product;
    successSeen = 1;
    // Paid for is given at once: a player who quits before answering the window keeps it.
    if (product) ApplyBoughtItem(*product);
    // The hook is set before the window is opened, otherwise the opening would pass without its
    // sound.
    if (QCWindow* window = core.windows.FindLoaded("purchase_success")) {
        window->onOpenBegin = QCWindow::Hook::Of<&gcGame::OnPurchaseSuccessOpening>(this);
        core.windows.OpenConfirm("purchase_success", QCWindow_Confirm::AnswerPair::Of<&gcGame::OnPurchaseResult>(this));
    }
    for (QCWindow* window : core.windows.loaded) window->Refresh();
    // The first purchase of any kind marks the player as a buyer, which stops ShowBanners from
    // then on; banners already showing are taken down here.
    if (gcPlayer* player = CurrentPlayer(); player && !player->inappBought) {
        player->inappBought = true;
        HideBanners();
    }
    // ApplyBoughtItem has saved already, but before inappBought was set, and it does not run for a
    // null product.
    gcSaveProgress();
}

void gcGame::OnPurchaseFinished(const QS_IGP_PRODUCT* product, bool succeeded) {
    purchaseBusy = 0;
    purchaseAnimation.playing = 0;
    // A failed purchase of the second chance brings its offer back, so the player can still
    // choose.
    if (product && !succeeded && product->name == "second_chance") gameplay.ShowSecondChance();
    // The flag decides here, not the succeeded argument: a success reported earlier keeps the
    // failure window shut.
    if (!successSeen) core.windows.Open("purchase_fail", false);
}

void gcGame::OnPurchaseSuccessOpening() { PlaySound("success_purchase_open"); }

// The item was applied when the purchase succeeded; the answer closes the news.
void gcGame::OnPurchaseResult(int32_t) {
    RefreshLoaded("Shop");
    gcSaveProgress();
}

void gcGame::ApplyBoughtItem(const QS_IGP_PRODUCT& product) {
    const std::string& name = product.name;
    gcPlayer* player = CurrentPlayer();
    if (StartsWith(name, "pack")) {
        for (QCPack& pack : core.packs.GetGroup(QCPackManager::kOrdinaryGroup)) {
            // Several packs may name the same product; each of them is unlocked.
            if (pack.properties.GetString("inapp") != name) continue;
            pack.properties.SetBool("is_lock", false);
            // Unlocking alone leaves is_open as it was; with this edition flag the pack and its
            // first level are opened as well.
            if (!EditionFlag("unlock_pack_immediately")) continue;
            pack.properties.SetBool("is_open", true);
            if (QCLevel* first = pack.GetFirstLevel()) first->properties.SetBool("is_open", true);
        }
        RefreshLoaded("Packs");
    } else if (name == "life_refill") {
        // This exact name has to be tested before the "life" prefix, which it also matches; a
        // refill fills the hearts without changing the item count.
        GiveBoughtHearts(false);
    } else if (StartsWith(name, "life")) {
        if (const QCStoreItem* item = FindStoreItemForPlayer("life"); item && player) {
            // The value replaces the count and is not added to it: an owned count of 5 and a value
            // of 7 give 7. A negative value leaves the count alone.
            if (item->GetValue() >= 0) player->SetItemCount("life", item->GetValue());
            GiveBoughtHearts(true);
        }
    } else if (StartsWith(name, "error")) {
        if (const QCStoreItem* item = FindStoreItemForPlayer("error"); item && player) {
            if (item->GetValue() >= 0) player->SetItemCount("error", item->GetValue());
            ExecuteCommand("gameplay::buy::error");
        }
    } else if (name == "second_chance") {
        ExecuteCommand("gameplay::buy::secondchance");
        if (player) player->hearts.AddHeart();
    }
    RefreshLoaded("Shop");
    gcSaveProgress();
}

// The price is written only when the product is known and available; otherwise the caller's text
// stays untouched.
bool gcGame::FindPrice(std::string_view product, std::u16string& price) {
    const QS_IGP_PRODUCT* found = QCIgpManager::Get().FindByName(product);
    if (!found || !found->available) return false;
    price = QOR::Utf8ToUtf16(found->price);
    return true;
}

// True means that the request was handed to the provider, not that anything was bought.
bool gcGame::Purchase(std::string_view product) {
    QCIgpManager& store = QCIgpManager::Get();
    const QS_IGP_PRODUCT* found = store.FindByName(product);
    if (!found || !found->available || !store.provider) return false;
    store.provider->Purchase(found->productId);
    return true;
}
