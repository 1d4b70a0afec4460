#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/QS_FRAME_TIMER.h"

struct QS_THREAD;

// The engine's settings: logical screen, display mode, running flag and the two rate caps.
struct QS_APP_SETTINGS {
    bool fullscreen = false;
    bool stretch = false;
    bool running = false;
    std::string title = "DuskQOR Game";
    std::string name = "DuskQOR";
    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    int32_t width = 1024;
    int32_t height = 768;
    int32_t drawsPerSecond = 0;
    int32_t drawCap = 60;  // 0 = no cap
    int32_t updatesPerSecond = 0;
    int32_t updateCap = 0;  // 0 = no cap
    float drawTime = 0.0f;
    float updateTime = 0.0f;
    QS_FRAME_TIMER updateTimer;
    int32_t drawCount = 0;
    int32_t updateCount = 0;
    bool lastFramePresented = false;  // the picture was still changing
    QS_THREAD* soundThread = nullptr;

    // True when an update step may run now, false after sleeping out the rest of the slot.
    bool WaitForUpdateSlot();
};

namespace QOR {
extern QS_APP_SETTINGS* gSettings;
}  // namespace QOR
