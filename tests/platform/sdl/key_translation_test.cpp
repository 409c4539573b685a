/*
 * Checks, from tables of presses and texts, how SDL key events and text input become bytes for the
 * program or actions for the window. A key press goes through translateKeyDown, whose result
 * carries an action, up to count bytes, a request and a flag for presses that also type a
 * character. Typed text goes through translateText instead, so a plain letter expects nothing in
 * the key table and its character in the text table. Each table feeds a parameterised suite, one
 * test per row, and the cases share no state. A few plain tests cover what the tables leave out:
 * the text flag and a full output buffer.
 */
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvak {
namespace {

// One key press and the bytes (or window action) it must give.
struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters and digits, as GoogleTest requires.
    const char* name;
    SDL_Keycode key;
    // The key's place on the keyboard, given apart from key so that a row can make the two
    // disagree: CtrlQOnAzerty has key q at the place of A and still expects 17, the code for Q.
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    KeyAction action;
    // Empty when the press must deliver nothing, be it dropped or taken as a window action.
    std::vector<std::uint8_t> bytes;
};

// The modifier mask, not KeyAction::None, which goes by Drop below. These masks need to be
// constexpr: Num | Shift has type int, and braces accept it for a 16-bit field only because it is
// a constant that fits.
constexpr std::uint16_t None = KMOD_NONE;
constexpr std::uint16_t Num = KMOD_NUM;
constexpr std::uint16_t Ctrl = KMOD_LCTRL;
// Used by CtrlQ, so that the right-hand Ctrl is covered as well as the left.
constexpr std::uint16_t RightCtrl = KMOD_RCTRL;
constexpr std::uint16_t Alt = KMOD_LALT;
constexpr std::uint16_t Shift = KMOD_LSHIFT;
constexpr KeyAction Deliver = KeyAction::Deliver;
constexpr KeyAction Drop = KeyAction::None;
constexpr KeyAction FullScreen = KeyAction::ToggleFullScreen;

// Most two-byte results are 27 and then a code for the key, and a modifier can change that code:
// Up gives 72, with Ctrl 0x8D. Ctrl with a letter gives one byte, the letter's position in the
// alphabet, so Z gives 26 even with Shift. On keypad 7, Num Lock and Shift cancel out: neither or
// both give {27, 71}, either one alone gives nothing. Ctrl overrides Num Lock there and gives
// 0x77. F10, F11 and F12 act on the window when pressed plain, yet deliver bytes with some
// modifiers, so a change to one of them needs its neighbouring rows checked too.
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
    {"UpWithShift", SDLK_UP, SDL_SCANCODE_UP, Shift, Deliver, {27, 72}},
    {"UpWithCtrl", SDLK_UP, SDL_SCANCODE_UP, Ctrl, Deliver, {27, 0x8D}},
    {"LeftWithCtrl", SDLK_LEFT, SDL_SCANCODE_LEFT, Ctrl, Deliver, {27, 0x73}},
    {"RightWithAlt", SDLK_RIGHT, SDL_SCANCODE_RIGHT, Alt, Deliver, {27, 0x9D}},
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
    // Num Lock off and Shift type digits too.
    {"ShiftKeypad7", SDLK_KP_7, SDL_SCANCODE_KP_7, Shift, Drop, {}},
    {"ShiftKeypad7NumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, Num | Shift, Deliver, {27, 71}},
    {"CtrlKeypad7", SDLK_KP_7, SDL_SCANCODE_KP_7, Num | Ctrl, Deliver, {27, 0x77}},
    {"Keypad5", SDLK_KP_5, SDL_SCANCODE_KP_5, None, Deliver, {27, 0x4C}},
    {"Keypad0", SDLK_KP_0, SDL_SCANCODE_KP_0, None, Deliver, {27, 0x52}},
    {"KeypadPeriod", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, None, Deliver, {27, 0x53}},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, None, Deliver, {13}},
    {"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Num, Deliver, {13}},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, None, Deliver, {9}},
    {"ShiftTab", SDLK_TAB, SDL_SCANCODE_TAB, Shift, Deliver, {27, 0x0F}},
    {"CtrlEnter", SDLK_RETURN, SDL_SCANCODE_RETURN, Ctrl, Deliver, {10}},
    {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, None, Deliver, {27}},
    {"AltEscape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Alt, Deliver, {27, 0x01}},
    {"CtrlA", SDLK_a, SDL_SCANCODE_A, Ctrl, Deliver, {1}},
    {"CtrlC", SDLK_c, SDL_SCANCODE_C, Ctrl, Deliver, {3}},
    {"CtrlL", SDLK_l, SDL_SCANCODE_L, Ctrl, Deliver, {12}},
    {"CtrlQ", SDLK_q, SDL_SCANCODE_Q, RightCtrl, Deliver, {17}},
    {"CtrlShiftZ", SDLK_z, SDL_SCANCODE_Z, Ctrl | Shift, Deliver, {26}},
    // A layout that moves letters: the letter on the key counts, not its place.
    {"CtrlQOnAzerty", SDLK_q, SDL_SCANCODE_A, Ctrl, Deliver, {17}},
    // A layout without Latin letters: the key's place names the letter.
    {"CtrlNonLatin", 0x0439, SDL_SCANCODE_Q, Ctrl, Deliver, {17}},
    // Ctrl with a digit: only 2 and 6 give a code.
    {"CtrlDigit", SDLK_1, SDL_SCANCODE_1, Ctrl, Drop, {}},
    {"CtrlDigit2", SDLK_2, SDL_SCANCODE_2, Ctrl, Deliver, {27, 0x03}},
    {"CtrlDigit6", SDLK_6, SDL_SCANCODE_6, Ctrl, Deliver, {0x1E}},
    {"CtrlSpace", SDLK_SPACE, SDL_SCANCODE_SPACE, Ctrl, Deliver, {' '}},
    {"CtrlBackspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, Ctrl, Deliver, {127}},
    // Alt comes first, as in the BIOS.
    {"CtrlAltLetter", SDLK_q, SDL_SCANCODE_Q, Ctrl | Alt, Deliver, {27, 0x10}},
    // Printable characters come from text input only.
    {"PlainLetter", SDLK_y, SDL_SCANCODE_Y, None, Drop, {}},
    {"ShiftLetter", SDLK_y, SDL_SCANCODE_Y, Shift, Drop, {}},
    {"Plus", SDLK_PLUS, SDL_SCANCODE_EQUALS, Shift, Drop, {}},
    {"KeypadPlus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, None, Drop, {}},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, None, Drop, {}},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, None, Deliver, {8}},
    {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, None, Deliver, {27, 0x52}},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, None, Deliver, {27, 0x53}},
    {"F9", SDLK_F9, SDL_SCANCODE_F9, None, Deliver, {27, 0x43}},
    {"ShiftF5", SDLK_F5, SDL_SCANCODE_F5, Shift, Deliver, {27, 0x58}},
    {"CtrlF1", SDLK_F1, SDL_SCANCODE_F1, Ctrl, Deliver, {27, 0x5E}},
    {"CtrlF10", SDLK_F10, SDL_SCANCODE_F10, Ctrl, Deliver, {27, 0x67}},
    {"AltF2", SDLK_F2, SDL_SCANCODE_F2, Alt, Deliver, {27, 0x69}},
    {"CtrlF12", SDLK_F12, SDL_SCANCODE_F12, Ctrl, Deliver, {27, 0x8A}},
    {"ShiftF11", SDLK_F11, SDL_SCANCODE_F11, Shift, Deliver, {27, 0x87}},
    {"AltLetter", SDLK_x, SDL_SCANCODE_X, Alt, Deliver, {27, 0x2D}},
    {"AltLetterOnAzerty", SDLK_q, SDL_SCANCODE_A, Alt, Deliver, {27, 0x10}},
    {"AltDigit", SDLK_1, SDL_SCANCODE_1, Alt, Deliver, {27, 0x78}},
    {"AltKeypad7", SDLK_KP_7, SDL_SCANCODE_KP_7, Alt, Drop, {}},
    {"KeypadDivide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, None, Drop, {}},
    {"CtrlKeypadDivide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, Ctrl, Deliver, {27, 0x95}},
    {"CtrlPrintScreen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, Ctrl, Deliver, {27, 0x72}},
    {"PrintScreen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, None, Drop, {}},
    {"CapsLockAlone", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS, Drop, {}},
    // A synthetic press without a place: the key code names the key.
    {"F9WithoutPlace", SDLK_F9, SDL_SCANCODE_UNKNOWN, None, Deliver, {27, 0x43}},
    {"BackspaceWithoutPlace", SDLK_BACKSPACE, SDL_SCANCODE_UNKNOWN, None, Deliver, {8}},
    {"ShiftAlone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, Shift, Drop, {}},
    {"CtrlAlone", SDLK_LCTRL, SDL_SCANCODE_LCTRL, Ctrl, Drop, {}},
    {"F11", SDLK_F11, SDL_SCANCODE_F11, None, FullScreen, {}},
    {"AltEnter", SDLK_RETURN, SDL_SCANCODE_RETURN, Alt, FullScreen, {}},
    {"AltKeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, FullScreen, {}},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, None, KeyAction::ToggleAssist, {}},
    {"ShiftF12", SDLK_F12, SDL_SCANCODE_F12, Shift, KeyAction::AskHint, {}},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, None, KeyAction::Review, {}},
    {"ShiftF10", SDLK_F10, SDL_SCANCODE_F10, Shift, Deliver, {27, 0x5D}},
};

// Adds nothing to its base; it gives TEST_P a suite whose GetParam returns one KeyCase.
class KeyTableTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTableTest, GivesTheBytesOfTheKey) {
    const KeyCase& c = GetParam();
    const KeyTranslation t = translateKeyDown(c.key, c.scancode, c.modifiers);
    EXPECT_EQ(t.action, c.action);
    // Only the first count entries belong to the result, so anything after them is not compared. A
    // dropped key has count 0, which makes an empty vector to match the row's {}.
    const std::vector<std::uint8_t> bytes(t.bytes, t.bytes + t.count);
    EXPECT_EQ(bytes, c.bytes);
}

// The keys of the questions and the spoken words' switch, which the program's keyboard never
// sees: F1 to F8, some with Shift; with Ctrl or Alt they are the PC's keys (above).
struct SpokenKeyCase {
    const char* name;
    SDL_Keycode key;
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    KeyAction action;
    // None for Shift+F1, whose action is NameSquare; the other rows pair KeyAction::Request with
    // the request they expect.
    AssistRequest request;
};

// Shift picks a second meaning for F1 to F4 only. Shift+F5 has no row here because it delivers
// {27, 0x58}, as the first table expects. F7 is pressed with Num Lock on and Shift+F2 with the
// right Shift, to show that neither detail changes the outcome.
const SpokenKeyCase SpokenKeyCases[] = {
    {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, KeyAction::Request, AssistRequest::AskCursor},
    {"ShiftF1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, KeyAction::NameSquare, AssistRequest::None},
    {"F2", SDLK_F2, SDL_SCANCODE_F2, KMOD_NONE, KeyAction::Request, AssistRequest::AskLastMove},
    {"ShiftF2", SDLK_F2, SDL_SCANCODE_F2, KMOD_RSHIFT, KeyAction::Request,
     AssistRequest::AskPosition},
    {"F3", SDLK_F3, SDL_SCANCODE_F3, KMOD_NONE, KeyAction::Request, AssistRequest::AskOwnPieces},
    {"F3WithoutPlace", SDLK_F3, SDL_SCANCODE_UNKNOWN, KMOD_NONE, KeyAction::Request,
     AssistRequest::AskOwnPieces},
    {"ShiftF3", SDLK_F3, SDL_SCANCODE_F3, KMOD_LSHIFT, KeyAction::Request,
     AssistRequest::AskOtherPieces},
    {"F4", SDLK_F4, SDL_SCANCODE_F4, KMOD_NONE, KeyAction::Request, AssistRequest::AskKind},
    {"ShiftF4", SDLK_F4, SDL_SCANCODE_F4, KMOD_LSHIFT, KeyAction::Request,
     AssistRequest::AskNextKind},
    {"F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_NONE, KeyAction::Request, AssistRequest::AskTargets},
    {"F6", SDLK_F6, SDL_SCANCODE_F6, KMOD_NONE, KeyAction::Request, AssistRequest::AskClocks},
    {"F7", SDLK_F7, SDL_SCANCODE_F7, KMOD_NUM, KeyAction::Request, AssistRequest::AskEscapes},
    {"F8", SDLK_F8, SDL_SCANCODE_F8, KMOD_NONE, KeyAction::Request, AssistRequest::SpeechToggle},
};

class SpokenKeyTest : public ::testing::TestWithParam<SpokenKeyCase> {};

TEST_P(SpokenKeyTest, AsksTheProgramAndDeliversNothing) {
    const SpokenKeyCase& c = GetParam();
    const KeyTranslation t = translateKeyDown(c.key, c.scancode, c.modifiers);
    EXPECT_EQ(t.action, c.action);
    // Compared in every row, so Shift+F1 must also leave the request at None.
    EXPECT_EQ(t.request, c.request);
    // A count of zero keeps the press from the program: a byte here would reach it as a key
    // besides asking the question.
    EXPECT_EQ(t.count, 0);
}

// The lambda ends each test's name with the row's name instead of an index, as in
// SpokenKeys/SpokenKeyTest.AsksTheProgramAndDeliversNothing/F1, so a failure names its key.
INSTANTIATE_TEST_SUITE_P(SpokenKeys, SpokenKeyTest, ::testing::ValuesIn(SpokenKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Should a press also type a character, which counts: the character for a keypad key (the
// system's Num Lock disagreeing) and for Ctrl+Alt (AltGr on some systems); the key for Alt.
TEST(KeyTableTextTest, TheCharacterCountsExceptWithAltAlone) {
    // The same press delivers {27, 71} in the table above, so a keypad press can have bytes of its
    // own and still give way to a typed character.
    EXPECT_TRUE(translateKeyDown(SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE).textCounts);
    EXPECT_TRUE(translateKeyDown(SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE).textCounts);
    EXPECT_TRUE(translateKeyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT).textCounts);
    EXPECT_FALSE(translateKeyDown(SDLK_x, SDL_SCANCODE_X, KMOD_LALT).textCounts);
    // The right Alt by itself is treated like the left one; it is the Ctrl held with it, two lines
    // up, that lets the character win.
    EXPECT_FALSE(translateKeyDown(SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_RALT).textCounts);
}

INSTANTIATE_TEST_SUITE_P(AllKeys, KeyTableTest, ::testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text-input event and the characters that reach the program.
struct TextCase {
    const char* name;
    // Zero-terminated UTF-8, so one accented letter takes several bytes.
    const char* text;
    std::vector<std::uint8_t> bytes;
};

// Tilde (0x7E) is kept and Delete (0x7F) is not, which fixes the upper end of the range; Space is
// the lowest character kept here. In AccentedBetween the four bytes a, C3, A9, z come out as a and
// z: both bytes of the accented letter go, and the text after it still arrives.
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
    // Far larger than the longest row's four bytes, so the capacity plays no part here;
    // StopsAtCapacity tests it.
    std::uint8_t out[32];
    const int n = translateText(c.text, out, 32);
    // The array is not initialised, so only the n bytes reported as written may be read.
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + n), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(AllTexts, TextTableTest, ::testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST, so it runs once under TextTableTest and not under AllTexts/TextTableTest; a filter
// on AllTexts leaves it out.
TEST(TextTableTest, StopsAtCapacity) {
    std::uint8_t out[2];
    // The result is the number of bytes written, not the length of the text: "abc" has three
    // characters, two fit, and 2 comes back.
    EXPECT_EQ(translateText("abc", out, 2), 2);
    // The last place holds a character and not a terminator, so a caller must go by the returned
    // count to find the end.
    EXPECT_EQ(out[1], 'b');
}

}  // namespace
}  // namespace orvak
