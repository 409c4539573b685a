#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/backend.h"
#include "platform/pc_keyboard.h"

namespace orvak {

// What a key press means to the desktop game: bytes for the program, a window action, or
// nothing at all.
enum class KeyAction : std::uint8_t {
    None,
    Deliver,
    ToggleFullScreen,
    ToggleAssist,
    AskHint,
    // A request of the machine's own for the program (a question, the spoken words' switch).
    Request,
    // The square the next two characters typed name is asked about.
    NameSquare,
    // A review of the game.
    Review
};

// The outcome of one key-down: for Deliver, the key's PC bytes (one byte, or 27 followed by a
// scan code). Should the same press also type a character, textCounts tells which counts: the
// character (a keypad key whose Num Lock the system sees otherwise than SDL reports, or AltGr
// taken as Ctrl+Alt) or these bytes (Alt with a key, which the system also types as the plain
// character).
struct KeyTranslation {
    KeyAction action = KeyAction::None;
    std::uint8_t count = 0;
    std::uint8_t bytes[2]{};
    bool textCounts = true;
    // For Request.
    AssistRequest request = AssistRequest::None;
};

// The PC key at a key's place; a letter by the layout's key code when it is a Latin letter
// (so that Ctrl and Alt combinations follow the letters printed on the keys), else by place.
std::optional<PcKey> pcKeyOf(SDL_Keycode key, SDL_Scancode scancode);

// The shift and lock state of SDL's modifier bits.
PcModifiers pcModifiersOf(std::uint16_t modifiers);

// Every key-down with the code the PC gives for it, except F11 and Alt+Enter (full screen), F12
// (the assist layer on or off) and Shift+F12 (a hint), the questions answered in words (F1 the
// square under the cursor, Shift+F1 a square by name, F2 the last move, Shift+F2 every piece,
// F3 the person's pieces, Shift+F3 the computer's, F4 the pieces of the kind under the cursor,
// Shift+F4 of the next kind, F5 the targets of the piece held, F6 the clocks, F7 the Escapes),
// F8 (the spoken words short or full), and the printable characters that the key types without
// Ctrl or Alt: those come from text input, so that the keyboard layout decides them and no press
// yields both.
KeyTranslation translateKeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers);

// The printable ASCII characters of a text-input event, in order, into out (at most capacity);
// returns how many. Anything outside 32-126 is dropped.
int translateText(const char* utf8, std::uint8_t* out, int capacity);

}  // namespace orvak
