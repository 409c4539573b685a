#pragma once

#include <SDL.h>

#include <cstdint>

namespace orvak {

// What a key press means to the desktop game: bytes for the program, a window action, or
// nothing at all.
enum class KeyAction : std::uint8_t { None, Deliver, ToggleFullScreen };

// The outcome of one key press: for Deliver, one byte, or 27 followed by a scan code.
// keypad marks a keypad key taken as a cursor key: should the same press also type a
// character (the system's Num Lock disagreeing with the modifiers SDL reports), the character
// is what counts.
struct KeyTranslation {
    KeyAction action = KeyAction::None;
    std::uint8_t count = 0;
    std::uint8_t bytes[2]{};
    bool keypad = false;
};

// The one table of keys taken from key-down events: the cursor pad (and the keypad with Num
// Lock off) as 27 and a scan code, Enter, Tab, Esc, Ctrl + letter, and the full-screen keys.
// Printable characters are not handled here; they come from text input, so that the keyboard
// layout decides them and no press yields both.
KeyTranslation translateKeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers);

// The printable ASCII characters of a text-input event, in order, into out (at most capacity);
// returns how many. Anything outside 32-126 is dropped.
int translateText(const char* utf8, std::uint8_t* out, int capacity);

}  // namespace orvak
