/*
 * Simulates a store without contacting one. RequestProducts fills in the manager's products and
 * reports within the same call, while Purchase marks one product as pending and starts a timer.
 * Update drives that timer, so no purchase finishes unless it is called, and OnPurchaseTimer
 * reports the result and frees the slot.
 */
#include "engine/services/QC_IGP_WRAPPER_TEST.h"

#include "engine/core/QORLog.h"
#include "engine/core/QORString.h"
#include "engine/graphics/QC_BOT.h"
#include "engine/services/QC_IGP_DELEGATE.h"
#include "engine/services/QIIgpHost.h"
#include "engine/services/QS_IGP_PRODUCT.h"

QC_IGP_WRAPPER_TEST::QC_IGP_WRAPPER_TEST() {
    // The callback is static and finds its object through this address, so the object must stay in
    // place while a timer runs.
    completion.userData = reinterpret_cast<intptr_t>(this);
    completion.function = &QC_IGP_WRAPPER_TEST::OnPurchaseTimer;
}

void QC_IGP_WRAPPER_TEST::RequestProducts() {
    if (!manager) return;
    for (QS_IGP_PRODUCT& product : manager->Products()) {
        product.available = 1;
        product.priceValue = 0.0;
        product.priceValueText = QOR::FloatToString(0.0f);
        product.price = "TEST";
    }
    if (QC_IGP_DELEGATE* delegate = manager->ReportTarget()) delegate->OnProductsReady();
}

void QC_IGP_WRAPPER_TEST::RestorePurchases() {}

void QC_IGP_WRAPPER_TEST::Purchase(std::string_view productId) {
    if (!manager) return;
    QS_IGP_PRODUCT* product = manager->FindByProductId(productId);
    QC_IGP_DELEGATE* delegate = manager->ReportTarget();
    if (!product || !delegate) return;
    // A second timer would report the second product twice and then a purchase of nothing.
    if (pending) {
        QOR::LogWarning("purchase", "\"" + std::string(productId) + "\" refused: \"" + pending->productId +
                                        "\" is still being bought");
        return;
    }
    // Set before the delegate is called, so that a Purchase made from inside OnPurchaseStarted is
    // already refused.
    pending = product;
    delegate->OnPurchaseStarted();
    bots.Add(new QC_BOT_SLEEP(kPurchaseSeconds, &completion));
}

void QC_IGP_WRAPPER_TEST::Draw() {}

void QC_IGP_WRAPPER_TEST::Update() { bots.Update(); }

int32_t QC_IGP_WRAPPER_TEST::OnPurchaseTimer(intptr_t value) {
    auto* provider = reinterpret_cast<QC_IGP_WRAPPER_TEST*>(value);
    QS_IGP_PRODUCT* product = provider->pending;
    // Asked for again because the delegate may have changed during the wait; with none, the
    // purchase ends unreported but the slot is still freed.
    QC_IGP_DELEGATE* delegate = provider->manager ? provider->manager->ReportTarget() : nullptr;
    if (product && delegate) {
        delegate->OnPurchaseSucceeded(product);
        delegate->OnPurchaseFinished(nullptr, true);
    }
    provider->pending = nullptr;
    return 1;
}
