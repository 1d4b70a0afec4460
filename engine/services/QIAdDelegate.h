#pragma once
#include <cstdint>
#include <string>

// Where the ad networks' wrappers report. Every report is empty by default; the game overrides
// those it acts on. Network ids are QCAdManager's; kinds are QIAdWrapper's.
class QIAdDelegate {
public:
    virtual ~QIAdDelegate() = default;

    virtual void OnReward(int32_t /*amount*/) {}
    virtual void OnAdStarted(int32_t /*network*/) {}
    virtual void OnAdShown(int32_t /*network*/) {}
    virtual void OnAdClosed(int32_t /*network*/) {}
    virtual void OnAdLoaded(int32_t /*network*/, int32_t /*kind*/, const std::string& /*location*/) {}
    virtual void OnAdLoadFailed(int32_t /*network*/, int32_t /*kind*/, const std::string& /*location*/) {}
    virtual void OnOffersAvailable(int32_t /*network*/, const std::string& /*location*/) {}
    virtual void OnOffersUnavailable(int32_t /*network*/, const std::string& /*location*/) {}
};
