#pragma once
#include <cstdint>

// How SDL's keys and buttons become the engine's codes: Windows virtual-key codes for keys
// (8 backspace ... 222 quote), 1, 2 and 4 for the left, right and middle button, and the text a
// key types. The text is our own rule, not SDL's text input: the key's unshifted character,
// letters upper-cased when the caps-lock byte says so.
struct QS_MAPPED_KEY {
    int32_t code = 0;          // virtual-key code; 0 for keys the engine does not see
    char32_t character = 0;    // what the key types with no modifier held; 0 for none
};

namespace QOR {
// keycode, scancode and modifiers are SDL's (SDL_Keycode, SDL_Scancode, SDL_Keymod). Letters
// follow the keyboard layout, every other key its position; the number pad follows Num Lock.
QS_MAPPED_KEY MapSdlKey(int32_t keycode, int32_t scancode, uint16_t modifiers);

// 1 left, 2 right, 4 middle; 0 for every other SDL button.
int32_t MouseButtonCode(uint8_t sdlButton);

// True for the keys that type nothing: 8, 13, 16, 17, 20, 27, 35 to 40, 45 and 46.
bool IsControlKey(int32_t code);

// Writes what a key with this character types into text (UTF-16, 0-terminated); empty when the
// key types nothing.
void TypeCharacter(char32_t character, bool upperCase, char16_t (&text)[6]);
}  // namespace QOR
