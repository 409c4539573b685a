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

// What a key press in the page means: bytes for the program, the full-screen switch, or
// nothing (left to the browser).
enum class WebKeyAction : std::uint8_t { None, Deliver, ToggleFullScreen };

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
// system's Meta key stay the browser's.
WebKey translateWebKey(std::string_view key, std::string_view code, WebModifiers modifiers);

}  // namespace orvak
