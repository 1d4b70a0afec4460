#pragma once
#include <cstdint>

#include "engine/core/Callback.h"
#include "engine/graphics/QC_BASE.h"

// A one-shot timer bot: after its period it calls its callback once and finishes.
class QCTimer : public QC_BASE {
public:
    QCTimer(float period, Callback<int32_t()> callback);

    // kTick counts the frame time and fires when the period is reached; kFinishNow makes the
    // timer due, so it fires on its next tick.
    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;

    Callback<int32_t()> callback;
    float period = 0.0f;
    float elapsed = 0.0f;
    uint8_t running = 1;
};
