#include "platform/sdl/key_translation.h"

namespace orvak {
namespace {

// A key that reaches the program as 27 and a scan code. Keypad keys count only with Num Lock
// off; with it on they type digits, which arrive as text.
struct ExtendedKey {
    SDL_Keycode key;
    SDL_Scancode scancode;
    std::uint8_t scanCode;
    bool keypad;
};

constexpr ExtendedKey ExtendedKeys[] = {
    {SDLK_HOME, SDL_SCANCODE_HOME, 71, false},
    {SDLK_UP, SDL_SCANCODE_UP, 72, false},
    {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 73, false},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, 75, false},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 77, false},
    {SDLK_END, SDL_SCANCODE_END, 79, false},
    {SDLK_DOWN, SDL_SCANCODE_DOWN, 80, false},
    {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 81, false},
    {SDLK_KP_7, SDL_SCANCODE_KP_7, 71, true},
    {SDLK_KP_8, SDL_SCANCODE_KP_8, 72, true},
    {SDLK_KP_9, SDL_SCANCODE_KP_9, 73, true},
    {SDLK_KP_4, SDL_SCANCODE_KP_4, 75, true},
    {SDLK_KP_6, SDL_SCANCODE_KP_6, 77, true},
    {SDLK_KP_1, SDL_SCANCODE_KP_1, 79, true},
    {SDLK_KP_2, SDL_SCANCODE_KP_2, 80, true},
    {SDLK_KP_3, SDL_SCANCODE_KP_3, 81, true},
};

// A key that reaches the program as one byte, whatever the modifiers.
struct PlainKey {
    SDL_Keycode key;
    SDL_Scancode scancode;
    std::uint8_t code;
};

constexpr PlainKey PlainKeys[] = {
    {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},   {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
    {SDLK_RETURN2, SDL_SCANCODE_RETURN2, 13}, {SDLK_TAB, SDL_SCANCODE_TAB, 9},
    {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
};

KeyTranslation deliver(std::uint8_t first) {
    KeyTranslation t;
    t.action = KeyAction::Deliver;
    t.count = 1;
    t.bytes[0] = first;
    return t;
}

KeyTranslation deliverExtended(std::uint8_t scanCode) {
    KeyTranslation t = deliver(27);
    t.count = 2;
    t.bytes[1] = scanCode;
    return t;
}

bool isEnter(SDL_Keycode key, SDL_Scancode scancode) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER || scancode == SDL_SCANCODE_RETURN ||
           scancode == SDL_SCANCODE_KP_ENTER;
}

// The letter a Ctrl combination names: by the layout's key code, else by the key's place (for
// layouts whose letters are not Latin).
int controlLetter(SDL_Keycode key, SDL_Scancode scancode) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return key - SDLK_a;
    }
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return scancode - SDL_SCANCODE_A;
    }
    return -1;
}

}  // namespace

KeyTranslation translateKeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool numLock = (modifiers & KMOD_NUM) != 0;

    if (key == SDLK_F11 || scancode == SDL_SCANCODE_F11 || (alt && isEnter(key, scancode))) {
        KeyTranslation t;
        t.action = KeyAction::ToggleFullScreen;
        return t;
    }
    for (const ExtendedKey& e : ExtendedKeys) {
        if (key == e.key || scancode == e.scancode) {
            if (e.keypad && numLock) {
                return {};
            }
            KeyTranslation t = deliverExtended(e.scanCode);
            t.keypad = e.keypad;
            return t;
        }
    }
    for (const PlainKey& p : PlainKeys) {
        if (key == p.key || scancode == p.scancode) {
            return deliver(p.code);
        }
    }
    if (ctrl && !alt) {
        const int letter = controlLetter(key, scancode);
        if (letter >= 0) {
            return deliver(static_cast<std::uint8_t>(letter + 1));
        }
    }
    return {};
}

int translateText(const char* utf8, std::uint8_t* out, int capacity) {
    int count = 0;
    for (const char* p = utf8; *p != '\0' && count < capacity; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte >= 32 && byte <= 126) {
            out[count++] = byte;
        }
    }
    return count;
}

}  // namespace orvak
