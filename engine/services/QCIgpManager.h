#pragma once
#include <pugixml.hpp>

#include <deque>
#include <memory>
#include <string_view>

#include "engine/services/QC_IGP_WRAPPER_I.h"
#include "engine/services/QIIgpHost.h"
#include "engine/services/QS_IGP_PRODUCT.h"

class QC_IGP_DELEGATE;

// The in-app products of the in-app file and the purchase service that sells them; the
// service's events go to the delegate. This edition's service is QC_IGP_WRAPPER_TEST.
class QCIgpManager : public QIIgpHost {
public:
    // The process's manager, made on first use with a test service.
    static QCIgpManager& Get();
    // The build's default application key (40 lower-case hexadecimal digits), used when the
    // in-app file names none.
    static std::string_view DefaultKey();

    QCIgpManager();
    QCIgpManager(const QCIgpManager&) = delete;
    QCIgpManager& operator=(const QCIgpManager&) = delete;
    ~QCIgpManager();

    // Appends a product per "item" child of the node, then starts the service with the node's
    // "app_key" (also when empty) or, without that attribute, the default key, and asks it for
    // the products. The service's answer to Init; false for a null node; true without a service.
    bool Init(pugi::xml_node node, std::string_view defaultKey, void* window);
    // The first product of that name or store id; null when none has it.
    QS_IGP_PRODUCT* FindByName(std::string_view name);
    QS_IGP_PRODUCT* FindByProductId(std::string_view productId) override;

    std::deque<QS_IGP_PRODUCT>& Products() override { return products; }
    QC_IGP_DELEGATE* ReportTarget() const override { return delegate; }

    std::deque<QS_IGP_PRODUCT> products;  // in file order; appending keeps records in place
    QC_IGP_DELEGATE* delegate = nullptr;  // not owned
    std::unique_ptr<QC_IGP_WRAPPER_I> provider;
};
