// orvak in a browser page: the whole program on the web back end. The game loop blocks as on
// the desktop; the back end's waits hand the page back to the browser.

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "game/game_keeper.h"
#include "game/game_list.h"
#include "game/game_loop.h"
#include "game/game_observer.h"
#include "game/saved_game.h"
#include "game/spoken_panel.h"
#include "input/keys.h"
#include "kept_storage.h"
#include "model/square_name.h"
#include "platform/platform.h"
#include "platform/web/web_backend.h"
#include "review_port.h"

namespace {

orvak::Platform* runningPlatform = nullptr;
orvak::SpokenPanel* spokenPanel = nullptr;
orvak::GameKeeper* gameKeeper = nullptr;
orvak::GameLister* gameLister = nullptr;
char panelText[orvak::Platform::TextRows * (orvak::Platform::TextColumns + 1) + 1];
// The game in progress and its text, too large for the stack, taken before the game.
orvak::SavedGame keptGame;
orvak::SavedGameText keptText;

}  // namespace

// A game that is over into the page's list of games (page.js, Module.orvakListGame), which
// tells `note` in the status line and the live region when the storage refuses it.
// clang-format off
EM_JS(void, orvak_web_list_game, (const char* text, int length, const char* result,
                                  int resultLength, int moves, const char* note, int noteLength), {
    if (Module.orvakListGame) {
        Module.orvakListGame(UTF8ToString(text, length), UTF8ToString(result, resultLength), moves,
                             UTF8ToString(note, noteLength));
    }
});
// clang-format on

namespace {

// Move entry's cursor and held piece handed to the back end, for the page's board and the
// typed moves.
class CursorToPage final : public orvak::GameObserver {
  public:
    explicit CursorToPage(orvak::WebBackend& backend) : backend_(backend) {}
    void entryChanged(const orvak::GameView& /*game*/, orvak::Square cursor,
                      orvak::Square selected) override {
        backend_.entryReported(cursor, selected);
    }

  private:
    orvak::WebBackend& backend_;
};

class ListInStorage final : public orvak::GameListStore {
  public:
    void add(std::string_view text, orvak::ListedResult result, int moves) override {
        const std::string_view name = orvak::listedResultName(result);
        const std::string_view note = orvak::texts::NoteCannotListPage;
        orvak_web_list_game(text.data(), static_cast<int>(text.size()), name.data(),
                            static_cast<int>(name.size()), moves, note.data(),
                            static_cast<int>(note.size()));
    }
};

}  // namespace

// Whether the storage still holds the text given, the game this page kept last, or this page
// writes no more over it anyway: what the page's kept-game script says. JavaScript, which the
// C++ formatter would break.
// clang-format off
EM_JS(int, orvak_web_still_kept, (const char* text, int length), {
    return window.orvakKept.stillOurs(UTF8ToString(text, length)) ? 1 : 0;
});
// clang-format on

// The game is written as it stands, clocks included, when the page is hidden or left: the
// last moments a page can count on to write its storage.
// clang-format off
EM_JS(void, orvak_web_keep_when_hidden, (), {
    var keep = function() {
        if (Module._orvak_web_keep_now) {
            Module._orvak_web_keep_now();
        }
    };
    addEventListener('pagehide', keep);
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') {
            keep();
        }
    });
});
// clang-format on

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
// Whether the page shows its strip of buttons for a touch screen: a coarse pointer, as its style
// has it.
EM_JS(int, orvak_web_touch_screen, (), {
    return matchMedia('(pointer: coarse)').matches ? 1 : 0;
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

// The questions of the page's menu and keys, each answered at once in the live region ("No
// game in play" before the first game and after the last): the square under the cursor, any
// square by the character codes of its name (of "E1" or "e1"; any other is "No such square"),
// the last move, where
// one side's pieces stand (0 Orange, 1 Black), where one kind's stand (0 Thoat, 1 Panthan,
// 2 Warrior, 3 Padwar, 4 Dwar, 5 Flier, 6 Princess, 7 Chief), the squares the piece held can
// reach, both clocks and whose Escape is still unused.
EMSCRIPTEN_KEEPALIVE void orvak_web_say_cursor() {
    if (spokenPanel != nullptr) {
        spokenPanel->sayCursor();
    }
}

EMSCRIPTEN_KEEPALIVE void orvak_web_say_square(int letter, int digit) {
    if (spokenPanel != nullptr) {
        const char name[2] = {static_cast<char>(letter), static_cast<char>(digit)};
        spokenPanel->saySquare(orvak::squareNamed({name, 2}));
    }
}

EMSCRIPTEN_KEEPALIVE void orvak_web_say_last_move() {
    if (spokenPanel != nullptr) {
        spokenPanel->sayLastMove();
    }
}

EMSCRIPTEN_KEEPALIVE void orvak_web_say_pieces_of_side(int side) {
    if (spokenPanel != nullptr && (side == 0 || side == 1)) {
        spokenPanel->sayPiecesOf(side == 0 ? orvak::Orange : orvak::Black);
    }
}

EMSCRIPTEN_KEEPALIVE void orvak_web_say_pieces_of_kind(int kind) {
    if (spokenPanel != nullptr && kind >= 0 && kind < 8) {
        spokenPanel->sayPiecesOfKind(orvak::pieceCodeOf(kind));
    }
}

EMSCRIPTEN_KEEPALIVE void orvak_web_say_targets() {
    if (spokenPanel != nullptr) {
        spokenPanel->sayTargets();
    }
}

EMSCRIPTEN_KEEPALIVE void orvak_web_say_clocks() {
    if (spokenPanel != nullptr) {
        spokenPanel->sayClocks();
    }
}

EMSCRIPTEN_KEEPALIVE void orvak_web_say_escapes() {
    if (spokenPanel != nullptr) {
        spokenPanel->sayEscapes();
    }
}

// The spoken words short (nonzero: without "Your move" and "The computer is thinking") or full,
// from the next thing said on; the page remembers the choice as "orvak.short-speech".
EMSCRIPTEN_KEEPALIVE void orvak_web_set_short_speech(int on) {
    if (orvak::WebBackend* backend = orvak::WebBackend::active()) {
        backend->requestAssist(on != 0 ? orvak::AssistRequest::SpeechShort
                                       : orvak::AssistRequest::SpeechFull);
    }
}

// The game in progress written now, its running clock charged up to this moment. Does nothing
// before the first game, nor over a game that this page did not write (one the menu opened,
// another tab's), which the next start is to go on with.
EMSCRIPTEN_KEEPALIVE void orvak_web_keep_now() {
    if (gameKeeper == nullptr) {
        return;
    }
    const std::string_view last = gameKeeper->lastKept();
    if (orvak_web_still_kept(last.data(), static_cast<int>(last.size())) != 0) {
        gameKeeper->keepNow();
    }
}

// The game in progress goes to the list of games before the menu's "Open a saved game" puts
// another in its place.
EMSCRIPTEN_KEEPALIVE void orvak_web_leave_for_another() {
    if (gameLister != nullptr) {
        gameLister->leaveForAnother();
    }
}

// The fair Escape on (nonzero) or off, from the next key on: the person's Escape may not land
// on the enemy Princess. A request the game takes between keys, as it takes the assist
// layer's; none is taken before the first game or after the program ended.
EMSCRIPTEN_KEEPALIVE void orvak_web_set_fair_escape(int on) {
    if (orvak::WebBackend* backend = orvak::WebBackend::active()) {
        backend->requestAssist(on != 0 ? orvak::AssistRequest::FairEscapeOn
                                       : orvak::AssistRequest::FairEscapeOff);
    }
}

// Take back on (nonzero) or off: Backspace, and the menu's entry that gives it, take back the
// last move and the computer's answer from the next key on.
EMSCRIPTEN_KEEPALIVE void orvak_web_set_take_back(int on) {
    if (orvak::WebBackend* backend = orvak::WebBackend::active()) {
        backend->requestAssist(on != 0 ? orvak::AssistRequest::TakeBackOn
                                       : orvak::AssistRequest::TakeBackOff);
    }
}

// The stronger computer (nonzero) or the classic one, from the computer's next turn on.
EMSCRIPTEN_KEEPALIVE void orvak_web_set_strong_opponent(int on) {
    if (orvak::WebBackend* backend = orvak::WebBackend::active()) {
        backend->requestAssist(on != 0 ? orvak::AssistRequest::StrongOpponentOn
                                       : orvak::AssistRequest::StrongOpponentOff);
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
    options.fairEscape = orvak_web_remembered("fair-escape") != 0;
    options.assist = orvak_web_remembered("assist") != 0;
    options.strongOpponent = orvak_web_remembered("strong-opponent") != 0;
    options.takeBack = orvak_web_remembered("take-back") != 0;
    options.shortSpeech = orvak_web_remembered("short-speech") != 0;
    // Browsers keep Ctrl-N; the page takes Alt+N for it, and a touch screen has its button.
    const bool touchScreen = orvak_web_touch_screen() != 0;
    options.newGameNote =
        touchScreen ? orvak::texts::StatusNewGameButton : orvak::texts::StatusNewGameAltN;
    options.continuedNote =
        touchScreen ? orvak::texts::NoteContinuedButton : orvak::texts::NoteContinuedAltN;
    options.observers.add(spoken);
    static CursorToPage cursorToPage(backend);
    options.observers.add(cursorToPage);
    std::string refusal;
    const bool continuing = orvak::findKeptGame(keptGame, keptText, refusal);
    static orvak::KeptInStorage storage;
    static orvak::GameKeeper keeper(platform, keptGame, keptText, storage);
    options.observers.add(keeper);
    gameKeeper = &keeper;
    static ListInStorage list;
    static orvak::GameLister lister(keeper, list);
    options.observers.add(lister);
    gameLister = &lister;
    orvak_web_keep_when_hidden();
    if (continuing) {
        keeper.continueNextGame();
        options.continued = &keptGame;
    }
    options.review = &orvak::pageReviewPort();
    static orvak::StartNotice notice(refusal);
    options.observers.add(notice);
    const int status = orvak::runProgram(platform, options);
    orvak_web_keep_now();
    backend.stopListening();
    orvak_web_game_over();
    return status;
}
