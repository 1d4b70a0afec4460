/*
 * Sells the store's articles from a grid and keeps the shown coins and buy buttons in step with
 * the player's money. RefreshShop does this on opening, on Refresh and when the statistic money is
 * reported as changed. A click in the grid comes back through the delegate to OnItemClicked and on
 * to Buy, which either hands the article to the purchase service or gives the goods and takes the
 * coins itself. Opening pauses the gameplay, and closing may resume it.
 */
#include "game/screens/gcWindow_Shop.h"

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QORString.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/services/QCIgpManager.h"
#include "engine/services/QCStoreItem.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/gameplay/gcGameEvents.h"
#include "game/screens/gcPagesItem_Shop.h"
#include "game/screens/gcWindowPattern.h"

namespace {
// A non-empty inapp entry in the edition's description decides both how Buy is paid and whether
// the balance governs the buy buttons.
bool InAppEdition() { return !gcApplication::Get().edition.GetString("inapp").empty(); }
}  // namespace

gcWindow_Shop::gcWindow_Shop() : grid(new QCPages) {
    grid->delegate = this;
    grid->transform.parent = current;
    guiBots.Add(grid);
    Listen(GEEvent::kStatisticChanged, Closure<std::string, QCProperty*>::Of<&gcWindow_Shop::OnPropertyChanged>(this));
    if (gcCore* core = gcWindowPattern::Core()) core->dispatcher.AddListener(this);
}

gcWindow_Shop::~gcWindow_Shop() = default;

void gcWindow_Shop::LoadExtra(pugi::xml_node window) {
    if (pugi::xml_node pages = window.child("gPages")) grid->LoadFromFile(pages.attribute("file").value());
}

QCPagesItem* gcWindow_Shop::CreateItem(pugi::xml_node node, int32_t index) {
    gcCore* core = gcWindowPattern::Core();
    return new gcPagesItem_Shop(node, index, core ? &core->strings : nullptr);
}

void gcWindow_Shop::OnItemClicked(QCPagesItem* item) {
    if (auto* article = dynamic_cast<gcPagesItem_Shop*>(item)) Buy(article->type);
}

void gcWindow_Shop::OnOpenBegin() {
    gcWindowPattern::ExecuteCommand("gameplay::pause");
    RefreshShop();
    if (gcCore* core = gcWindowPattern::Core()) core->dispatcher.Dispatch(GEEvent::kShopOpening);
}

void gcWindow_Shop::OnOpened() {
    if (gcCore* core = gcWindowPattern::Core()) core->dispatcher.Dispatch(GEEvent::kShopOpened, true);
}

void gcWindow_Shop::OnClosed() {
    gcGame* game = gcWindowPattern::Game();
    // Without a loaded level there is nothing to resume, so the closing event and the reset of
    // refill_hint are skipped too.
    if (!game || !game->Gameplay().loaded) return;
    QCWindowManager* windows = manager;
    // While GP_Menu is open the level stays paused, and listeners waiting for kShopClosed hear
    // nothing.
    if (!windows || !windows->FindOpen("GP_Menu")) {
        gcWindowPattern::ExecuteCommand("gameplay::resume");
        gcWindowPattern::Core()->dispatcher.Dispatch(GEEvent::kShopClosed, true);
    }
    // Refilled hints belong to the level they were bought in.
    if (gcPlayer* player = game->Players().CurrentPlayer(); player && player->GetItemCount("refill_hint") > 0)
        player->SetItemCount("refill_hint", 0);
}

void gcWindow_Shop::Refresh() { RefreshShop(); }

void gcWindow_Shop::OnButton(int32_t controlId) {
    switch (controlId) {
        case kClose: gcWindowPattern::CloseSelf(*this); break;
        case kRestore:
            if (QCIgpManager& store = QCIgpManager::Get(); InAppEdition() && store.provider) store.provider->RestorePurchases();
            break;
        case kOfferwall: gcWindowPattern::Open(manager, "Offerwall"); break;
        default: break;
    }
}

void gcWindow_Shop::OnPropertyChanged(std::string name, QCProperty*) {
    if (name == "money") RefreshShop();
}

void gcWindow_Shop::RefreshShop() {
    const gcPlayer* player = gcWindowPattern::CurrentPlayer();
    if (!player) return;
    const int32_t money = player->statistics.GetInt("money");
    gcWindowPattern::SetLabelUtf8(*this, kMoney, QOR::IntToString(money));
    grid->RefreshItems();
    if (InAppEdition()) return;
    // The test agrees with the one in Buy: with 50 coins an article at 50 can be bought and one at
    // 51 cannot.
    for (QCPagesItem* item : grid->items)
        if (auto* article = dynamic_cast<gcPagesItem_Shop*>(item)) article->UpdateBuyButton(money >= article->price);
}

void gcWindow_Shop::Buy(std::string_view type) {
    gcGame* game = gcWindowPattern::Game();
    gcPlayer* player = game ? game->Players().CurrentPlayer() : nullptr;
    const QCStoreItem* article = game ? game->Purchases().FindStoreItemForPlayer(type) : nullptr;
    if (!article || !player) return;
    if (InAppEdition()) {
        // Nothing is given and no coins are taken here; this path ends with the request to the
        // purchase service.
        game->Purchases().Purchase(article->GetString("inapp"));
        return;
    }
    QCProperty* money = player->statistics.Find("money");
    const int32_t price = article->GetInt("price");
    if (!money || money->intValue < price) return;
    const std::string name = article->GetString("name");
    // The value replaces the count rather than adding to it: 3 on top of 1 makes 3. A negative
    // value leaves the count alone.
    if (article->GetValue() >= 0) player->SetItemCount(name, article->GetValue());
    game->ExecuteCommand("gameplay::buy::" + name);
    // Hearts bought for coins arrive as those bought through the store do.
    if (name == "life_refill" || name == "life") game->Players().GiveBoughtHearts(name == "life");
    money->SetInt(money->intValue - price);
    // Saving comes last so that the progress holds both the goods and the lowered balance, such as
    // 70 after paying 50 out of 120.
    gcWindowPattern::SaveProgress();
}
