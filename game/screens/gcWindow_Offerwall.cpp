/*
 * Keeps a stack of ad networks that have reported offers and shows them from the newest down. The
 * offers button follows whether the stack is empty, both when a network reports and when the
 * window opens.
 */
#include "game/screens/gcWindow_Offerwall.h"

#include "engine/gui/QCGuiContainer.h"
#include "engine/services/QORAdNetwork.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindowPattern.h"

void gcWindow_Offerwall::AddOffer(int32_t network) {
    offers.push_back(network);
    EnableOffers(true);
}

void gcWindow_Offerwall::OnOpenBegin() { EnableOffers(!offers.empty()); }

void gcWindow_Offerwall::EnableOffers(bool enabled) {
    if (QC_GUI_OBJECT* button = gui->root->FindById(kOffers)) button->SetEnabled(enabled ? 1 : 0);
}

void gcWindow_Offerwall::OnButton(int32_t controlId) {
    gcGame* game = gcWindowPattern::Game();
    if (controlId == kOfferwall) {
        if (game) game->Advertising().ShowOfferwall();
    } else if (controlId == kOffers && !offers.empty()) {
        // With offers 4 and 7 stored, 7 is shown and removed. The 4 stays, so the next opening
        // enables the button again.
        const int32_t network = offers.back();
        offers.pop_back();
        if (game) game->Advertising().ShowOffers(network);
    }
    gcWindowPattern::CloseSelf(*this);
}
