#pragma once
#include <cstdint>
#include <functional>

#include "engine/platform/QS_APP_SETTINGS.h"

namespace QOR::Test {
// Points SDL and OpenAL at their headless drivers unless the environment already chose.
void UseHeadlessDrivers();
// 0 presents at once, 1 waits for the display where the driver offers it.
void SetSwapInterval(int interval);
// From now on only the bottom-left corner of that size is rasterised: the engine's work per frame
// stays whole while the software renderer's mostly goes, for runs that never read a frame back.
void RasteriseCornerOnly(int width, int height);
// Waits until the software renderer has drawn every frame sent so far.
void FinishRendering();
}  // namespace QOR::Test

// Starts the real engine headless for one test and shuts it down again. The hooks a test installs
// through OnDraw/OnUpdate are freed with the engine.
class QCHeadlessEngine {
public:
    explicit QCHeadlessEngine(const char* title = "test");
    ~QCHeadlessEngine();
    QCHeadlessEngine(const QCHeadlessEngine&) = delete;
    QCHeadlessEngine& operator=(const QCHeadlessEngine&) = delete;

    QS_APP_SETTINGS& Settings() { return *QOR::gSettings; }
    int32_t InitResult() const { return initResult_; }

    // Runs update and draw steps as the main loop does; returns the number of passes that ran.
    int StepFrames(int count);

    std::function<void()> onDraw;
    std::function<void()> onUpdate;

private:
    int32_t initResult_ = 0;
};
