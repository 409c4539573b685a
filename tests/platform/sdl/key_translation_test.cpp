#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvak {
namespace {

// One key press and the bytes (or window action) it must give.
struct KeyCase {
    const char* name;
    SDL_Keycode key;
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    KeyAction action;
    std::vector<std::uint8_t> bytes;
};

constexpr std::uint16_t None = KMOD_NONE;
constexpr std::uint16_t Num = KMOD_NUM;
constexpr std::uint16_t Ctrl = KMOD_LCTRL;
constexpr std::uint16_t RightCtrl = KMOD_RCTRL;
constexpr std::uint16_t Alt = KMOD_LALT;
constexpr std::uint16_t Shift = KMOD_LSHIFT;
constexpr KeyAction Deliver = KeyAction::Deliver;
constexpr KeyAction Drop = KeyAction::None;
constexpr KeyAction FullScreen = KeyAction::ToggleFullScreen;

const KeyCase KeyCases[] = {
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, None, Deliver, {27, 71}},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, None, Deliver, {27, 72}},
    {"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, None, Deliver, {27, 73}},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, None, Deliver, {27, 75}},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, None, Deliver, {27, 77}},
    {"End", SDLK_END, SDL_SCANCODE_END, None, Deliver, {27, 79}},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, None, Deliver, {27, 80}},
    {"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, None, Deliver, {27, 81}},
    {"UpWithNumLock", SDLK_UP, SDL_SCANCODE_UP, Num, Deliver, {27, 72}},
    {"UpWithCtrl", SDLK_UP, SDL_SCANCODE_UP, Ctrl, Deliver, {27, 72}},
    {"Keypad7", SDLK_KP_7, SDL_SCANCODE_KP_7, None, Deliver, {27, 71}},
    {"Keypad8", SDLK_KP_8, SDL_SCANCODE_KP_8, None, Deliver, {27, 72}},
    {"Keypad9", SDLK_KP_9, SDL_SCANCODE_KP_9, None, Deliver, {27, 73}},
    {"Keypad4", SDLK_KP_4, SDL_SCANCODE_KP_4, None, Deliver, {27, 75}},
    {"Keypad6", SDLK_KP_6, SDL_SCANCODE_KP_6, None, Deliver, {27, 77}},
    {"Keypad1", SDLK_KP_1, SDL_SCANCODE_KP_1, None, Deliver, {27, 79}},
    {"Keypad2", SDLK_KP_2, SDL_SCANCODE_KP_2, None, Deliver, {27, 80}},
    {"Keypad3", SDLK_KP_3, SDL_SCANCODE_KP_3, None, Deliver, {27, 81}},
    // With Num Lock on the keypad types digits, which come as text.
    {"Keypad7NumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, Num, Drop, {}},
    {"Keypad2NumLock", SDLK_KP_2, SDL_SCANCODE_KP_2, Num, Drop, {}},
    {"Keypad5", SDLK_KP_5, SDL_SCANCODE_KP_5, None, Drop, {}},
    {"Keypad0", SDLK_KP_0, SDL_SCANCODE_KP_0, None, Drop, {}},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, None, Deliver, {13}},
    {"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Num, Deliver, {13}},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, None, Deliver, {9}},
    {"ShiftTab", SDLK_TAB, SDL_SCANCODE_TAB, Shift, Deliver, {9}},
    {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, None, Deliver, {27}},
    {"CtrlA", SDLK_a, SDL_SCANCODE_A, Ctrl, Deliver, {1}},
    {"CtrlC", SDLK_c, SDL_SCANCODE_C, Ctrl, Deliver, {3}},
    {"CtrlL", SDLK_l, SDL_SCANCODE_L, Ctrl, Deliver, {12}},
    {"CtrlQ", SDLK_q, SDL_SCANCODE_Q, RightCtrl, Deliver, {17}},
    {"CtrlShiftZ", SDLK_z, SDL_SCANCODE_Z, Ctrl | Shift, Deliver, {26}},
    // A layout that moves letters: the letter on the key counts, not its place.
    {"CtrlQOnAzerty", SDLK_q, SDL_SCANCODE_A, Ctrl, Deliver, {17}},
    // A layout without Latin letters: the key's place names the letter.
    {"CtrlNonLatin", 0x0439, SDL_SCANCODE_Q, Ctrl, Deliver, {17}},
    {"CtrlDigit", SDLK_1, SDL_SCANCODE_1, Ctrl, Drop, {}},
    {"CtrlAltLetter", SDLK_q, SDL_SCANCODE_Q, Ctrl | Alt, Drop, {}},
    // Printable characters come from text input only.
    {"PlainLetter", SDLK_y, SDL_SCANCODE_Y, None, Drop, {}},
    {"ShiftLetter", SDLK_y, SDL_SCANCODE_Y, Shift, Drop, {}},
    {"Plus", SDLK_PLUS, SDL_SCANCODE_EQUALS, Shift, Drop, {}},
    {"KeypadPlus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, None, Drop, {}},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, None, Drop, {}},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, None, Drop, {}},
    {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, None, Drop, {}},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, None, Drop, {}},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, None, Drop, {}},
    {"AltLetter", SDLK_x, SDL_SCANCODE_X, Alt, Drop, {}},
    {"ShiftAlone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, Shift, Drop, {}},
    {"CtrlAlone", SDLK_LCTRL, SDL_SCANCODE_LCTRL, Ctrl, Drop, {}},
    {"F11", SDLK_F11, SDL_SCANCODE_F11, None, FullScreen, {}},
    {"AltEnter", SDLK_RETURN, SDL_SCANCODE_RETURN, Alt, FullScreen, {}},
    {"AltKeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, FullScreen, {}},
};

class KeyTableTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTableTest, GivesTheBytesOfTheKey) {
    const KeyCase& c = GetParam();
    const KeyTranslation t = translateKeyDown(c.key, c.scancode, c.modifiers);
    EXPECT_EQ(t.action, c.action);
    const std::vector<std::uint8_t> bytes(t.bytes, t.bytes + t.count);
    EXPECT_EQ(bytes, c.bytes);
}

TEST(KeyTableMarksTest, OnlyKeypadCursorKeysAreMarkedAsKeypad) {
    EXPECT_TRUE(translateKeyDown(SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE).keypad);
    EXPECT_TRUE(translateKeyDown(SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE).keypad);
    EXPECT_FALSE(translateKeyDown(SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE).keypad);
    EXPECT_FALSE(translateKeyDown(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE).keypad);
}

INSTANTIATE_TEST_SUITE_P(AllKeys, KeyTableTest, ::testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text-input event and the characters that reach the program.
struct TextCase {
    const char* name;
    const char* text;
    std::vector<std::uint8_t> bytes;
};

const TextCase TextCases[] = {
    {"Plus", "+", {'+'}},
    {"Minus", "-", {'-'}},
    {"LowerY", "y", {'y'}},
    {"UpperN", "N", {'N'}},
    {"Digit", "7", {'7'}},
    {"Space", " ", {' '}},
    {"Tilde", "~", {'~'}},
    {"Several", "ab", {'a', 'b'}},
    {"AccentedLetter", "\xC3\xA9", {}},
    {"AccentedBetween", "a\xC3\xA9z", {'a', 'z'}},
    {"Delete", "\x7F", {}},
    {"Empty", "", {}},
};

class TextTableTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTableTest, KeepsPrintableAscii) {
    const TextCase& c = GetParam();
    std::uint8_t out[32];
    const int n = translateText(c.text, out, 32);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + n), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(AllTexts, TextTableTest, ::testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextTableTest, StopsAtCapacity) {
    std::uint8_t out[2];
    EXPECT_EQ(translateText("abc", out, 2), 2);
    EXPECT_EQ(out[1], 'b');
}

}  // namespace
}  // namespace orvak
