/*
 * Turns an SDL key-down into PC key bytes or a window action, and a text event into printable
 * ASCII. A key-down is reduced to a PC key and modifier flags, tested against the window's own
 * shortcuts and the spoken questions, and only then looked up as PC bytes. Plain printable
 * characters are withheld on that path because they arrive as text. Nothing is kept between calls;
 * the backend decides between a key-down and the text that follows it.
 */
#include "platform/sdl/key_translation.h"

namespace orvak {
namespace {

// Several places may share one PC key, as both Return scancodes give Enter, so the table can only
// be read from scancode to key.
struct PlacedKey {
    SDL_Scancode scancode;
    PcKey key;
};

// Every place with a PC key other than the letters, which go by their layout.
constexpr PlacedKey PlacedKeys[] = {
    {SDL_SCANCODE_ESCAPE, PcKey::Escape},
    {SDL_SCANCODE_1, PcKey::Digit1},
    {SDL_SCANCODE_2, PcKey::Digit2},
    {SDL_SCANCODE_3, PcKey::Digit3},
    {SDL_SCANCODE_4, PcKey::Digit4},
    {SDL_SCANCODE_5, PcKey::Digit5},
    {SDL_SCANCODE_6, PcKey::Digit6},
    {SDL_SCANCODE_7, PcKey::Digit7},
    {SDL_SCANCODE_8, PcKey::Digit8},
    {SDL_SCANCODE_9, PcKey::Digit9},
    {SDL_SCANCODE_0, PcKey::Digit0},
    {SDL_SCANCODE_MINUS, PcKey::Minus},
    {SDL_SCANCODE_EQUALS, PcKey::Equal},
    {SDL_SCANCODE_BACKSPACE, PcKey::Backspace},
    {SDL_SCANCODE_TAB, PcKey::Tab},
    {SDL_SCANCODE_LEFTBRACKET, PcKey::BracketLeft},
    {SDL_SCANCODE_RIGHTBRACKET, PcKey::BracketRight},
    {SDL_SCANCODE_RETURN, PcKey::Enter},
    {SDL_SCANCODE_RETURN2, PcKey::Enter},
    {SDL_SCANCODE_SEMICOLON, PcKey::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, PcKey::Quote},
    {SDL_SCANCODE_GRAVE, PcKey::Backquote},
    {SDL_SCANCODE_BACKSLASH, PcKey::Backslash},
    // The ISO keyboard's key left of Enter sits where the PC's backslash key does.
    {SDL_SCANCODE_NONUSHASH, PcKey::Backslash},
    {SDL_SCANCODE_COMMA, PcKey::Comma},
    {SDL_SCANCODE_PERIOD, PcKey::Period},
    {SDL_SCANCODE_SLASH, PcKey::Slash},
    {SDL_SCANCODE_KP_MULTIPLY, PcKey::NumpadMultiply},
    {SDL_SCANCODE_SPACE, PcKey::Space},
    {SDL_SCANCODE_F1, PcKey::F1},
    {SDL_SCANCODE_F2, PcKey::F2},
    {SDL_SCANCODE_F3, PcKey::F3},
    {SDL_SCANCODE_F4, PcKey::F4},
    {SDL_SCANCODE_F5, PcKey::F5},
    {SDL_SCANCODE_F6, PcKey::F6},
    {SDL_SCANCODE_F7, PcKey::F7},
    {SDL_SCANCODE_F8, PcKey::F8},
    {SDL_SCANCODE_F9, PcKey::F9},
    {SDL_SCANCODE_F10, PcKey::F10},
    {SDL_SCANCODE_KP_7, PcKey::Numpad7},
    {SDL_SCANCODE_KP_8, PcKey::Numpad8},
    {SDL_SCANCODE_KP_9, PcKey::Numpad9},
    {SDL_SCANCODE_KP_MINUS, PcKey::NumpadSubtract},
    {SDL_SCANCODE_KP_4, PcKey::Numpad4},
    {SDL_SCANCODE_KP_5, PcKey::Numpad5},
    {SDL_SCANCODE_KP_6, PcKey::Numpad6},
    {SDL_SCANCODE_KP_PLUS, PcKey::NumpadAdd},
    {SDL_SCANCODE_KP_1, PcKey::Numpad1},
    {SDL_SCANCODE_KP_2, PcKey::Numpad2},
    {SDL_SCANCODE_KP_3, PcKey::Numpad3},
    {SDL_SCANCODE_KP_0, PcKey::Numpad0},
    {SDL_SCANCODE_KP_PERIOD, PcKey::NumpadDecimal},
    {SDL_SCANCODE_NONUSBACKSLASH, PcKey::IntlBackslash},
    {SDL_SCANCODE_F11, PcKey::F11},
    {SDL_SCANCODE_F12, PcKey::F12},
    {SDL_SCANCODE_KP_ENTER, PcKey::NumpadEnter},
    {SDL_SCANCODE_KP_DIVIDE, PcKey::NumpadDivide},
    {SDL_SCANCODE_PRINTSCREEN, PcKey::PrintScreen},
    {SDL_SCANCODE_HOME, PcKey::Home},
    {SDL_SCANCODE_UP, PcKey::ArrowUp},
    {SDL_SCANCODE_PAGEUP, PcKey::PageUp},
    {SDL_SCANCODE_LEFT, PcKey::ArrowLeft},
    {SDL_SCANCODE_RIGHT, PcKey::ArrowRight},
    {SDL_SCANCODE_END, PcKey::End},
    {SDL_SCANCODE_DOWN, PcKey::ArrowDown},
    {SDL_SCANCODE_PAGEDOWN, PcKey::PageDown},
    {SDL_SCANCODE_INSERT, PcKey::Insert},
    {SDL_SCANCODE_DELETE, PcKey::Delete},
};

// Key codes that name a control key by its character, for a press whose place is unknown.
constexpr struct {
    // These codes are plain control characters without SDL's scancode bit, so their place cannot
    // be worked out from the code and has to be listed.
    SDL_Keycode key;
    SDL_Scancode scancode;
} CharacterKeys[] = {
    {SDLK_RETURN, SDL_SCANCODE_RETURN},       {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
    {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE}, {SDLK_TAB, SDL_SCANCODE_TAB},
    {SDLK_DELETE, SDL_SCANCODE_DELETE},
};

// Linear search. A place without a row, such as a Shift key's, gives no key, and translateKeyDown
// then returns an empty translation.
std::optional<PcKey> placedKey(SDL_Scancode scancode) {
    for (const PlacedKey& p : PlacedKeys) {
        if (p.scancode == scancode) {
            return p.key;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<PcKey> pcKeyOf(SDL_Keycode key, SDL_Scancode scancode) {
    // The layout's letter wins over the place: on a French keyboard the key at the US Q place
    // reports SDLK_a, giving index 0, the letter A.
    if (key >= SDLK_a && key <= SDLK_z) {
        return pcLetterKey(key - SDLK_a);
    }
    // Reached when the layout gives no Latin letter, as with a Cyrillic one; the place then picks
    // the letter, index 0 to 25.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return pcLetterKey(scancode - SDL_SCANCODE_A);
    }
    // A known place settles the matter even when it has no row; the key code is consulted only for
    // an unknown place.
    if (scancode != SDL_SCANCODE_UNKNOWN) {
        return placedKey(scancode);
    }
    // Synthetic presses may come without a place; a non-character key code names its own.
    if ((key & SDLK_SCANCODE_MASK) != 0) {
        // Clearing the mask bit leaves the scancode: SDLK_F1 is 0x4000003A, which becomes 0x3A,
        // the place of F1.
        return placedKey(static_cast<SDL_Scancode>(key & ~SDLK_SCANCODE_MASK));
    }
    for (const auto& c : CharacterKeys) {
        if (c.key == key) {
            return placedKey(c.scancode);
        }
    }
    return std::nullopt;
}

PcModifiers pcModifiersOf(std::uint16_t modifiers) {
    PcModifiers m;
    // Each SDL mask used for Shift, Ctrl and Alt covers the left and right keys, so either one
    // sets the flag.
    m.shift = (modifiers & KMOD_SHIFT) != 0;
    m.ctrl = (modifiers & KMOD_CTRL) != 0;
    m.alt = (modifiers & KMOD_ALT) != 0;
    m.numLock = (modifiers & KMOD_NUM) != 0;
    m.capsLock = (modifiers & KMOD_CAPS) != 0;
    return m;
}

namespace {

// The keys of the words, by the plain key and with Shift; None where the key has no such use.
struct SpokenKey {
    PcKey key;
    AssistRequest plain;
    AssistRequest shifted;
};

constexpr SpokenKey SpokenKeys[] = {
    {PcKey::F1, AssistRequest::AskCursor, AssistRequest::None},
    {PcKey::F2, AssistRequest::AskLastMove, AssistRequest::AskPosition},
    {PcKey::F3, AssistRequest::AskOwnPieces, AssistRequest::AskOtherPieces},
    {PcKey::F4, AssistRequest::AskKind, AssistRequest::AskNextKind},
    {PcKey::F5, AssistRequest::AskTargets, AssistRequest::None},
    {PcKey::F6, AssistRequest::AskClocks, AssistRequest::None},
    {PcKey::F7, AssistRequest::AskEscapes, AssistRequest::None},
    {PcKey::F8, AssistRequest::SpeechToggle, AssistRequest::None},
};

KeyTranslation spokenKey(PcKey key, bool shift) {
    KeyTranslation t;
    // Shift+F1 starts the typing of a name instead of sending a request, so it is settled before
    // the table, whose F1 row holds None for Shift.
    if (key == PcKey::F1 && shift) {
        t.action = KeyAction::NameSquare;
        return t;
    }
    for (const SpokenKey& k : SpokenKeys) {
        if (k.key == key) {
            t.request = shift ? k.shifted : k.plain;
            // A listed key without a use under Shift, such as Shift+F5, keeps the action None, so
            // the caller goes on to its PC bytes.
            t.action = t.request != AssistRequest::None ? KeyAction::Request : KeyAction::None;
        }
    }
    return t;
}

}  // namespace

KeyTranslation translateKeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers) {
    const std::optional<PcKey> pcKey = pcKeyOf(key, scancode);
    if (!pcKey) {
        return {};
    }
    const PcModifiers mods = pcModifiersOf(modifiers);
    const bool enter = *pcKey == PcKey::Enter || *pcKey == PcKey::NumpadEnter;
    // Alt+Enter matches whatever Shift and Ctrl are, while F11 must be pressed alone; Ctrl+F11
    // goes on to the byte lookup.
    if ((*pcKey == PcKey::F11 && !mods.shift && !mods.ctrl && !mods.alt) || (mods.alt && enter)) {
        KeyTranslation t;
        t.action = KeyAction::ToggleFullScreen;
        return t;
    }
    if (*pcKey == PcKey::F12 && !mods.ctrl && !mods.alt) {
        KeyTranslation t;
        t.action = mods.shift ? KeyAction::AskHint : KeyAction::ToggleAssist;
        return t;
    }
    // With Ctrl or Alt held, the question keys skip the table and can still reach the program as
    // PC bytes.
    if (!mods.ctrl && !mods.alt) {
        const KeyTranslation question = spokenKey(*pcKey, mods.shift);
        if (question.action != KeyAction::None) {
            return question;
        }
    }
    // F10 alone reviews the game, which would only refuse the key.
    if (*pcKey == PcKey::F10 && !mods.shift && !mods.ctrl && !mods.alt) {
        KeyTranslation t;
        t.action = KeyAction::Review;
        return t;
    }
    const PcKeyBytes pc = pcKeyBytes(*pcKey, mods);
    // Two-byte codes never count as printable, whatever their first byte; a single control byte
    // below 32 does not either, so both are delivered from here.
    const bool printable = pc.count == 1 && pc.bytes[0] >= 32 && pc.bytes[0] <= 126;
    if (pc.count == 0 || (printable && !mods.ctrl && !mods.alt)) {
        return {};
    }
    KeyTranslation t;
    t.action = KeyAction::Deliver;
    // Both bytes are copied whatever the count, so a reader must go by count.
    t.count = pc.count;
    t.bytes[0] = pc.bytes[0];
    t.bytes[1] = pc.bytes[1];
    // False only for Alt without Ctrl, which makes the backend drop the text that follows. With
    // Ctrl+Alt it stays true, so a character typed by AltGr replaces these bytes.
    t.textCounts = !(mods.alt && !mods.ctrl);
    return t;
}

// The input must end in a zero byte. The output gets no terminator, so the returned count is its
// only length; a capacity of zero or less writes nothing.
int translateText(const char* utf8, std::uint8_t* out, int capacity) {
    int count = 0;
    for (const char* p = utf8; *p != '\0' && count < capacity; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        // Every byte of a multi-byte UTF-8 character is 128 or more, so such a character vanishes
        // whole: "aé5" yields 97 and 53, count 2.
        if (byte >= 32 && byte <= 126) {
            out[count++] = byte;
        }
    }
    return count;
}

}  // namespace orvak
