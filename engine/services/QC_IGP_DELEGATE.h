#pragma once

struct QS_IGP_PRODUCT;

// What the game does with the purchase service's events. A purchase that succeeds reports
// OnPurchaseSucceeded with its product and then OnPurchaseFinished without one.
class QC_IGP_DELEGATE {
public:
    virtual void OnProductsReady() = 0;
    virtual void OnPurchaseStarted() = 0;
    // The product is given when a purchase of it failed.
    virtual void OnPurchaseFinished(const QS_IGP_PRODUCT* product, bool succeeded) = 0;
    virtual void OnPurchaseSucceeded(const QS_IGP_PRODUCT* product) = 0;

protected:
    ~QC_IGP_DELEGATE() = default;
};
