#pragma once

#include <cstdint>
#include <string_view>

namespace orvak {

// The modifier keys held during a browser key press.
struct WebModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// What a key press in the page means: bytes for one of the game's own keys (the browser's
// use of the key is cancelled), bytes for a key the game does not act on (the browser keeps
// its use: reload, zoom, back, its tools), the full-screen switch, or nothing (left to the
// browser).
enum class WebKeyAction : std::uint8_t { None, Deliver, DeliverAndPass, ToggleFullScreen, Review };

// Whether the game acts on these key bytes at some point of its play (a command, a cursor key,
// an answer): the game's own keys.
using GameKeyTest = bool (*)(const std::uint8_t* bytes, int count);

// For Deliver: one byte, or 27 followed by a scan code.
struct WebKey {
    WebKeyAction action = WebKeyAction::None;
    std::uint8_t count = 0;
    std::uint8_t bytes[2]{};
};

// A browser key press by its KeyboardEvent key (what the layout types) and code (the physical
// key): printable characters as the layout types them, every other key as the PC keyboard
// delivers it (the table every back end shares). Browsers keep Ctrl-N and Ctrl-T for
// themselves, so Alt+N and Alt+T give them too. F11 switches full screen. Keys held with the
// system's Meta key stay the browser's, and so do Ctrl and Shift together on a letter the
// game would take as its command (Ctrl-Shift-I opens the developer tools, not the game's Tab).
WebKey translateWebKey(std::string_view key, std::string_view code, WebModifiers modifiers,
                       GameKeyTest gameActsOn);

}  // namespace orvak
