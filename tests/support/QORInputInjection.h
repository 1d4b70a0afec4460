#pragma once
#include <SDL.h>

class QCAppWindow;

// Input for tests, pushed through SDL's own event queue so that QOR::PumpMessages sees exactly
// what a player's keyboard and mouse would produce. Events go to the engine's window when one
// exists. Key codes default to the key's US-layout code (SDL's layout when headless).
namespace QOR {
void InjectKeyDown(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE);
void InjectKeyDown(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE);
// A held key's auto-repeat: a key-down event with the repeat flag.
void InjectKeyRepeat(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE);
void InjectKeyUp(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE);
void InjectKeyUp(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE);

// button is SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT or SDL_BUTTON_MIDDLE; x, y a window position.
void InjectMouseButtonDown(Uint8 button, int x = 0, int y = 0);
void InjectMouseButtonUp(Uint8 button, int x = 0, int y = 0);
void InjectMouseMove(int x, int y);

// Any event of the window as the system sends it (an expose, a move, a change of display).
void InjectWindowEvent(SDL_WindowEventID id);
void InjectWindowClose();  // the window's close button
void InjectQuit();         // SDL's quit request (a signal, the desktop session ending)
void InjectFocusGained();
void InjectFocusLost();
void InjectMinimized();

// A headless application window as QOR::gWindow, for suites that take input without a whole
// engine: opened in SetUpTestSuite, closed (and set to null) in TearDownTestSuite.
QCAppWindow* OpenInputWindow(const char* title);
void CloseInputWindow(QCAppWindow*& window);
}  // namespace QOR
