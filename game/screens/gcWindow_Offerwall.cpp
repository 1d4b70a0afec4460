#include "game/screens/gcWindow_Offerwall.h"

#include "engine/gui/QCGuiContainer.h"
#include "engine/services/QCAdManager.h"
#include "engine/services/QCAdWrapperTest.h"
#include "engine/services/QIAdWrapper.h"
#include "engine/services/QORAdNetwork.h"
#include "game/app/gcApplication.h"
#include "game/screens/gcWindowPattern.h"

namespace {
// The stand-in network reports offers started and shown, but shows nothing and never closes
// them: the sound their start muted comes back at once.
void AfterShown(QIAdWrapper& wrapper) {
    if (dynamic_cast<QCAdWrapperTest*>(&wrapper)) gcApplication::Get().RestoreVolumes();
}
}  // namespace

void gcWindow_Offerwall::AddOffer(int32_t network) {
    offers.push_back(network);
    EnableOffers(true);
}

void gcWindow_Offerwall::OnOpenBegin() { EnableOffers(!offers.empty()); }

void gcWindow_Offerwall::EnableOffers(bool enabled) {
    if (QC_GUI_OBJECT* button = gui->root->FindById(kOffers)) button->SetEnabled(enabled ? 1 : 0);
}

void gcWindow_Offerwall::OnButton(int32_t controlId) {
    const QCAdManager& ads = QCAdManager::Get();
    if (controlId == kOfferwall) {
        if (QIAdWrapper* wrapper = ads.FindWrapper(QORAdNetwork::kSponsorPay)) {
            wrapper->ShowOfferwall();
            AfterShown(*wrapper);
        }
    } else if (controlId == kOffers && !offers.empty()) {
        const int32_t network = offers.back();
        offers.pop_back();
        if (QIAdWrapper* wrapper = ads.FindWrapper(network)) {
            wrapper->ShowOffers("");
            AfterShown(*wrapper);
        }
    }
    gcWindowPattern::CloseSelf(*this);
}
