/*
 * Shows one shop article on a page and keeps its texts, picture and buy button in step with the
 * game. UpdateItem looks the article up by its type, works out the price text and the state, and
 * passes them on through FillTexts and ApplyState. Refresh repeats this and, if the resources are
 * held, takes them again.
 */
#include "game/screens/gcPagesItem_Shop.h"

#include "engine/core/QORString.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QORGuiXml.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/resources/QCStringTable.h"
#include "engine/services/QCIgpManager.h"
#include "engine/services/QCStoreItem.h"
#include "engine/services/QS_IGP_PRODUCT.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindowPattern.h"

namespace {
// Null when there is no container or the id belongs to another kind of widget, so callers test the
// result.
template <typename Widget>
Widget* Control(QCGuiContainer* gui, int32_t id) {
    return gui ? dynamic_cast<Widget*>(gui->root->FindById(id)) : nullptr;
}

std::u16string Localised(const QCStringTable* strings, std::string_view key) {
    return strings ? strings->GetText(key) : QOR::Utf8ToUtf16(key);
}
}  // namespace

gcPagesItem_Shop::gcPagesItem_Shop(pugi::xml_node node, int32_t index, const QCStringTable* table)
    : QCPagesItem(node, index, table), type(node.attribute("type").value()), strings(table) {
    gameplayOnly = QOR::GuiBool(node.attribute("gameplayonly").value()) ? 1 : 0;
    // The layout's own text and picture must be saved before UpdateItem, which writes over the
    // widgets and falls back on these values when no article is found.
    if (const QC_GUI_WLABEL* label = Control<QC_GUI_WLABEL>(gui.get(), kAnnotation)) defaultAnnotation = label->text;
    if (const QC_GUI_IMAGE* picture = Control<QC_GUI_IMAGE>(gui.get(), kPicture); picture && picture->animation)
        defaultImage = picture->animation->textureName;
    UpdateItem();
}

void gcPagesItem_Shop::UpdateItem() {
    gcGame* game = gcWindowPattern::Game();
    const QCStoreItem* article = game ? game->Purchases().FindStoreItemForPlayer(type) : nullptr;
    State next = State::kNormal;
    if (article) {
        annotation = Localised(strings, article->GetString("annotation"));
        price = article->GetInt("price");
        priceText = QOR::Utf8ToUtf16(QOR::IntToString(price));
        image = article->GetString("image");
        const std::string& product = article->GetString("inapp");
        // The store's price is used when both the edition and the article name an in-app product.
        // An article with a price of 500 otherwise shows "500". While the offer is not available
        // the text is the "loading" one, and the state keeps the button off.
        if (!gcApplication::Get().edition.GetString("inapp").empty() && !product.empty()) {
            const QS_IGP_PRODUCT* offer = QCIgpManager::Get().FindByName(product);
            if (!offer || !offer->available) {
                priceText = Localised(strings, "loading");
                next = State::kLoading;
            } else {
                priceText = QOR::Utf8ToUtf16(offer->price);
            }
        }
    } else {
        annotation = defaultAnnotation;
        image = defaultImage;
        price = 0;
        priceText.clear();
        next = State::kMissing;
    }
    // This has to be set before ApplyState, because UpdateBuyButton reads it.
    known = article ? 1 : 0;
    FillTexts();
    ApplyState(next);
}

void gcPagesItem_Shop::FillTexts() {
    QCGuiContainer* widgets = gui.get();
    if (QC_GUI_WLABEL* label = Control<QC_GUI_WLABEL>(widgets, kName)) label->SetText(Localised(strings, type));
    if (QC_GUI_WLABEL* label = Control<QC_GUI_WLABEL>(widgets, kAnnotation); label && !annotation.empty())
        label->SetText(annotation);
    if (QC_GUI_WLABEL* label = Control<QC_GUI_WLABEL>(widgets, kPrice)) label->SetText(priceText);
    if (QC_GUI_IMAGE* picture = Control<QC_GUI_IMAGE>(widgets, kPicture); picture && !image.empty())
        picture->SetTexture(image);
}

// A missing article shows its marker and hides the buy button; a loading one keeps the button in
// view but disabled.
void gcPagesItem_Shop::ApplyState(State next) {
    state = next;
    SetControlVisible(kMissingMarker, next == State::kMissing);
    SetControlVisible(kPicture, true);
    SetControlVisible(kBuyButton, next != State::kMissing);
    UpdateBuyButton(next == State::kNormal);
}

// The argument says that the state is kNormal; no balance is compared here. The button also needs
// a known article, a loaded level for gameplay-only items, and for the two refill types the
// player's leave to refill.
void gcPagesItem_Shop::UpdateBuyButton(bool affordable) {
    gcGame* game = gcWindowPattern::Game();
    gcPlayer* player = game ? game->Players().CurrentPlayer() : nullptr;
    auto* button = Control<QC_GUI_BUTTON5>(gui.get(), kBuyButton);
    if (!button || !player) return;
    const bool allowed = !gameplayOnly || game->Gameplay().loaded;
    bool can = true;
    if (type == "refill_hint")
        can = game->Gameplay().CanRefillHints();
    else if (type == "life_refill")
        can = player->hearts.Update();
    const bool usable = affordable && known && allowed && can;
    button->SetFrame(usable ? QC_GUI_BUTTON5::kNormal : QC_GUI_BUTTON5::kDisabled);
}

void gcPagesItem_Shop::AcquireResources() {
    if (acquired) return;
    // The widgets get their current picture name first, so that the container then acquires that
    // one.
    FillTexts();
    if (gui) gui->AcquireResources();
    acquired = 1;
}

void gcPagesItem_Shop::ReleaseResources() {
    if (!acquired) return;
    if (gui) gui->ReleaseResources();
    acquired = 0;
}

// Reports kTaken for the buy button alone; a release on another widget is still kept in lastAnswer
// but gives 0.
int32_t gcPagesItem_Shop::OnMouseUp(int32_t) {
    if (!gui) return 0;
    gui->lastAnswer = gui->root->DispatchMouseUp();
    if (!gui->lastAnswer || gui->lastAnswer->id != kBuyButton) return 0;
    if (gcCore* core = gcWindowPattern::Core()) core->sounds.PlaySound("buyclick");
    return kTaken;
}

void gcPagesItem_Shop::Refresh() {
    UpdateItem();
    if (!acquired) return;
    // The release must come first, since AcquireResources does nothing while the acquired flag is
    // set.
    ReleaseResources();
    AcquireResources();
}
