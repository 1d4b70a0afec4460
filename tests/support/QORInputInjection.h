#pragma once
#include <SDL.h>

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

void InjectWindowClose();  // the window's close button
void InjectQuit();         // SDL's quit request (a signal, the desktop session ending)
void InjectFocusGained();
void InjectFocusLost();
void InjectMinimized();
}  // namespace QOR
