/*
 * Answers each request before the call returns: a method looks up the delegate through the manager
 * and calls it back directly, so nothing is queued. Init has to succeed first, since it stores the
 * network id that the reports carry. Before that, show requests stay silent, while load and offer
 * queries report a failure with the unknown id.
 */
#include "engine/services/QCAdWrapperTest.h"

#include "engine/core/QCPropertyMap.h"
#include "engine/services/QIAdDelegate.h"
#include "engine/services/QIAdHost.h"

namespace {
// Looked up at each request rather than kept, so a delegate set or replaced on the manager takes
// effect with the next call.
QIAdDelegate* Target(const QIAdHost* manager) { return manager ? manager->ReportTarget() : nullptr; }
}  // namespace

QCAdWrapperTest::QCAdWrapperTest(QIAdHost* host) : manager(host) {}

bool QCAdWrapperTest::Init(const QCPropertyMap& settings) {
    // A refused name returns before either field is written, so a failed second Init leaves the
    // earlier network in force.
    const int32_t id = QORAdNetwork::IdFromName(settings.GetString("name"));
    switch (id) {
        case QORAdNetwork::kAdMob:
        case QORAdNetwork::kChartboost:
        case QORAdNetwork::kAdColony:
        case QORAdNetwork::kFlurry:
        case QORAdNetwork::kSponsorPay:
            network = id;
            initialised = 1;
            return true;
        default:
            return false;
    }
}

void QCAdWrapperTest::ShowOfferwall() {
    QIAdDelegate* delegate = Target(manager);
    if (!delegate || !initialised) return;
    delegate->OnAdStarted(network);
    delegate->OnAdShown(network);
}

void QCAdWrapperTest::LoadAd(int32_t kind, const std::string& location) {
    QIAdDelegate* delegate = Target(manager);
    if (!delegate) return;
    if (initialised)
        delegate->OnAdLoaded(network, kind, location);
    else
        delegate->OnAdLoadFailed(network, kind, location);
}

void QCAdWrapperTest::ShowAd(int32_t kind, const std::string&) {
    QIAdDelegate* delegate = Target(manager);
    if (!delegate || !initialised) return;
    delegate->OnAdStarted(network);
    delegate->OnAdShown(network);
    // For other kinds the reports end at shown; no close follows from here.
    if (kind == kInterstitial) delegate->OnAdClosed(network);
}

void QCAdWrapperTest::HideAd(int32_t, const std::string&) {}

void QCAdWrapperTest::AfterAdClosed() {}

void QCAdWrapperTest::QueryOffers(const std::string& location) {
    QIAdDelegate* delegate = Target(manager);
    if (!delegate) return;
    if (initialised)
        delegate->OnOffersAvailable(network, location);
    else
        delegate->OnOffersUnavailable(network, location);
}

void QCAdWrapperTest::ShowOffers(const std::string&) {
    QIAdDelegate* delegate = Target(manager);
    if (!delegate || !initialised) return;
    delegate->OnAdStarted(network);
    delegate->OnAdShown(network);
}
