/*
 * Translates SDL key and mouse events into Windows virtual-key codes and the characters they type.
 * MapSdlKey takes Latin letters from the layout's key code, and finds other keys by their physical
 * position through CodeForScancode. Number-pad characters are then derived from the resulting
 * code, so Num Lock affects both. TypeCharacter is the separate last step, which applies upper
 * case and writes UTF-16. The functions keep no state between calls.
 */
#include "engine/platform/QORKeyMap.h"

#include <SDL.h>

namespace QOR {
namespace {
// The virtual-key code of a key by its position (US labels), as Windows gives it.
int32_t CodeForScancode(int32_t scancode, bool numLock) {
    // MapSdlKey gets here for a letter position only when the layout types something other than a
    // to z there, such as a Cyrillic letter. The key still gets a code from 'A' to 'Z'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL places 0 after 9, so 0 cannot join this range and is handled in the switch.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return 112 + (scancode - SDL_SCANCODE_F1);
    // SDL numbers F13 to F24 in a run apart from F1 to F12, though the results continue: F12 gives
    // 123 and F13 gives 124.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) return 124 + (scancode - SDL_SCANCODE_F13);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        // Without Num Lock the pad is End, Down, Page Down, Left, Clear, Right, Home, Up, Page Up.
        static constexpr int32_t kNavigation[9] = {35, 40, 34, 37, 12, 39, 36, 38, 33};
        // For pad 7 the index is 6: with Num Lock the code is 97 + 6 = 103, without it
        // kNavigation[6] = 36, Home.
        const int32_t digit = scancode - SDL_SCANCODE_KP_1;
        return numLock ? 97 + digit : kNavigation[digit];
    }
    switch (scancode) {
        case SDL_SCANCODE_0: return '0';
        case SDL_SCANCODE_RETURN: return 13;
        case SDL_SCANCODE_ESCAPE: return 27;
        case SDL_SCANCODE_BACKSPACE: return 8;
        case SDL_SCANCODE_TAB: return 9;
        case SDL_SCANCODE_SPACE: return 32;
        case SDL_SCANCODE_MINUS: return 189;
        case SDL_SCANCODE_EQUALS: return 187;
        case SDL_SCANCODE_LEFTBRACKET: return 219;
        case SDL_SCANCODE_RIGHTBRACKET: return 221;
        case SDL_SCANCODE_BACKSLASH: return 220;
        case SDL_SCANCODE_NONUSHASH: return 220;
        case SDL_SCANCODE_SEMICOLON: return 186;
        case SDL_SCANCODE_APOSTROPHE: return 222;
        case SDL_SCANCODE_GRAVE: return 192;
        case SDL_SCANCODE_COMMA: return 188;
        case SDL_SCANCODE_PERIOD: return 190;
        case SDL_SCANCODE_SLASH: return 191;
        case SDL_SCANCODE_NONUSBACKSLASH: return 226;
        case SDL_SCANCODE_CAPSLOCK: return 20;
        case SDL_SCANCODE_PRINTSCREEN: return 44;
        case SDL_SCANCODE_SCROLLLOCK: return 145;
        case SDL_SCANCODE_PAUSE: return 19;
        case SDL_SCANCODE_INSERT: return 45;
        case SDL_SCANCODE_HOME: return 36;
        case SDL_SCANCODE_PAGEUP: return 33;
        case SDL_SCANCODE_DELETE: return 46;
        case SDL_SCANCODE_END: return 35;
        case SDL_SCANCODE_PAGEDOWN: return 34;
        case SDL_SCANCODE_RIGHT: return 39;
        case SDL_SCANCODE_LEFT: return 37;
        case SDL_SCANCODE_DOWN: return 40;
        case SDL_SCANCODE_UP: return 38;
        case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
        case SDL_SCANCODE_KP_DIVIDE: return 111;
        case SDL_SCANCODE_KP_MULTIPLY: return 106;
        case SDL_SCANCODE_KP_MINUS: return 109;
        case SDL_SCANCODE_KP_PLUS: return 107;
        case SDL_SCANCODE_KP_ENTER: return 13;
        case SDL_SCANCODE_KP_0: return numLock ? 96 : 45;
        case SDL_SCANCODE_KP_PERIOD: return numLock ? 110 : 46;
        case SDL_SCANCODE_APPLICATION: return 93;
        // Left and right Ctrl share one code, as do the Shift keys, so callers cannot tell the
        // sides apart.
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return 17;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return 16;
        case SDL_SCANCODE_LGUI: return 91;
        case SDL_SCANCODE_RGUI: return 92;
        // Alt reaches a Windows program as a system key, which the engine never sees.
        default: return 0;
    }
}

// What a number-pad key types; 0 for none.
char32_t PadCharacter(int32_t code) {
    // Codes 96 to 105 become '0' to '9'. With Num Lock off the pad yields navigation codes, which
    // match nothing here and so type nothing.
    if (code >= 96 && code <= 105) return U'0' + static_cast<char32_t>(code - 96);
    switch (code) {
        case 106: return U'*';
        case 107: return U'+';
        case 109: return U'-';
        case 110: return U'.';
        case 111: return U'/';
        default: return 0;
    }
}

// Relies on SDL numbering the pad without gaps from divide through the operators, Enter and digits
// to the period.
bool IsPadKey(int32_t scancode) { return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD; }

char32_t UpperCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1 small letters from U+00E0 to U+00FE, except the division sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // U+00FF is outside the range above because its capital is U+0178, not 32 lower.
    return c;
}
}  // namespace

QS_MAPPED_KEY MapSdlKey(int32_t keycode, int32_t scancode, uint16_t modifiers) {
    QS_MAPPED_KEY key;
    // On a French layout the key in the US Q position has the key code SDLK_a, so it gives code
    // 'A' and character 'a'.
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        // Letters follow the layout, as Windows names a letter key after the letter it types.
        key.code = 'A' + (keycode - SDLK_a);
        // The character stays lower case whatever the modifiers; TypeCharacter capitalizes it on
        // request.
        key.character = static_cast<char32_t>(keycode);
        return key;
    }
    key.code = CodeForScancode(scancode, (modifiers & KMOD_NUM) != 0);
    // The pad is tested first because its SDL key codes carry SDLK_SCANCODE_MASK and would fail
    // the general test below. That test also keeps out Enter, Backspace, Escape and Delete, which
    // have key codes but type no text.
    if (IsPadKey(scancode)) {
        key.character = PadCharacter(key.code);
    } else if ((keycode & SDLK_SCANCODE_MASK) == 0 && (keycode == SDLK_TAB || (keycode >= 32 && keycode != SDLK_DELETE))) {
        // SDL's key code of a character key is the character it types unshifted in the layout.
        key.character = static_cast<char32_t>(keycode);
    }
    return key;
}

int32_t MouseButtonCode(uint8_t sdlButton) {
    // SDL numbers the buttons left 1, middle 2, right 3, so the value cannot be passed through:
    // right becomes 2 and middle 4.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

bool IsControlKey(int32_t code) {
    switch (code) {
        // Backspace, Enter, Shift, Ctrl, Caps Lock and Escape, then End, Home, the arrows, Insert
        // and Delete. Tab (9) and Page Up and Page Down (33, 34) give false.
        case 8: case 13: case 16: case 17: case 20: case 27:
        case 35: case 36: case 37: case 38: case 39: case 40:
        case 45: case 46: return true;
        default: return false;
    }
}

void TypeCharacter(char32_t character, bool upperCase, char16_t (&text)[6]) {
    const char32_t c = upperCase ? UpperCase(character) : character;
    // Zero, values beyond Unicode and lone surrogates have no valid UTF-16 form and produce an
    // empty string.
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        text[0] = 0;
    } else if (c < 0x10000) {
        text[0] = static_cast<char16_t>(c);
        text[1] = 0;
    } else {
        // Splits the character into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
        // bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00. With the terminator this is
        // the longest result, three of the six units.
        text[0] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        text[1] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        text[2] = 0;
    }
}
}  // namespace QOR
