/*
 * Keeps one byte per key code that counts update steps while the key is held, along with the last
 * key and its text. Each step runs AgeKeys first and then takes in the key events.
 */
#include "engine/platform/QCInput.h"

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QORKeyMap.h"

namespace QOR {
QCInput* gInput = nullptr;
int32_t* gMouse = nullptr;
}  // namespace QOR

namespace {
bool IsKeyCode(int32_t code) { return code >= 0 && code < 256; }
}  // namespace

QCInput::QCInput() { QOR::gMouse = mouse; }

QCInput::~QCInput() {
    // Another QCInput may have taken over the pointer since; it is left alone then.
    if (QOR::gMouse == mouse) QOR::gMouse = nullptr;
}

void QCInput::AgeKeys() {
    lastKey = 0;
    text[0] = 0;
    for (int32_t code = 0; code < 256; ++code) {
        uint8_t& key = keys[code];
        if (key == kReleased) {
            key = kUp;
        } else if (code != kCapsLock && key != kUp) {
            ++key;
            // A held key runs 1, 2, ... 125 and then from 2 again, so it never reads as newly
            // pressed or released.
            if (key > 125) key = 2;
        }
    }
}

void QCInput::CountPress(int32_t code) {
    if (!IsKeyCode(code) || code == kCapsLock) return;
    // Read as a signed byte, a release (255) is -1, so a press in the same step leaves 0.
    const int8_t count = static_cast<int8_t>(keys[code]);
    keys[code] = count > 120 ? 2 : static_cast<uint8_t>(count + 1);
}

void QCInput::CountRelease(int32_t code) {
    if (IsKeyCode(code) && code != kCapsLock) keys[code] = kReleased;
}

void QCInput::OnKeyDown(int32_t code, char32_t character) {
    lastKey = code;
    CountPress(code);
    if (!QOR::IsControlKey(code)) QOR::TypeCharacter(character, keys[kCapsLock] != 0, text);
    // Raised last, so the hook sees the new counter and text.
    QOR::RaiseKeyHook(QOR::gHooks.onKeyDown, code);
}
