#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvak {

// The keys of a PC keyboard that the BIOS keyboard service gives codes for, named by their
// place as browsers name it (KeyboardEvent.code), in the order of their scan codes. The two
// sets of cursor keys are told apart: ArrowUp, Home and the rest are the grey keys of the
// enhanced keyboard, Numpad8, Numpad7 and the rest the keypad.
enum class PcKey : std::uint8_t {
    // clang-format off
    Escape, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Minus, Equal, Backspace, Tab,
    KeyQ, KeyW, KeyE, KeyR, KeyT, KeyY, KeyU, KeyI, KeyO, KeyP, BracketLeft, BracketRight,
    Enter,
    KeyA, KeyS, KeyD, KeyF, KeyG, KeyH, KeyJ, KeyK, KeyL, Semicolon, Quote, Backquote,
    Backslash, KeyZ, KeyX, KeyC, KeyV, KeyB, KeyN, KeyM, Comma, Period, Slash,
    NumpadMultiply, Space,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    Numpad7, Numpad8, Numpad9, NumpadSubtract, Numpad4, Numpad5, Numpad6, NumpadAdd,
    Numpad1, Numpad2, Numpad3, Numpad0, NumpadDecimal,
    IntlBackslash, F11, F12, NumpadEnter, NumpadDivide, PrintScreen,
    Home, ArrowUp, PageUp, ArrowLeft, ArrowRight, End, ArrowDown, PageDown, Insert, Delete,
    // clang-format on
};

inline constexpr int PcKeyCount = static_cast<int>(PcKey::Delete) + 1;

// The shift keys held and the lock states at a key press.
struct PcModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool numLock = false;
    bool capsLock = false;
};

// What the program reads for a key press: nothing (count 0, a combination the BIOS ignores),
// one ordinary code, or 27 followed by the scan code of an extended key.
struct PcKeyBytes {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 2> bytes{};

    constexpr bool operator==(const PcKeyBytes&) const = default;
};

namespace pc_keyboard_detail {

// One key's BIOS words (scan code in the high byte, character in the low byte; 0 for none)
// without and with Shift, with Ctrl and with Alt. Caps Lock swaps the first two for letters,
// Num Lock for the keypad's digit keys.
struct KeyWords {
    std::uint16_t plain;
    std::uint16_t shift;
    std::uint16_t ctrl;
    std::uint16_t alt;
};

constexpr KeyWords letter(std::uint8_t scan, char lower) {
    const auto base = static_cast<std::uint16_t>(scan << 8);
    return {static_cast<std::uint16_t>(base | static_cast<std::uint8_t>(lower)),
            static_cast<std::uint16_t>(base | static_cast<std::uint8_t>(lower - 32)),
            static_cast<std::uint16_t>(base | static_cast<std::uint8_t>(lower - 96)), base};
}

constexpr KeyWords functionKey(std::uint8_t plain, std::uint8_t shift, std::uint8_t ctrl,
                               std::uint8_t alt) {
    return {static_cast<std::uint16_t>(plain << 8), static_cast<std::uint16_t>(shift << 8),
            static_cast<std::uint16_t>(ctrl << 8), static_cast<std::uint16_t>(alt << 8)};
}

// The enhanced keyboard's service (int 16h, function 10h). A character byte of 0 or E0h marks
// an extended key.
inline constexpr std::array<KeyWords, PcKeyCount> Words = {{
    {0x011B, 0x011B, 0x011B, 0x0100},  // Escape
    {0x0231, 0x0221, 0x0000, 0x7800},  // Digit1
    {0x0332, 0x0340, 0x0300, 0x7900},  // Digit2
    {0x0433, 0x0423, 0x0000, 0x7A00},  // Digit3
    {0x0534, 0x0524, 0x0000, 0x7B00},  // Digit4
    {0x0635, 0x0625, 0x0000, 0x7C00},  // Digit5
    {0x0736, 0x075E, 0x071E, 0x7D00},  // Digit6
    {0x0837, 0x0826, 0x0000, 0x7E00},  // Digit7
    {0x0938, 0x092A, 0x0000, 0x7F00},  // Digit8
    {0x0A39, 0x0A28, 0x0000, 0x8000},  // Digit9
    {0x0B30, 0x0B29, 0x0000, 0x8100},  // Digit0
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // Minus
    {0x0D3D, 0x0D2B, 0x0000, 0x8300},  // Equal
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    letter(0x10, 'q'),
    letter(0x11, 'w'),
    letter(0x12, 'e'),
    letter(0x13, 'r'),
    letter(0x14, 't'),
    letter(0x15, 'y'),
    letter(0x16, 'u'),
    letter(0x17, 'i'),
    letter(0x18, 'o'),
    letter(0x19, 'p'),
    {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},  // BracketLeft
    {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},  // BracketRight
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    letter(0x1E, 'a'),
    letter(0x1F, 's'),
    letter(0x20, 'd'),
    letter(0x21, 'f'),
    letter(0x22, 'g'),
    letter(0x23, 'h'),
    letter(0x24, 'j'),
    letter(0x25, 'k'),
    letter(0x26, 'l'),
    {0x273B, 0x273A, 0x0000, 0x2700},  // Semicolon
    {0x2827, 0x2822, 0x0000, 0x2800},  // Quote
    {0x2960, 0x297E, 0x0000, 0x2900},  // Backquote
    {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},  // Backslash
    letter(0x2C, 'z'),
    letter(0x2D, 'x'),
    letter(0x2E, 'c'),
    letter(0x2F, 'v'),
    letter(0x30, 'b'),
    letter(0x31, 'n'),
    letter(0x32, 'm'),
    {0x332C, 0x333C, 0x0000, 0x3300},  // Comma
    {0x342E, 0x343E, 0x0000, 0x3400},  // Period
    {0x352F, 0x353F, 0x0000, 0x3500},  // Slash
    {0x372A, 0x372A, 0x9600, 0x3700},  // NumpadMultiply
    {0x3920, 0x3920, 0x3920, 0x3920},  // Space
    functionKey(0x3B, 0x54, 0x5E, 0x68),
    functionKey(0x3C, 0x55, 0x5F, 0x69),
    functionKey(0x3D, 0x56, 0x60, 0x6A),
    functionKey(0x3E, 0x57, 0x61, 0x6B),
    functionKey(0x3F, 0x58, 0x62, 0x6C),
    functionKey(0x40, 0x59, 0x63, 0x6D),
    functionKey(0x41, 0x5A, 0x64, 0x6E),
    functionKey(0x42, 0x5B, 0x65, 0x6F),
    functionKey(0x43, 0x5C, 0x66, 0x70),
    functionKey(0x44, 0x5D, 0x67, 0x71),
    // The keypad: Alt with a digit key composes a character code instead, given only when Alt
    // is let go, so the press itself gives nothing.
    {0x4700, 0x4737, 0x7700, 0x0000},  // Numpad7
    {0x4800, 0x4838, 0x8D00, 0x0000},  // Numpad8
    {0x4900, 0x4939, 0x8400, 0x0000},  // Numpad9
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // NumpadSubtract
    {0x4B00, 0x4B34, 0x7300, 0x0000},  // Numpad4
    {0x4C00, 0x4C35, 0x8F00, 0x0000},  // Numpad5
    {0x4D00, 0x4D36, 0x7400, 0x0000},  // Numpad6
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // NumpadAdd
    {0x4F00, 0x4F31, 0x7500, 0x0000},  // Numpad1
    {0x5000, 0x5032, 0x9100, 0x0000},  // Numpad2
    {0x5100, 0x5133, 0x7600, 0x0000},  // Numpad3
    {0x5200, 0x5230, 0x9200, 0x0000},  // Numpad0
    {0x5300, 0x532E, 0x9300, 0x0000},  // NumpadDecimal
    {0x565C, 0x567C, 0x0000, 0x0000},  // IntlBackslash
    functionKey(0x85, 0x87, 0x89, 0x8B),
    functionKey(0x86, 0x88, 0x8A, 0x8C),
    {0xE00D, 0xE00D, 0xE00A, 0xA600},  // NumpadEnter
    {0xE02F, 0xE02F, 0x9500, 0xA400},  // NumpadDivide
    {0x0000, 0x0000, 0x7200, 0x0000},  // PrintScreen
    {0x47E0, 0x47E0, 0x77E0, 0x9700},  // Home
    {0x48E0, 0x48E0, 0x8DE0, 0x9800},  // ArrowUp
    {0x49E0, 0x49E0, 0x84E0, 0x9900},  // PageUp
    {0x4BE0, 0x4BE0, 0x73E0, 0x9B00},  // ArrowLeft
    {0x4DE0, 0x4DE0, 0x74E0, 0x9D00},  // ArrowRight
    {0x4FE0, 0x4FE0, 0x75E0, 0x9F00},  // End
    {0x50E0, 0x50E0, 0x91E0, 0xA000},  // ArrowDown
    {0x51E0, 0x51E0, 0x76E0, 0xA100},  // PageDown
    {0x52E0, 0x52E0, 0x92E0, 0xA200},  // Insert
    {0x53E0, 0x53E0, 0x93E0, 0xA300},  // Delete
}};

constexpr bool isLetter(PcKey key) {
    const KeyWords& w = Words[static_cast<int>(key)];
    const int c = w.plain & 0xFF;
    return c >= 'a' && c <= 'z';
}

constexpr bool isKeypadDigit(PcKey key) {
    return key >= PcKey::Numpad7 && key <= PcKey::NumpadDecimal && key != PcKey::NumpadSubtract &&
           key != PcKey::NumpadAdd;
}

}  // namespace pc_keyboard_detail

// The BIOS word of a key press: scan code in the high byte, character in the low byte, 0 when
// the BIOS gives nothing. Alt comes before Ctrl, and Ctrl before Shift, as in the BIOS; Shift
// and the lock keys cancel each other out on letters (Caps Lock) and keypad digits (Num Lock).
constexpr std::uint16_t pcKeyWord(PcKey key, PcModifiers mods) {
    using namespace pc_keyboard_detail;
    const KeyWords& w = Words[static_cast<int>(key)];
    if (mods.alt) {
        return w.alt;
    }
    if (mods.ctrl) {
        return w.ctrl;
    }
    bool shifted = mods.shift;
    if ((mods.capsLock && isLetter(key)) || (mods.numLock && isKeypadDigit(key))) {
        shifted = !shifted;
    }
    return shifted ? w.shift : w.plain;
}

// The bytes the program reads for a key press.
constexpr PcKeyBytes pcKeyBytes(PcKey key, PcModifiers mods) {
    const std::uint16_t word = pcKeyWord(key, mods);
    const auto scan = static_cast<std::uint8_t>(word >> 8);
    const auto character = static_cast<std::uint8_t>(word & 0xFF);
    if (word == 0) {
        return {};
    }
    if (character == 0 || character == 0xE0) {
        return {2, {27, scan}};
    }
    return {1, {character, 0}};
}

// The key with the given place name ("KeyA", "ArrowUp", "Numpad7"), if it is one of these.
std::optional<PcKey> pcKeyFromCode(std::string_view code);
std::string_view pcKeyCode(PcKey key);

// The letter keys by letter (0 for A to 25 for Z), for keyboards whose layout moves letters.
constexpr PcKey pcLetterKey(int index) {
    constexpr std::array<PcKey, 26> Letters = {
        PcKey::KeyA, PcKey::KeyB, PcKey::KeyC, PcKey::KeyD, PcKey::KeyE, PcKey::KeyF, PcKey::KeyG,
        PcKey::KeyH, PcKey::KeyI, PcKey::KeyJ, PcKey::KeyK, PcKey::KeyL, PcKey::KeyM, PcKey::KeyN,
        PcKey::KeyO, PcKey::KeyP, PcKey::KeyQ, PcKey::KeyR, PcKey::KeyS, PcKey::KeyT, PcKey::KeyU,
        PcKey::KeyV, PcKey::KeyW, PcKey::KeyX, PcKey::KeyY, PcKey::KeyZ};
    return Letters[static_cast<std::size_t>(index)];
}

}  // namespace orvak
