#pragma once
#include <atomic>
#include <cstdint>

#include "engine/core/QS_DELEGATE.h"

// The table through which engine and application call each other. Word 0 is the frame time in
// seconds; the sound thread reads it without a lock, hence atomic.
struct QS_APP_HOOKS {
    std::atomic<float> frameTime{0.0f};
    QS_DELEGATE* onResourceError = nullptr;   // 1
    QS_DELEGATE* onDeviceRestored = nullptr;  // 2
    QS_DELEGATE* runFrame = nullptr;          // 3
    QS_DELEGATE* releaseResource = nullptr;   // 4
    QS_DELEGATE* onStart = nullptr;           // 5
    QS_DELEGATE* onUpdate = nullptr;          // 6
    QS_DELEGATE* onExit = nullptr;            // 7
    QS_DELEGATE* onDraw = nullptr;            // 8
    QS_DELEGATE* onInit = nullptr;            // 9
    QS_DELEGATE* onClose = nullptr;           // 10
    QS_DELEGATE* onMain = nullptr;            // 11
    QS_DELEGATE* onKeyUp = nullptr;           // 12
    QS_DELEGATE* onDeactivate = nullptr;      // 13
    QS_DELEGATE* onKeyDown = nullptr;         // 14
    QS_DELEGATE* onActivate = nullptr;        // 15
    QS_DELEGATE* onMouseMove = nullptr;       // 16
};

namespace QOR {
extern QS_APP_HOOKS gHooks;

// Skips an empty slot or a record without function; passes the record's user data.
void RaiseHook(const QS_DELEGATE* record);
// The key hooks pass the key or button code, or the user data when the code is 0.
void RaiseKeyHook(const QS_DELEGATE* record, int32_t code);
}  // namespace QOR
