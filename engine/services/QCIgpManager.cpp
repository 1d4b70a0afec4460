/*
 * Turns the in-app XML into product records, then starts the service with a key, the window and
 * this manager as its host. The records are appended first, so the service finds them through the
 * host from its first call on.
 */
#include "engine/services/QCIgpManager.h"

#include "QORBuildConfig.h"
#include "engine/services/QC_IGP_WRAPPER_TEST.h"

QCIgpManager& QCIgpManager::Get() {
    static QCIgpManager manager;
    return manager;
}

std::string_view QCIgpManager::DefaultKey() { return QOR_IGP_APP_KEY; }

QCIgpManager::QCIgpManager() : provider(std::make_unique<QC_IGP_WRAPPER_TEST>()) {}

QCIgpManager::~QCIgpManager() = default;

bool QCIgpManager::Init(pugi::xml_node node, std::string_view defaultKey, void* window) {
    if (!node) return false;
    for (pugi::xml_node item : node.children("item")) products.push_back(QS_IGP_PRODUCT::FromXml(item));
    if (!provider) return true;
    const pugi::xml_attribute appKey = node.attribute("app_key");
    const std::string_view key = appKey ? std::string_view(appKey.value()) : defaultKey;
    // A refusal skips only the request for products; the records read from the file stay in the
    // list and can still be found by name or store id.
    if (!provider->Init(key, window, this)) return false;
    provider->RequestProducts();
    return true;
}

QS_IGP_PRODUCT* QCIgpManager::FindByName(std::string_view name) {
    for (QS_IGP_PRODUCT& product : products)
        if (product.name == name) return &product;
    return nullptr;
}

QS_IGP_PRODUCT* QCIgpManager::FindByProductId(std::string_view productId) {
    for (QS_IGP_PRODUCT& product : products)
        if (product.productId == productId) return &product;
    return nullptr;
}
