// orvak in a browser page: the whole program on the web back end. The game loop blocks as on
// the desktop; the back end's waits hand the page back to the browser.

#include <emscripten/emscripten.h>

#include "game/game_loop.h"
#include "game/spoken_panel.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "platform/web/web_backend.h"

namespace {

orvak::Platform* runningPlatform = nullptr;
orvak::ProgramState* runningState = nullptr;
orvak::SpokenPanel* spokenPanel = nullptr;
char panelText[orvak::Platform::TextRows * (orvak::Platform::TextColumns + 1) + 1];

}  // namespace

EM_JS(void, orvak_web_game_over, (), {
    if (Module.orvakGameOver) {
        Module.orvakGameOver();
    }
});

// Whether the page remembers the switch `name` as on ("on" in its local storage under
// "orvak.NAME"); off when the storage cannot be read. JavaScript, which the C++ formatter would
// break.
// clang-format off
EM_JS(int, orvak_web_remembered, (const char* name), {
    try {
        return localStorage.getItem('orvak.' + UTF8ToString(name)) === 'on' ? 1 : 0;
    } catch (error) {
        return 0;
    }
});
// clang-format on

extern "C" {

// The characters of the text grid, one line of 40 per row and a new line after each: what the
// browser tests read instead of recognising glyphs in the picture.
EMSCRIPTEN_KEEPALIVE const char* orvak_web_screen_text() {
    char* out = panelText;
    for (int row = 1; row <= orvak::Platform::TextRows; ++row) {
        for (int column = 1; column <= orvak::Platform::TextColumns; ++column) {
            const char c =
                runningPlatform != nullptr ? runningPlatform->readCellChar(column, row) : ' ';
            *out++ = c >= 32 && c <= 126 ? c : ' ';
        }
        *out++ = '\n';
    }
    *out = '\0';
    return panelText;
}

// The position in words, piece by square, to the page's live region: the page's menu asks.
EMSCRIPTEN_KEEPALIVE void orvak_web_describe() {
    if (spokenPanel != nullptr && runningPlatform != nullptr) {
        runningPlatform->announce(spokenPanel->position());
    }
}

// The fair Escape on (nonzero) or off, from the next key on: the person's Escape may not land
// on the enemy Princess. Does nothing before the program has started or after it ended.
EMSCRIPTEN_KEEPALIVE void orvak_web_set_fair_escape(int on) {
    if (runningState != nullptr) {
        runningState->fairEscape = on != 0 ? 1 : 0;
    }
}
}

int main() {
    static orvak::WebBackend backend(orvak::gameActsOnKey);
    static orvak::Platform platform(backend);
    runningPlatform = &platform;
    static orvak::SpokenPanel spoken(platform);
    spokenPanel = &spoken;
    orvak::RunOptions options;
    options.running = &runningState;
    options.fairEscape = orvak_web_remembered("fair-escape") != 0;
    options.assist = orvak_web_remembered("assist") != 0;
    // Browsers keep Ctrl-N; the page takes Alt+N for it.
    options.newGameNote = orvak::texts::StatusNewGameAltN;
    options.observers.add(spoken);
    const int status = orvak::runProgram(platform, options);
    backend.stopListening();
    orvak_web_game_over();
    return status;
}
