/*
 * Turns the network elements of an ad node into wrappers held by network id. Init passes each
 * element through AddProvider, which resolves the name to an id, builds a wrapper and stores it
 * only after it has accepted its settings.
 */
#include "engine/services/QCAdManager.h"

#include "engine/core/QCPropertyMap.h"
#include "engine/services/QCAdWrapperTest.h"

QCAdManager& QCAdManager::Get() {
    static QCAdManager manager;
    return manager;
}

QCAdManager::QCAdManager() = default;

QCAdManager::~QCAdManager() = default;

void QCAdManager::Init(pugi::xml_node node) {
    for (pugi::xml_node network = node.first_child(); network; network = network.next_sibling()) {
        if (network.type() != pugi::node_element) continue;
        QCPropertyMap settings;
        settings.LoadXml(network);
        AddProvider(settings);
    }
}

bool QCAdManager::AddProvider(const QCPropertyMap& settings) {
    const int32_t id = ProviderIdFromName(settings.GetString("name"));
    // The first entry for a network wins. A refused one leaves nothing in the map, so a later
    // element for it is tried afresh.
    if (wrappers.contains(id)) return false;
    std::unique_ptr<QIAdWrapper> wrapper = CreateWrapper(id);
    if (!wrapper || !wrapper->Init(settings)) return false;
    wrappers.emplace(id, std::move(wrapper));
    return true;
}

std::unique_ptr<QIAdWrapper> QCAdManager::CreateWrapper(int32_t id) {
    if (id < QORAdNetwork::kIAd || id > QORAdNetwork::kUnityAds) return nullptr;
    // The wrapper gets a plain pointer back to this manager, which owns it and therefore outlives
    // it.
    return std::make_unique<QCAdWrapperTest>(this);
}

QIAdWrapper* QCAdManager::FindWrapper(int32_t id) const {
    auto found = wrappers.find(id);
    return found == wrappers.end() ? nullptr : found->second.get();
}

int32_t QCAdManager::ProviderIdFromName(std::string_view name) { return QORAdNetwork::IdFromName(name); }
