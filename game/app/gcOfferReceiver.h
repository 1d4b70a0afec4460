#pragma once
#include <cstdint>

// What the offerwall window of the screens implements: the game finds the loaded window
// "Offerwall" and hands it each ad network that has offers to show.
class gcOfferReceiver {
public:
    virtual ~gcOfferReceiver() = default;
    virtual void AddOffer(int32_t network) = 0;
};
