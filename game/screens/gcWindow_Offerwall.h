#pragma once
#include <cstdint>
#include <vector>

#include "engine/gui/QCWindow.h"
#include "game/app/gcOfferReceiver.h"

// "Offerwall": the ad networks' ways to earn coins. Button 2 shows the offer wall of the network
// that has one; button 3, usable while a network has reported offers, shows the newest network's
// offers and forgets it. Every button closes the window.
class gcWindow_Offerwall : public QCWindow, public gcOfferReceiver {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_OFFERWALL";
    static constexpr int32_t kOfferwall = 2;
    static constexpr int32_t kOffers = 3;

    void AddOffer(int32_t network) override;
    void OnOpenBegin() override;
    void OnButton(int32_t controlId) override;

    std::vector<int32_t> offers;  // the networks that reported offers, oldest first

private:
    void EnableOffers(bool enabled);
};
