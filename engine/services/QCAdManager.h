#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "engine/services/QIAdHost.h"
#include "engine/services/QIAdWrapper.h"
#include "engine/services/QORAdNetwork.h"

class QCPropertyMap;
class QIAdDelegate;

// Keeps one wrapper per ad network named in the ad file and lets them all report to one
// delegate. The game reaches a network only through FindWrapper; a network that was refused or
// is unknown has no wrapper.
class QCAdManager : public QIAdHost {
public:
    // The process's manager, made on first use; its wrappers live until the process ends.
    static QCAdManager& Get();

    QCAdManager();
    QCAdManager(const QCAdManager&) = delete;
    QCAdManager& operator=(const QCAdManager&) = delete;
    // Deletes the wrappers without telling the delegate anything.
    ~QCAdManager();

    // Each child element of the node is one network in property form (its "name" and its own
    // keys) and goes to AddProvider.
    void Init(pugi::xml_node node);
    // False when the network already has a wrapper, has none, or its wrapper refuses the
    // settings (that wrapper is deleted).
    bool AddProvider(const QCPropertyMap& settings);
    // A new, uninitialised wrapper for the networks QORAdNetwork::kIAd .. kUnityAds; null for
    // any other id.
    std::unique_ptr<QIAdWrapper> CreateWrapper(int32_t id);
    QIAdWrapper* FindWrapper(int32_t id) const;
    // The network ids of QORAdNetwork: exact, case-sensitive names; kUnknown for any other.
    static int32_t ProviderIdFromName(std::string_view name);

    QIAdDelegate* ReportTarget() const override { return delegate; }

    std::map<int32_t, std::unique_ptr<QIAdWrapper>> wrappers;
    QIAdDelegate* delegate = nullptr;  // not owned
};
