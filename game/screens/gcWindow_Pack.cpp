/*
 * Shows the ordinary packs as tiles and decides what a click on one leads to: its levels, a notice
 * that it is closed, or an offer to buy it. The tiles are the core's own pack objects, borrowed
 * when the window is loaded, so their properties are both the game state and the source of the
 * picture. After a coin purchase changes those properties, the tiles need a refresh to show it.
 * The clicked pack is remembered by name and looked up again when the answer comes.
 */
#include "game/screens/gcWindow_Pack.h"

#include <string>

#include "engine/core/QORString.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/services/QCIgpManager.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/screens/gcPagesMarking.h"
#include "game/screens/gcWindowPattern.h"

namespace {
constexpr const char* kTitle = "Pack_Title";

bool Flag(const QCPack& pack, const char* key) {
    const QCProperty* property = pack.GetPropertyConst(key);
    return property && property->intValue != 0;
}

// A missing property reads as 0, so a pack without a price costs nothing in a coin purchase.
uint32_t Number(const QCPack& pack, const char* key) {
    const QCProperty* property = pack.GetPropertyConst(key);
    return property ? property->uintValue : 0;
}
}  // namespace

void gcWindow_Pack::LoadExtra(pugi::xml_node window) {
    gcPagesWindow::LoadExtra(window);
    gcCore* core = gcWindowPattern::Core();
    if (!core) return;
    // The group is walked by reference, because the tiles must be the core's packs and not copies.
    for (QCPack& pack : core->packs.GetGroup(QCPackManager::kOrdinaryGroup)) Borrow(pack);
    FinishBorrowing();
}

void gcWindow_Pack::OnOpenBegin() {
    gcWindowPattern::Open(manager, kTitle);
    RefreshPacks();
}

void gcWindow_Pack::OnOpened() {
    ShowCurrentPageOnly(*grid, false);
}

void gcWindow_Pack::OnCloseBegin() {
    ShowCurrentPageOnly(*grid, true);
    gcWindowPattern::CloseIfOpen(manager, kTitle, false);
}

void gcWindow_Pack::Refresh() { RefreshPacks(); }

void gcWindow_Pack::RefreshPacks() {
    gcCore* core = gcWindowPattern::Core();
    if (!core) return;
    gcPagesMarking marking;
    for (QCPack& pack : core->packs.GetGroup(QCPackManager::kOrdinaryGroup)) {
        const bool open = Flag(pack, "is_open");
        marking.Visit(pack, open);
        pack.SetControlVisible(pack.properties.GetInt("gui_open"), open);
        pack.SetControlVisible(pack.properties.GetInt("gui_close"), !open);
        pack.SetControlVisible(pack.properties.GetInt("gui_active"), false);
        if (open) {
            // Each level can give 3 stars: a pack of 5 levels with 7 stars earned reads "7/15".
            const std::string score = QOR::UIntToString(static_cast<uint32_t>(pack.GetTotalStars())) + "/" +
                                      QOR::UIntToString(static_cast<uint32_t>(3 * pack.levels.LevelCount()));
            SetItemLabel(pack, pack.properties.GetInt("gui_score"), score);
        } else {
            // A closed tile shows its pass condition in place of the score.
            SetItemLabel(pack, pack.properties.GetInt("gui_required"),
                                         pack.properties.GetString("condition_to_pass"));
        }
    }
}

// Searches the ordinary group first, so a name found in both groups gives the ordinary pack.
// Returns null without a core or when neither group has the name.
QCPack* gcWindow_Pack::SelectedPack() const {
    gcCore* core = gcWindowPattern::Core();
    if (!core) return nullptr;
    QCPack* pack = core->packs.FindPack(selectedPack, QCPackManager::kOrdinaryGroup);
    return pack ? pack : core->packs.FindPack(selectedPack, QCPackManager::kTutorialGroup);
}

void gcWindow_Pack::OnItemClicked(QCPagesItem* item) {
    PlayClick();
    gcCore* core = gcWindowPattern::Core();
    if (!core || !item) return;
    selectedPack = item->properties.GetString("name");
    QCPack* pack = SelectedPack();
    if (!pack) return;
    const bool free = gcWindowPattern::EditionFlag("free");
    const bool locked = Flag(*pack, "is_lock");
    const bool open = Flag(*pack, "is_open");
    // The lock is weighed before the open flag. Not locked and not open gives the notice, not
    // locked and open goes to the levels, and a locked pack goes on to the purchase question
    // whatever its open flag says.
    if (!locked && !open) {
        gcWindowPattern::Open(manager, "confirm_pack_is_close");
        return;
    }
    if (!locked) {
        gcWindowPattern::CloseSelf(*this);
        // The current pack is set before the levels are shown, because the levels window takes its
        // grid from the current pack as it opens.
        core->packs.currentPack = pack;
        if (core->game) core->game->ShowLevels(false);
        if (free) gcWindowPattern::OnAdEvent("from_packs_to_levels");
        return;
    }
    using Answer = QCWindow_Confirm::AnswerPair;
    // The edition decides which method receives the answer: coins in the free one, the store in
    // the others.
    const Answer answer =
        free ? Answer::Of<&gcWindow_Pack::OnCoinPurchase>(this) : Answer::Of<&gcWindow_Pack::OnStorePurchase>(this);
    QCWindow_Confirm* question = manager ? manager->OpenConfirm("confirm_pack_buy", answer) : nullptr;
    if (!question) return;
    // The number in the question is the price for a store purchase. In the free edition it is the
    // pass condition, and only when packs follow the star logic; otherwise the text is left as it
    // is.
    if (!free) {
        question->FormatText(0, static_cast<int32_t>(Number(*pack, "price")));
    } else if (gcWindowPattern::EditionFlag("pack_logic_stars")) {
        question->FormatText(0, static_cast<int32_t>(Number(*pack, "condition_to_pass")));
    }
}

void gcWindow_Pack::OnCoinPurchase(int32_t result) {
    // Answer 0 leads to the offer wall, where coins can be earned, and needs neither a player nor
    // a pack.
    if (result == 0) {
        if (gcGame* game = gcWindowPattern::Game()) game->ShowOfferwall();
        return;
    }
    gcPlayer* player = gcWindowPattern::CurrentPlayer();
    QCPack* pack = SelectedPack();
    if (result != 1 || !player || !pack) return;
    const uint32_t price = Number(*pack, "price");
    const int32_t money = player->statistics.GetInt("money");
    // The sign is tested before the cast: -1 as an unsigned number would be 4294967295 and cover
    // any price. Money equal to the price is enough.
    if (money < 0 || static_cast<uint32_t>(money) < price) {
        gcWindowPattern::Open(manager, "confirm_pack_buy_dont_have_money");
        return;
    }
    player->SubtractStatistic("money", static_cast<int32_t>(price));
    // Both flags have to change, since OnItemClicked shows the closed notice for a pack that is
    // unlocked but not open. The first level is opened too, so that the pack has something to
    // play.
    pack->properties.SetBool("is_lock", false);
    pack->properties.SetBool("is_open", true);
    if (QCLevel* first = pack->GetFirstLevel()) first->properties.SetBool("is_open", true);
    if (QCWindow* packs = manager ? manager->FindLoaded("Packs") : nullptr) packs->Refresh();
    // Saved last, after the money and the flags have changed together.
    gcSaveProgress();
}

// Only sends a request to the store: -1 restores earlier purchases and 1 buys the product named by
// the pack's "inapp" property. The pack's flags are not touched here.
void gcWindow_Pack::OnStorePurchase(int32_t result) {
    QCIgpManager& store = QCIgpManager::Get();
    if (!store.provider) return;
    if (result == -1) {
        store.provider->RestorePurchases();
    } else if (result == 1) {
        const QCPack* pack = SelectedPack();
        if (!pack) return;
        const QS_IGP_PRODUCT* product = store.FindByName(pack->properties.GetString("inapp"));
        if (product && product->available) store.provider->Purchase(product->productId);
    }
}
