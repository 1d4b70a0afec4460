/*
 * Checks how SDL keys and mouse buttons become engine key codes and typed text. A table of key
 * cases drives one parameterised test, which injects a press and then a release, steps the pump
 * after each, and compares the input state and the recorded hook calls. The remaining tests call
 * the mapping functions directly, without the fixture.
 */
#include "engine/platform/QORKeyMap.h"

#include <gtest/gtest.h>

#include "tests/support/QORInputTestFixture.h"

namespace {
struct KeyCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores, or GoogleTest rejects the suite.
    const char* name;
    SDL_Keycode keycode;  // SDLK_UNKNOWN: the key's US-layout code
    SDL_Scancode scancode;
    // The whole modifier state, sent with both press and release. A modifier key's own bit is
    // included, as in the left_shift row.
    Uint16 modifiers;
    // Index into input.keys and argument of both hooks. Different keys can share one: Return and
    // the number pad's Enter are both 13.
    int32_t code;
    std::u16string text;
};

// GoogleTest prints a failing parameter with this. It must stay in KeyCase's namespace to be found
// by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

// Keycode and scancode are separate so that a row can put a letter in another position. With
// SDLK_m on the semicolon scancode and caps lock, the letter decides the code, 77, and the text is
// "M". With SDLK_AMPERSAND on the scancode of 1, the position decides, 49, and the text stays "&"
// although shift is held.
const KeyCase kKeyCases[] = {
    // Letters: caps lock XOR shift decides the case.
    {"a", SDLK_UNKNOWN, SDL_SCANCODE_A, KMOD_NONE, 65, u"a"},
    {"shift_a", SDLK_UNKNOWN, SDL_SCANCODE_A, KMOD_LSHIFT, 65, u"A"},
    {"caps_a", SDLK_UNKNOWN, SDL_SCANCODE_A, KMOD_CAPS, 65, u"A"},
    {"caps_shift_a", SDLK_UNKNOWN, SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 65, u"a"},
    {"z", SDLK_UNKNOWN, SDL_SCANCODE_Z, KMOD_NONE, 90, u"z"},
    // Digits and punctuation are never shifted.
    {"1", SDLK_UNKNOWN, SDL_SCANCODE_1, KMOD_NONE, 49, u"1"},
    {"shift_1", SDLK_UNKNOWN, SDL_SCANCODE_1, KMOD_LSHIFT, 49, u"1"},
    {"caps_9", SDLK_UNKNOWN, SDL_SCANCODE_9, KMOD_CAPS, 57, u"9"},
    {"0", SDLK_UNKNOWN, SDL_SCANCODE_0, KMOD_NONE, 48, u"0"},
    {"space", SDLK_UNKNOWN, SDL_SCANCODE_SPACE, KMOD_NONE, 32, u" "},
    {"tab", SDLK_UNKNOWN, SDL_SCANCODE_TAB, KMOD_NONE, 9, u"\t"},
    {"semicolon", SDLK_UNKNOWN, SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT, 186, u";"},
    {"equals", SDLK_UNKNOWN, SDL_SCANCODE_EQUALS, KMOD_NONE, 187, u"="},
    {"comma", SDLK_UNKNOWN, SDL_SCANCODE_COMMA, KMOD_NONE, 188, u","},
    {"minus", SDLK_UNKNOWN, SDL_SCANCODE_MINUS, KMOD_LSHIFT, 189, u"-"},
    {"period", SDLK_UNKNOWN, SDL_SCANCODE_PERIOD, KMOD_NONE, 190, u"."},
    {"slash", SDLK_UNKNOWN, SDL_SCANCODE_SLASH, KMOD_RSHIFT, 191, u"/"},
    {"grave", SDLK_UNKNOWN, SDL_SCANCODE_GRAVE, KMOD_NONE, 192, u"`"},
    {"left_bracket", SDLK_UNKNOWN, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, 219, u"["},
    {"backslash", SDLK_UNKNOWN, SDL_SCANCODE_BACKSLASH, KMOD_NONE, 220, u"\\"},
    {"right_bracket", SDLK_UNKNOWN, SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, 221, u"]"},
    {"quote", SDLK_UNKNOWN, SDL_SCANCODE_APOSTROPHE, KMOD_LSHIFT, 222, u"'"},
    // The number pad with Num Lock types digits and operators...
    {"pad_0", SDLK_UNKNOWN, SDL_SCANCODE_KP_0, KMOD_NUM, 96, u"0"},
    {"pad_7", SDLK_UNKNOWN, SDL_SCANCODE_KP_7, KMOD_NUM, 103, u"7"},
    {"pad_9", SDLK_UNKNOWN, SDL_SCANCODE_KP_9, KMOD_NUM | KMOD_LSHIFT, 105, u"9"},
    {"pad_multiply", SDLK_UNKNOWN, SDL_SCANCODE_KP_MULTIPLY, KMOD_NUM, 106, u"*"},
    {"pad_plus", SDLK_UNKNOWN, SDL_SCANCODE_KP_PLUS, KMOD_NUM, 107, u"+"},
    {"pad_minus", SDLK_UNKNOWN, SDL_SCANCODE_KP_MINUS, KMOD_NONE, 109, u"-"},
    {"pad_decimal", SDLK_UNKNOWN, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 110, u"."},
    {"pad_divide", SDLK_UNKNOWN, SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, 111, u"/"},
    {"pad_enter", SDLK_UNKNOWN, SDL_SCANCODE_KP_ENTER, KMOD_NUM, 13, u""},
    // ...and without it moves like the arrow block.
    {"pad_8_navigates", SDLK_UNKNOWN, SDL_SCANCODE_KP_8, KMOD_NONE, 38, u""},
    {"pad_5_clears", SDLK_UNKNOWN, SDL_SCANCODE_KP_5, KMOD_NONE, 12, u""},
    {"pad_decimal_deletes", SDLK_UNKNOWN, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, 46, u""},
    // Keys that type nothing.
    {"backspace", SDLK_UNKNOWN, SDL_SCANCODE_BACKSPACE, KMOD_NONE, 8, u""},
    {"enter", SDLK_UNKNOWN, SDL_SCANCODE_RETURN, KMOD_NONE, 13, u""},
    {"left_shift", SDLK_UNKNOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 16, u""},
    {"right_ctrl", SDLK_UNKNOWN, SDL_SCANCODE_RCTRL, KMOD_RCTRL, 17, u""},
    {"pause", SDLK_UNKNOWN, SDL_SCANCODE_PAUSE, KMOD_NONE, 19, u""},
    {"escape", SDLK_UNKNOWN, SDL_SCANCODE_ESCAPE, KMOD_NONE, 27, u""},
    {"page_up", SDLK_UNKNOWN, SDL_SCANCODE_PAGEUP, KMOD_NONE, 33, u""},
    {"page_down", SDLK_UNKNOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 34, u""},
    {"end", SDLK_UNKNOWN, SDL_SCANCODE_END, KMOD_NONE, 35, u""},
    {"home", SDLK_UNKNOWN, SDL_SCANCODE_HOME, KMOD_NONE, 36, u""},
    {"left", SDLK_UNKNOWN, SDL_SCANCODE_LEFT, KMOD_NONE, 37, u""},
    {"up", SDLK_UNKNOWN, SDL_SCANCODE_UP, KMOD_NONE, 38, u""},
    {"right", SDLK_UNKNOWN, SDL_SCANCODE_RIGHT, KMOD_NONE, 39, u""},
    {"down", SDLK_UNKNOWN, SDL_SCANCODE_DOWN, KMOD_NONE, 40, u""},
    {"insert", SDLK_UNKNOWN, SDL_SCANCODE_INSERT, KMOD_NONE, 45, u""},
    {"delete", SDLK_UNKNOWN, SDL_SCANCODE_DELETE, KMOD_NONE, 46, u""},
    {"f1", SDLK_UNKNOWN, SDL_SCANCODE_F1, KMOD_NONE, 112, u""},
    {"f12", SDLK_UNKNOWN, SDL_SCANCODE_F12, KMOD_NONE, 123, u""},
    {"num_lock", SDLK_UNKNOWN, SDL_SCANCODE_NUMLOCKCLEAR, KMOD_NUM, 144, u""},
    {"scroll_lock", SDLK_UNKNOWN, SDL_SCANCODE_SCROLLLOCK, KMOD_NONE, 145, u""},
    // Other layouts: letters by the letter the key types, other keys by position, text unshifted.
    {"azerty_a_on_q", SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 65, u"a"},
    {"azerty_m_on_semicolon", SDLK_m, SDL_SCANCODE_SEMICOLON, KMOD_CAPS, 77, u"M"},
    {"azerty_ampersand_on_1", SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_LSHIFT, 49, u"&"},
    {"german_umlaut", 0xE4, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 222, u"\u00E4"},
    {"german_caps_umlaut", 0xE4, SDL_SCANCODE_APOSTROPHE, KMOD_CAPS, 222, u"\u00C4"},
    {"german_sharp_s_has_no_capital", 0xDF, SDL_SCANCODE_MINUS, KMOD_CAPS, 189, u"\u00DF"},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one InputTest already has.
class KeyMapTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

// A press and its release travel the pump as a player's keyboard would send them.
TEST_P(KeyMapTest, PressGivesCodeAndTextReleaseCounts) {
    const KeyCase& c = GetParam();
    // SDLK_UNKNOWN serves as "not given" here, so a row cannot test that keycode itself.
    const SDL_Keycode keycode = c.keycode != SDLK_UNKNOWN ? c.keycode : SDL_GetKeyFromScancode(c.scancode);
    QOR::InjectKeyDown(keycode, c.scancode, c.modifiers);
    Step();
    EXPECT_EQ(input.lastKey, c.code);
    EXPECT_EQ(input.keys[c.code], QCInput::kPressed);
    EXPECT_EQ(Text(), c.text);
    // The caps lock slot holds the resulting letter case, not whether the key is down. Shift alone
    // gives 1, caps lock alone gives 1, and both together give 0, which matches the "a" of the
    // caps_shift_a row.
    const bool capsXorShift = ((c.modifiers & KMOD_CAPS) != 0) != ((c.modifiers & KMOD_SHIFT) != 0);
    EXPECT_EQ(input.keys[QCInput::kCapsLock], capsXorShift ? 1 : 0);

    QOR::InjectKeyUp(keycode, c.scancode, c.modifiers);
    Step();
    // The last key and the text belong to the step of the press, so a step with only a release
    // leaves both empty.
    EXPECT_EQ(input.lastKey, 0);
    EXPECT_EQ(Text(), u"");
    EXPECT_EQ(input.keys[c.code], QCInput::kReleased);
    // The calls of both steps are compared as one list, so a repeated or additional hook call
    // fails too.
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onKeyDown", c.code}, {"onKeyUp", c.code}}));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyMapTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The engine's codes differ from SDL's button numbers: SDL counts middle as 2 and right as 3, but
// the codes are 4 and 2. X1 is 4 in SDL, so passing the number through would turn it into the
// middle button. 0 means no code.
TEST(KeyMap, MouseButtonsGiveTheirCodes) {
    EXPECT_EQ(QOR::MouseButtonCode(SDL_BUTTON_LEFT), 1);
    EXPECT_EQ(QOR::MouseButtonCode(SDL_BUTTON_RIGHT), 2);
    EXPECT_EQ(QOR::MouseButtonCode(SDL_BUTTON_MIDDLE), 4);
    EXPECT_EQ(QOR::MouseButtonCode(SDL_BUTTON_X1), 0);
    EXPECT_EQ(QOR::MouseButtonCode(SDL_BUTTON_X2), 0);
}

TEST(KeyMap, AltIsNotAKeyOfTheEngine) {
    EXPECT_EQ(QOR::MapSdlKey(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT).code, 0);
    EXPECT_EQ(QOR::MapSdlKey(SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT).code, 0);
}

TEST(KeyMap, ControlKeysAreExactlyThoseThatTypeNothing) {
    // Not every key without text is in this list: page up (33) and F1 (112) type nothing in the
    // table above, yet are expected to give false.
    const std::vector<int32_t> control = {8, 13, 16, 17, 20, 27, 35, 36, 37, 38, 39, 40, 45, 46};
    for (int32_t code = 0; code < 256; ++code) {
        const bool expected = std::find(control.begin(), control.end(), code) != control.end();
        EXPECT_EQ(QOR::IsControlKey(code), expected) << "code " << code;
    }
    EXPECT_FALSE(QOR::IsControlKey(-1));
    // A code cut down to one byte would turn 264 into 8, backspace, and wrongly give true.
    EXPECT_FALSE(QOR::IsControlKey(256 + 8));
}

TEST(KeyMap, CharactersBeyondTheBasicPlaneBecomeSurrogatePairs) {
    // The x at index 2 lies right behind the two surrogates. If the terminating 0 were not written
    // there, the string read back would end in an x and the comparison would fail.
    char16_t text[6] = {u'x', u'x', u'x'};
    QOR::TypeCharacter(U'\U0001F600', false, text);
    EXPECT_EQ(std::u16string(text), u"\U0001F600");
    // A lone surrogate is no character, so the text becomes empty instead of keeping the previous
    // one. Character 0 does the same.
    QOR::TypeCharacter(0xD800, false, text);
    EXPECT_EQ(text[0], 0);
    QOR::TypeCharacter(0, true, text);
    EXPECT_EQ(text[0], 0);
}
}  // namespace
