#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/QS_DELEGATE.h"
#include "engine/graphics/QCBotList.h"
#include "engine/services/QC_IGP_WRAPPER_I.h"

struct QS_IGP_PRODUCT;

// The purchase service of this edition: every product is offered at the price "TEST", and every
// purchase succeeds 2.0 seconds of frame time after it started. One purchase at a time.
class QC_IGP_WRAPPER_TEST : public QC_IGP_WRAPPER_I {
public:
    static constexpr float kPurchaseSeconds = 2.0f;

    QC_IGP_WRAPPER_TEST();

    // Every product becomes available at "TEST" (value 0); then the delegate hears it.
    void RequestProducts() override;
    void RestorePurchases() override;
    // Starts the purchase and tells the delegate. Nothing happens for an unknown id, without a
    // delegate, or while another purchase is pending (which is refused and reported).
    void Purchase(std::string_view productId) override;
    void Draw() override;
    // One tick of the purchase timer with the frame time.
    void Update() override;

    // The purchase timer's end: success with the pending product, then the finish. Returns 1.
    static int32_t OnPurchaseTimer(intptr_t provider);

    QS_IGP_PRODUCT* pending = nullptr;
    QCBotList bots;
    QS_DELEGATE completion;
};
