#pragma once
#include <cstdint>
#include <string>

class QCPropertyMap;

// One ad network behind the ad manager. A wrapper answers through the manager's delegate
// (QIAdDelegate), at once or later, as its network does.
class QIAdWrapper {
public:
    // Kinds of advertisement.
    static constexpr int32_t kBanner = 0;
    static constexpr int32_t kInterstitial = 2;

    virtual ~QIAdWrapper() = default;

    // The network's settings from the ad file ("name" and its own keys); false refuses it.
    virtual bool Init(const QCPropertyMap& settings) = 0;
    virtual void ShowOfferwall() = 0;
    virtual void LoadAd(int32_t kind, const std::string& location) = 0;
    virtual void ShowAd(int32_t kind, const std::string& location) = 0;
    virtual void HideAd(int32_t kind, const std::string& location) = 0;
    virtual void AfterAdClosed() = 0;
    virtual void QueryOffers(const std::string& location) = 0;
    virtual void ShowOffers(const std::string& location) = 0;
};
