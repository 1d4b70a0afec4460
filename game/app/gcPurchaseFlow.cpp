/*
 * Takes a store purchase from the request to the item in the player's hands, with a wait overlay
 * in between. Purchase hands a product to the store's provider; the reports that follow raise the
 * overlay, apply and save the item, and take the overlay down again. purchaseBusy gates the
 * overlay, and successSeen carries a success over to the final report. Without a provider no
 * purchase starts.
 */
#include "game/app/gcPurchaseFlow.h"

#include <pugixml.hpp>

#include <string>

#include "engine/core/QORString.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/resources/QCXmlHandle.h"
#include "engine/services/QCIgpManager.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCStoreItem.h"
#include "engine/services/QS_IGP_PRODUCT.h"
#include "game/app/gcAdvertising.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcPlayers.h"
#include "game/gameplay/gcGameplay.h"
#include "game/gameplay/gcStartAnimation.h"

namespace {
constexpr const char* kData = "data data.xml";

// A text shorter than the prefix gives a shorter piece and so no match: "lif" does not start with
// "life".
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

gcPurchaseFlow::gcPurchaseFlow(gcApplication& owner, gcCore& gameCore, gcGameplay& level, gcPlayers& gamePlayers,
                               gcAdvertising& ads)
    : application(owner), core(gameCore), gameplay(level), players(gamePlayers), advertising(ads) {}

// --- the wait overlay

bool gcPurchaseFlow::LoadPurchaseOverlay() {
    // An edition without purchases needs no overlay, so this counts as success.
    if (application.edition.GetString("inapp").empty()) return true;
    const QCXmlHandle data(kData);
    if (!data) return false;
    const pugi::xml_node purchase = data.Root().child("purchase");
    if (purchase) {
        purchaseAnimation.LoadFromXml(purchase.child("animation"));
        purchaseBackground.LoadFromXml(purchase.child("background"));
        purchaseAnimation.AcquireTexture();
        purchaseBackground.AcquireTexture();
    }
    return static_cast<bool>(purchase);
}

void gcPurchaseFlow::ReleasePurchaseOverlay() {
    // The same test as in loading: where nothing was acquired, nothing is released.
    if (application.edition.GetString("inapp").empty()) return;
    purchaseBackground.ReleaseTexture();
    purchaseAnimation.ReleaseTexture();
}

void gcPurchaseFlow::Update() {
    QCIgpManager& store = QCIgpManager::Get();
    // The provider is driven only while there is a player to receive what was bought.
    if (players.CurrentPlayer() && store.provider) store.provider->Update();
    if (purchaseBusy) purchaseAnimation.Update();
}

void gcPurchaseFlow::Draw() {
    if (!purchaseBusy) return;
    purchaseBackground.Draw();
    purchaseAnimation.Draw();
    // The provider draws last, over the background and the animation.
    if (QCIgpManager& store = QCIgpManager::Get(); store.provider) store.provider->Draw();
}

// --- the purchase service's reports

void gcPurchaseFlow::RefreshLoaded(std::string_view name) {
    if (QCWindow* window = core.windows.FindLoaded(name)) window->Refresh();
}

QCStoreItem* gcPurchaseFlow::FindStoreItemForPlayer(std::string_view name) const {
    const gcPlayer* player = players.CurrentPlayer();
    // The item is looked up by its name together with how many the player already has.
    return player ? core.store.Find(name, player->GetItemCount(name)) : nullptr;
}

void gcPurchaseFlow::OnProductsReady() { RefreshLoaded("Shop"); }

void gcPurchaseFlow::OnPurchaseStarted() {
    purchaseBusy = 1;
    gcStartAnimation(purchaseAnimation);
    // Cleared for each purchase, or an earlier success would hide this one's failure window.
    successSeen = 0;
}

void gcPurchaseFlow::OnPurchaseSucceeded(const QS_IGP_PRODUCT* product) {
    // The pointer is kept, not a copy of the product.
    lastProduct = product;
    successSeen = 1;
    // Paid for is given at once: a player who quits before answering the window keeps it. The
    // refresh of every window and the save below take in the shop and the item.
    if (product) ApplyBoughtItem(*product);
    if (QCWindow* window = core.windows.FindLoaded("purchase_success")) {
        // Set before the window is opened, since it is called as the opening begins.
        window->onOpenBegin = QCWindow::Hook::Of<&gcPurchaseFlow::OnPurchaseSuccessOpening>(this);
        core.windows.OpenConfirm("purchase_success", QCWindow_Confirm::AnswerPair::Of<&gcPurchaseFlow::OnPurchaseResult>(this));
    }
    for (QCWindow* window : core.windows.loaded) window->Refresh();
    // The flag is stored in the profile, so the banners are hidden here at the first purchase
    // alone.
    if (gcPlayer* player = players.CurrentPlayer(); player && !player->inappBought) {
        player->inappBought = true;
        advertising.HideBanners();
    }
    // After the item and the flag are set, so that one save holds both.
    players.SaveProgress();
}

void gcPurchaseFlow::OnPurchaseFinished(const QS_IGP_PRODUCT* product, bool succeeded) {
    purchaseBusy = 0;
    purchaseAnimation.playing = 0;
    // A second chance that was not paid for is offered again.
    if (product && !succeeded && product->name == "second_chance") gameplay.ShowSecondChance();
    // Decided by successSeen rather than by the argument: once a success was reported, the failure
    // window stays closed.
    if (!successSeen) core.windows.Open("purchase_fail", false);
}

void gcPurchaseFlow::OnPurchaseSuccessOpening() { core.sounds.PlaySound("success_purchase_open"); }

// The item was applied when the purchase succeeded; the answer closes the news.
void gcPurchaseFlow::OnPurchaseResult(int32_t) {
    RefreshLoaded("Shop");
    players.SaveProgress();
}

// The order of the tests matters: "life_refill" also starts with "life" and must be caught first,
// or it would be treated as a larger number of hearts.
void gcPurchaseFlow::ApplyBoughtItem(const QS_IGP_PRODUCT& product) {
    const std::string& name = product.name;
    gcPlayer* player = players.CurrentPlayer();
    if (StartsWith(name, "pack")) {
        for (QCPack& pack : core.packs.GetGroup(QCPackManager::kOrdinaryGroup)) {
            // The prefix chose the branch; the whole name must match to unlock a pack.
            if (pack.properties.GetString("inapp") != name) continue;
            pack.properties.SetBool("is_lock", false);
            // Without this edition flag the pack loses its lock but is not opened here.
            if (!application.EditionFlag("unlock_pack_immediately")) continue;
            pack.properties.SetBool("is_open", true);
            // An open pack needs an open first level to be played; an empty pack has none.
            if (QCLevel* first = pack.GetFirstLevel()) first->properties.SetBool("is_open", true);
        }
        RefreshLoaded("Packs");
    } else if (name == "life_refill") {
        players.GiveBoughtHearts(false);
    } else if (StartsWith(name, "life")) {
        if (const QCStoreItem* item = FindStoreItemForPlayer("life"); item && player) {
            // The count is the maximum of hearts, so it is raised before they are filled: from 5
            // to 7, the refill then reaches 7. A negative value leaves the count alone.
            if (item->GetValue() >= 0) player->SetItemCount("life", item->GetValue());
            players.GiveBoughtHearts(true);
        }
    } else if (StartsWith(name, "error")) {
        if (const QCStoreItem* item = FindStoreItemForPlayer("error"); item && player) {
            if (item->GetValue() >= 0) player->SetItemCount("error", item->GetValue());
            gameplay.ExecuteCommandText("buy::error");
        }
    } else if (name == "second_chance") {
        gameplay.ExecuteCommandText("buy::secondchance");
        if (player) player->hearts.AddHeart();
    }
}

// On false the price text is left as it was.
bool gcPurchaseFlow::FindPrice(std::string_view product, std::u16string& price) {
    const QS_IGP_PRODUCT* found = QCIgpManager::Get().FindByName(product);
    if (!found || !found->available) return false;
    price = QOR::Utf8ToUtf16(found->price);
    return true;
}

// True means that the request was handed over, not that it was paid; the outcome comes through the
// reports above.
bool gcPurchaseFlow::Purchase(std::string_view product) {
    QCIgpManager& store = QCIgpManager::Get();
    const QS_IGP_PRODUCT* found = store.FindByName(product);
    if (!found || !found->available || !store.provider) return false;
    store.provider->Purchase(found->productId);
    return true;
}
