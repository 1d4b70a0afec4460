/*
 * Drains SDL's event queue and turns its events into changes of gInput, gWindow and gRenderer and
 * into calls of the application's hooks. PumpMessages picks a handler by event type. Where a
 * handler here changes state and raises a hook, the state comes first, so the hook sees the new
 * values.
 */
#include "engine/platform/QORMessagePump.h"

#include <SDL.h>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCInput.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QORKeyMap.h"

namespace QOR {
namespace {
void OnKeyEvent(const SDL_KeyboardEvent& event) {
    const QS_MAPPED_KEY key = MapSdlKey(event.keysym.sym, event.keysym.scancode, event.keysym.mod);
    if (key.code == 0 || !gInput) return;
    if (event.type == SDL_KEYUP) {
        gInput->CountRelease(key.code);
        RaiseKeyHook(gHooks.onKeyUp, key.code);
        return;
    }
    // With the left Alt held a key is a system shortcut (Alt+F4, Alt+Tab), not input. Its
    // release still counts, so no key is left held.
    if (event.keysym.mod & KMOD_LALT) return;
    const bool caps = (event.keysym.mod & KMOD_CAPS) != 0;
    const bool shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    // Caps Lock and Shift cancel out: either alone gives 1, both or neither 0. Set before
    // OnKeyDown, so the byte already fits the key being handled.
    gInput->keys[QCInput::kCapsLock] = caps != shift ? 1 : 0;
    gInput->OnKeyDown(key.code, key.character);
}

void OnMouseMotion(const SDL_MouseMotionEvent& event) {
    if (!gInput) return;
    int32_t x = event.x;
    int32_t y = event.y;
    if (gWindow && gWindow->fullscreen && gWindow->stretch) {
        // Maps window pixels back to the logical screen. With an offset of 240 and a scale of 1.5,
        // x = 960 becomes (960 - 240) / 1.5 = 480, while x = 120, left of the picture, becomes
        // -80: nothing is clamped.
        x = static_cast<int32_t>((static_cast<float>(x) - gWindow->mouseOffsetX) / gWindow->mouseScale);
        y = static_cast<int32_t>((static_cast<float>(y) - gWindow->mouseOffsetY) / gWindow->mouseScale);
    }
    // Saved before the overwrite; it holds the position of the motion event before this one, even
    // when one pass handles several.
    gInput->previousMouseX = gInput->mouse[0];
    gInput->previousMouseY = gInput->mouse[1];
    gInput->mouse[0] = x;
    gInput->mouse[1] = y;
    RaiseHook(gHooks.onMouseMove);
}

// Buttons count like keys but type nothing and leave the position alone.
void OnMouseButton(const SDL_MouseButtonEvent& event) {
    const int32_t code = MouseButtonCode(event.button);
    if (code == 0 || !gInput) return;
    if (event.type == SDL_MOUSEBUTTONUP) {
        gInput->CountRelease(code);
        RaiseKeyHook(gHooks.onKeyUp, code);
        return;
    }
    // Set here because a button does not go through OnKeyDown.
    gInput->lastKey = code;
    gInput->CountPress(code);
    RaiseKeyHook(gHooks.onKeyDown, code);
}

void OnFocus(bool gained) {
    if (gWindow) {
        // A repeated focus event raises no second hook. Without a window there is no state to
        // compare, so each event raises one.
        if (gWindow->hasFocus == gained) return;
        gWindow->hasFocus = gained;
    }
    RaiseHook(gained ? gHooks.onActivate : gHooks.onDeactivate);
}

// The window may have lost what it showed: the next frame is presented even when unchanged.
void Redraw() {
    if (gRenderer) gRenderer->RedrawNextFrame();
}

void OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        // The window stays: closing is the application's decision.
        case SDL_WINDOWEVENT_CLOSE: RaiseHook(gHooks.onClose); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Called outside OnFocus, which may return early, so the redraw happens either way.
            Redraw();
            OnFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Redraw();
            OnFocus(false);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: Redraw(); break;
        default: break;
    }
}
}  // namespace

void PumpMessages() {
    SDL_Event event;
    // Runs until the queue is empty, so events that a hook pushes are handled in the same pass.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: OnKeyEvent(event.key); break;
            case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
            case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
            case SDL_QUIT: RaiseHook(gHooks.onClose); break;
            default: break;
        }
    }
}
}  // namespace QOR
