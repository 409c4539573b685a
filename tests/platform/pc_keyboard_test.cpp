/*
 * Checks how a key's place name and the modifiers held with it become the bytes a program reads:
 * usually one byte for a character, 27 and a second byte for many other presses, or nothing at
 * all. A table of presses drives one parameterised test, which turns the name into a key with
 * pcKeyFromCode and passes that key and its modifiers to pcKeyBytes. The remaining tests walk the
 * keys by number to check that names lead back to their keys, that plain presses can be told
 * apart, and that letters can be picked by index.
 */
#include "platform/pc_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvak {
namespace {

// Usable where a constant is needed, as a browser back end's own table may want it.
static_assert(pcKeyBytes(PcKey::F1, {}) == PcKeyBytes{2, {27, 0x3B}});

// Modifiers left unnamed in these sets are off, so each row of the table shows just the keys and
// locks that matter to it.
constexpr PcModifiers Plain{};
constexpr PcModifiers Shift{.shift = true};
constexpr PcModifiers Ctrl{.ctrl = true};
constexpr PcModifiers Alt{.alt = true};
constexpr PcModifiers CtrlAlt{.ctrl = true, .alt = true};
// Designated initialisers must follow the order in which the fields are declared, so shift is
// named before ctrl here although the constant's name has them the other way round.
constexpr PcModifiers CtrlShift{.shift = true, .ctrl = true};
constexpr PcModifiers NumLock{.numLock = true};
constexpr PcModifiers ShiftNumLock{.shift = true, .numLock = true};
constexpr PcModifiers CapsLock{.capsLock = true};
constexpr PcModifiers ShiftCapsLock{.shift = true, .capsLock = true};

// A key press by the key's place name, and the bytes the program reads for it.
struct PressCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Names the key's place and not its character: "Digit2" with Shift expects '@'.
    const char* code;
    PcModifiers mods;
    // Empty when the key is known but the press gives the program nothing.
    std::vector<std::uint8_t> bytes;
};

// Rows are chosen where the rules change. Shift and Caps Lock cancel out on a letter: KeyQ with
// both gives 'q'. Shift and Num Lock do the same on the keypad: Numpad7 gives 27, 71 with neither
// or both, and '7' with just one. Ctrl turns a letter into its place in the alphabet, so A gives 1
// and Z gives 26, but with Alt held as well KeyQ gives 27, 0x10 and not 17. A lone 27 is a whole
// result too, from Escape or Ctrl with BracketLeft.
const PressCase PressCases[] = {
    {"Letter", "KeyA", Plain, {'a'}},
    {"ShiftLetter", "KeyA", Shift, {'A'}},
    {"CapsLockLetter", "KeyQ", CapsLock, {'Q'}},
    {"ShiftCapsLockLetter", "KeyQ", ShiftCapsLock, {'q'}},
    {"CtrlLetter", "KeyA", Ctrl, {1}},
    {"CtrlShiftLetter", "KeyZ", CtrlShift, {26}},
    {"CtrlQ", "KeyQ", Ctrl, {17}},
    {"AltA", "KeyA", Alt, {27, 0x1E}},
    {"AltM", "KeyM", Alt, {27, 0x32}},
    {"CtrlAltLetter", "KeyQ", CtrlAlt, {27, 0x10}},
    {"Digit", "Digit1", Plain, {'1'}},
    {"ShiftDigit", "Digit2", Shift, {'@'}},
    {"CtrlDigit1", "Digit1", Ctrl, {}},
    {"CtrlDigit2", "Digit2", Ctrl, {27, 0x03}},
    {"CtrlDigit6", "Digit6", Ctrl, {0x1E}},
    {"AltDigit1", "Digit1", Alt, {27, 0x78}},
    {"AltDigit0", "Digit0", Alt, {27, 0x81}},
    {"AltEqual", "Equal", Alt, {27, 0x83}},
    {"CtrlMinus", "Minus", Ctrl, {0x1F}},
    {"CtrlSemicolon", "Semicolon", Ctrl, {}},
    {"CtrlBracketLeft", "BracketLeft", Ctrl, {27}},
    {"CtrlBackslash", "Backslash", Ctrl, {0x1C}},
    {"ShiftBackquote", "Backquote", Shift, {'~'}},
    {"AltSlash", "Slash", Alt, {27, 0x35}},
    {"Escape", "Escape", Plain, {27}},
    {"AltEscape", "Escape", Alt, {27, 0x01}},
    {"Backspace", "Backspace", Plain, {8}},
    {"CtrlBackspace", "Backspace", Ctrl, {127}},
    {"AltBackspace", "Backspace", Alt, {27, 0x0E}},
    {"Tab", "Tab", Plain, {9}},
    {"ShiftTab", "Tab", Shift, {27, 0x0F}},
    {"CtrlTab", "Tab", Ctrl, {27, 0x94}},
    {"Enter", "Enter", Plain, {13}},
    {"CtrlEnter", "Enter", Ctrl, {10}},
    {"AltEnter", "Enter", Alt, {27, 0x1C}},
    {"Space", "Space", Plain, {' '}},
    {"CtrlSpace", "Space", Ctrl, {' '}},
    {"F1", "F1", Plain, {27, 0x3B}},
    {"F10", "F10", Plain, {27, 0x44}},
    {"ShiftF1", "F1", Shift, {27, 0x54}},
    {"CtrlF1", "F1", Ctrl, {27, 0x5E}},
    {"AltF1", "F1", Alt, {27, 0x68}},
    {"AltF10", "F10", Alt, {27, 0x71}},
    {"F11", "F11", Plain, {27, 0x85}},
    {"ShiftF11", "F11", Shift, {27, 0x87}},
    {"CtrlF12", "F12", Ctrl, {27, 0x8A}},
    {"AltF12", "F12", Alt, {27, 0x8C}},
    {"Home", "Home", Plain, {27, 71}},
    {"ArrowUp", "ArrowUp", Plain, {27, 72}},
    {"PageUp", "PageUp", Plain, {27, 73}},
    {"ArrowLeft", "ArrowLeft", Plain, {27, 75}},
    {"ArrowRight", "ArrowRight", Plain, {27, 77}},
    {"End", "End", Plain, {27, 79}},
    {"ArrowDown", "ArrowDown", Plain, {27, 80}},
    {"PageDown", "PageDown", Plain, {27, 81}},
    {"ShiftArrowUp", "ArrowUp", Shift, {27, 72}},
    {"ArrowUpNumLock", "ArrowUp", NumLock, {27, 72}},
    {"Insert", "Insert", Plain, {27, 0x52}},
    {"Delete", "Delete", Plain, {27, 0x53}},
    {"CtrlHome", "Home", Ctrl, {27, 0x77}},
    {"CtrlArrowUp", "ArrowUp", Ctrl, {27, 0x8D}},
    {"CtrlPageUp", "PageUp", Ctrl, {27, 0x84}},
    {"CtrlArrowLeft", "ArrowLeft", Ctrl, {27, 0x73}},
    {"CtrlArrowRight", "ArrowRight", Ctrl, {27, 0x74}},
    {"CtrlEnd", "End", Ctrl, {27, 0x75}},
    {"CtrlArrowDown", "ArrowDown", Ctrl, {27, 0x91}},
    {"CtrlPageDown", "PageDown", Ctrl, {27, 0x76}},
    {"CtrlInsert", "Insert", Ctrl, {27, 0x92}},
    {"CtrlDelete", "Delete", Ctrl, {27, 0x93}},
    {"AltHome", "Home", Alt, {27, 0x97}},
    {"AltArrowDown", "ArrowDown", Alt, {27, 0xA0}},
    {"AltDelete", "Delete", Alt, {27, 0xA3}},
    {"Numpad7", "Numpad7", Plain, {27, 71}},
    {"Numpad3", "Numpad3", Plain, {27, 81}},
    {"Numpad7NumLock", "Numpad7", NumLock, {'7'}},
    {"ShiftNumpad7", "Numpad7", Shift, {'7'}},
    {"ShiftNumpad7NumLock", "Numpad7", ShiftNumLock, {27, 71}},
    {"CtrlNumpad7", "Numpad7", Ctrl, {27, 0x77}},
    {"CtrlNumpad8", "Numpad8", Ctrl, {27, 0x8D}},
    {"AltNumpad7", "Numpad7", Alt, {}},
    {"Numpad5", "Numpad5", Plain, {27, 0x4C}},
    {"Numpad5NumLock", "Numpad5", NumLock, {'5'}},
    {"Numpad0", "Numpad0", Plain, {27, 0x52}},
    {"NumpadDecimal", "NumpadDecimal", Plain, {27, 0x53}},
    {"NumpadDecimalNumLock", "NumpadDecimal", NumLock, {'.'}},
    {"NumpadAdd", "NumpadAdd", Plain, {'+'}},
    {"NumpadAddNumLock", "NumpadAdd", NumLock, {'+'}},
    {"AltNumpadAdd", "NumpadAdd", Alt, {27, 0x4E}},
    {"NumpadSubtract", "NumpadSubtract", Shift, {'-'}},
    {"CtrlNumpadSubtract", "NumpadSubtract", Ctrl, {27, 0x8E}},
    {"NumpadMultiply", "NumpadMultiply", Plain, {'*'}},
    {"CtrlNumpadMultiply", "NumpadMultiply", Ctrl, {27, 0x96}},
    {"NumpadDivide", "NumpadDivide", Plain, {'/'}},
    {"AltNumpadDivide", "NumpadDivide", Alt, {27, 0xA4}},
    {"NumpadEnter", "NumpadEnter", Plain, {13}},
    {"CtrlNumpadEnter", "NumpadEnter", Ctrl, {10}},
    {"AltNumpadEnter", "NumpadEnter", Alt, {27, 0xA6}},
    {"IntlBackslash", "IntlBackslash", Plain, {'\\'}},
    {"PrintScreen", "PrintScreen", Plain, {}},
    {"CtrlPrintScreen", "PrintScreen", Ctrl, {27, 0x72}},
};

class PcKeyboardTest : public ::testing::TestWithParam<PressCase> {};

// Takes each row through both steps, name to key and key to bytes, so a failure in either shows
// under that row's name.
TEST_P(PcKeyboardTest, GivesTheBiosCode) {
    const PressCase& c = GetParam();
    const std::optional<PcKey> key = pcKeyFromCode(c.code);
    // Has to stop the test, since the next line reads the optional, which must not be done when it
    // is empty. A misspelt name in the table ends here.
    ASSERT_TRUE(key.has_value()) << c.code;
    const PcKeyBytes pc = pcKeyBytes(*key, c.mods);
    // Compares just the first `count` entries, so what the array holds after them does not matter.
    // A count of 0 makes an empty vector, which matches the rows with no bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(pc.bytes.begin(), pc.bytes.begin() + pc.count), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(AllPresses, PcKeyboardTest, ::testing::ValuesIn(PressCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Casting 0 to PcKeyCount - 1 reaches the keys only while their values run from 0 without gaps.
TEST(PcKeyboardCodesTest, EveryKeyHasItsOwnName) {
    for (int i = 0; i < PcKeyCount; ++i) {
        const auto key = static_cast<PcKey>(i);
        const std::string_view code = pcKeyCode(key);
        EXPECT_FALSE(code.empty()) << i;
        // The way back also catches two keys sharing a name, as the lookup can return just one of
        // them.
        EXPECT_EQ(pcKeyFromCode(code), key) << code;
    }
    // A name outside the set, a name in the wrong case and an empty name all give no key: matching
    // is exact.
    EXPECT_EQ(pcKeyFromCode("ShiftLeft"), std::nullopt);
    EXPECT_EQ(pcKeyFromCode("keya"), std::nullopt);
    EXPECT_EQ(pcKeyFromCode(""), std::nullopt);
}

// No two keys give the same code unshifted.
TEST(PcKeyboardCodesTest, PlainPressesOfDifferentKeysDiffer) {
    for (int i = 0; i < PcKeyCount; ++i) {
        // Starting at i + 1 compares each pair once and never a key with itself.
        for (int j = i + 1; j < PcKeyCount; ++j) {
            // Words are compared because bytes would not do: Home and Numpad7 both read as 27, 71
            // in the table above, yet their words must differ.
            const std::uint16_t a = pcKeyWord(static_cast<PcKey>(i), Plain);
            const std::uint16_t b = pcKeyWord(static_cast<PcKey>(j), Plain);
            // A word of 0 is left out, so several keys may share it.
            if (a != 0 && b != 0) {
                EXPECT_NE(a, b) << pcKeyCode(static_cast<PcKey>(i)) << " "
                                << pcKeyCode(static_cast<PcKey>(j));
            }
        }
    }
}

TEST(PcKeyboardCodesTest, LettersByIndex) {
    EXPECT_EQ(pcLetterKey(0), PcKey::KeyA);
    EXPECT_EQ(pcLetterKey(16), PcKey::KeyQ);
    EXPECT_EQ(pcLetterKey(25), PcKey::KeyZ);
    for (int i = 0; i < 26; ++i) {
        // Counts on the letters having consecutive codes: index 16 must give 'a' + 16, which is
        // 'q'.
        EXPECT_EQ(pcKeyBytes(pcLetterKey(i), Plain).bytes[0], 'a' + i);
    }
}

}  // namespace
}  // namespace orvak
