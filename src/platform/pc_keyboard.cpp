/*
 * Translates between keys and their place names through one table, in which a name's position is
 * the number of its PcKey. The two lookups undo each other only while the table and the enum keep
 * the same order, so a key added to one must go into the other at the same place.
 */
#include "platform/pc_keyboard.h"

namespace orvak {
namespace {

// In the order of PcKey.
constexpr std::array<std::string_view, PcKeyCount> Codes = {
    "Escape",
    "Digit1",
    "Digit2",
    "Digit3",
    "Digit4",
    "Digit5",
    "Digit6",
    "Digit7",
    "Digit8",
    "Digit9",
    "Digit0",
    "Minus",
    "Equal",
    "Backspace",
    "Tab",
    "KeyQ",
    "KeyW",
    "KeyE",
    "KeyR",
    "KeyT",
    "KeyY",
    "KeyU",
    "KeyI",
    "KeyO",
    "KeyP",
    "BracketLeft",
    "BracketRight",
    "Enter",
    "KeyA",
    "KeyS",
    "KeyD",
    "KeyF",
    "KeyG",
    "KeyH",
    "KeyJ",
    "KeyK",
    "KeyL",
    "Semicolon",
    "Quote",
    "Backquote",
    "Backslash",
    "KeyZ",
    "KeyX",
    "KeyC",
    "KeyV",
    "KeyB",
    "KeyN",
    "KeyM",
    "Comma",
    "Period",
    "Slash",
    "NumpadMultiply",
    "Space",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "Numpad7",
    "Numpad8",
    "Numpad9",
    "NumpadSubtract",
    "Numpad4",
    "Numpad5",
    "Numpad6",
    "NumpadAdd",
    "Numpad1",
    "Numpad2",
    "Numpad3",
    "Numpad0",
    "NumpadDecimal",
    "IntlBackslash",
    "F11",
    "F12",
    "NumpadEnter",
    "NumpadDivide",
    "PrintScreen",
    "Home",
    "ArrowUp",
    "PageUp",
    "ArrowLeft",
    "ArrowRight",
    "End",
    "ArrowDown",
    "PageDown",
    "Insert",
    "Delete",
};

}  // namespace

// Compares the whole name, case included, so "keya" finds nothing. A table with too few names
// would still compile, its last entries being empty.
std::optional<PcKey> pcKeyFromCode(std::string_view code) {
    for (int i = 0; i < PcKeyCount; ++i) {
        if (Codes[static_cast<std::size_t>(i)] == code) {
            return static_cast<PcKey>(i);
        }
    }
    return std::nullopt;
}

// The view points at a string literal and stays valid for the whole run. The index is not checked,
// so the key must be one of the enum's named values.
std::string_view pcKeyCode(PcKey key) {
    return Codes[static_cast<std::size_t>(key)];
}

}  // namespace orvak
