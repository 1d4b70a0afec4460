/*
 * Builds SDL events by hand and pushes them onto SDL's queue, where the engine's message pump
 * finds them. The public functions fill in what differs and share the helpers for keys, buttons
 * and window events, all of which end in Push. Nothing is handled at the time of injection; a test
 * has to run the pump afterwards to see an effect.
 */
#include "tests/support/QORInputInjection.h"

#include <gtest/gtest.h>

#include "engine/platform/QCAppWindow.h"
#include "tests/support/QCHeadlessEngine.h"

namespace QOR {
namespace {
// Zero, SDL's id for no window, when the engine has none, so events can be injected without one.
Uint32 TargetWindowId() {
    return gWindow && gWindow->sdlWindow ? SDL_GetWindowID(gWindow->sdlWindow) : 0;
}

void Push(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    // SDL returns 1 only when the event was queued; 0 means a filter dropped it and a negative
    // value is an error. The test is marked as failed but carries on.
    if (SDL_PushEvent(&event) != 1) ADD_FAILURE() << "SDL_PushEvent failed: " << SDL_GetError();
}

void PushKey(Uint32 type, SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers, bool repeat) {
    SDL_Event event{};
    event.key.type = type;
    event.key.windowID = TargetWindowId();
    // The pressed state follows from the event type, so the two cannot disagree.
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = modifiers;
    Push(event);
}

void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = TargetWindowId();
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    // Every press counts as a single click, however quickly one follows another.
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    Push(event);
}

}  // namespace

void InjectWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = TargetWindowId();
    event.window.event = static_cast<Uint8>(id);
    Push(event);
}

// The key code comes from SDL's current layout; the overload below takes one that differs from it.
void InjectKeyDown(SDL_Scancode scancode, Uint16 modifiers) {
    PushKey(SDL_KEYDOWN, SDL_GetKeyFromScancode(scancode), scancode, modifiers, false);
}

void InjectKeyDown(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers) {
    PushKey(SDL_KEYDOWN, keycode, scancode, modifiers, false);
}

void InjectKeyRepeat(SDL_Scancode scancode, Uint16 modifiers) {
    PushKey(SDL_KEYDOWN, SDL_GetKeyFromScancode(scancode), scancode, modifiers, true);
}

void InjectKeyUp(SDL_Scancode scancode, Uint16 modifiers) {
    PushKey(SDL_KEYUP, SDL_GetKeyFromScancode(scancode), scancode, modifiers, false);
}

void InjectKeyUp(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers) {
    PushKey(SDL_KEYUP, keycode, scancode, modifiers, false);
}

void InjectMouseButtonDown(Uint8 button, int x, int y) { PushButton(SDL_MOUSEBUTTONDOWN, button, x, y); }

void InjectMouseButtonUp(Uint8 button, int x, int y) { PushButton(SDL_MOUSEBUTTONUP, button, x, y); }

// Only the position is set; the relative motion and the held buttons stay zero.
void InjectMouseMove(int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = TargetWindowId();
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
}

void InjectWindowClose() { InjectWindowEvent(SDL_WINDOWEVENT_CLOSE); }

// A quit request concerns the whole application, so it carries no window id.
void InjectQuit() {
    SDL_Event event{};
    event.quit.type = SDL_QUIT;
    Push(event);
}

void InjectFocusGained() { InjectWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }

void InjectFocusLost() { InjectWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }

void InjectMinimized() { InjectWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }

QCAppWindow* OpenInputWindow(const char* title) {
    // The drivers must be chosen before the window is created, because SDL picks its video driver
    // when it starts video.
    Test::UseHeadlessDrivers();
    auto* window = new QCAppWindow();
    window->Create(title);
    gWindow = window;
    return window;
}

// The global is cleared before the window is deleted, so it never points to a destroyed window.
// The caller's pointer is taken by reference to be cleared too, and a null one is harmless.
void CloseInputWindow(QCAppWindow*& window) {
    gWindow = nullptr;
    delete window;
    window = nullptr;
}
}  // namespace QOR
