#pragma once
#include <cstdint>
#include <string>

#include "engine/services/QIAdWrapper.h"
#include "engine/services/QORAdNetwork.h"

class QIAdHost;

// The wrapper of every network in this edition: it accepts the networks it can stand in for and
// answers each call at once through the manager's delegate, as a network with ads at hand would.
// Reports are skipped while there is no manager or no delegate.
class QCAdWrapperTest : public QIAdWrapper {
public:
    explicit QCAdWrapperTest(QIAdHost* manager);

    // Accepts "admob", "chartboost", "adcolony", "flurry" and "sponsorpay": stores the network's
    // id and is initialised. Any other name is refused.
    bool Init(const QCPropertyMap& settings) override;
    // When initialised: started, then shown.
    void ShowOfferwall() override;
    // Loaded when initialised, otherwise failed.
    void LoadAd(int32_t kind, const std::string& location) override;
    // When initialised: started, shown, and for an interstitial also closed.
    void ShowAd(int32_t kind, const std::string& location) override;
    void HideAd(int32_t kind, const std::string& location) override;
    void AfterAdClosed() override;
    // Available when initialised, otherwise unavailable.
    void QueryOffers(const std::string& location) override;
    // When initialised: started, then shown.
    void ShowOffers(const std::string& location) override;

    QIAdHost* manager = nullptr;
    uint8_t initialised = 0;
    int32_t network = QORAdNetwork::kUnknown;  // until Init
};
