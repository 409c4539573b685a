#include "kept_storage.h"

#include <emscripten/emscripten.h>

#include <array>

#include "game/game_list.h"

// The kept-game script of the page (window.orvakKept) does the storage's work; these are its
// doors. JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, orvak_web_keep_game, (const char* text, int length), {
    window.orvakKept.keep(UTF8ToString(text, length));
});

EM_JS(void, orvak_web_keeping_stopped, (), {
    window.orvakKept.keepingStopped();
});

// The kept game's text into `out`: its length, -1 when there is none, -2 when it is longer than
// `size`.
EM_JS(int, orvak_web_kept_game, (char* out, int size), {
    var text = window.orvakKept.read();
    if (text === null) {
        return -1;
    }
    var length = lengthBytesUTF8(text);
    if (length >= size) {
        return -2;
    }
    stringToUTF8(text, out, size);
    return length;
});

// The kept game moved aside: 1 with the name it went to in `out`, 0 with the reason it could
// not go in `out` (it then stays, and nothing is kept over it).
EM_JS(int, orvak_web_set_kept_game_aside, (char* out, int size), {
    var result = window.orvakKept.setAside();
    stringToUTF8(result.name || result.error, out, size);
    return result.name ? 1 : 0;
});

EM_JS(void, orvak_web_first_turn, (const char* words, int length), {
    window.orvakKept.firstTurn(UTF8ToString(words, length));
});
// clang-format on

namespace orvak {

void KeptInStorage::keep(std::string_view text) {
    orvak_web_keep_game(text.data(), static_cast<int>(text.size()));
}

void KeptInStorage::keepingStopped() {
    orvak_web_keeping_stopped();
}

bool findKeptGame(SavedGame& game, SavedGameText& text, std::string& notice) {
    const int length = orvak_web_kept_game(text.data(), static_cast<int>(text.size()));
    if (length == -1) {
        return false;
    }
    const SavedGameCheck checked =
        length < 0 ? SavedGameCheck{"it is larger than 256 KiB"}
                   : readSavedGame({text.data(), static_cast<std::size_t>(length)}, game);
    if (checked) {
        return !game.ended;
    }
    std::array<char, 200> where{};
    const bool aside = orvak_web_set_kept_game_aside(where.data(), where.size()) != 0;
    notice = "The kept game cannot be continued: " + checked.reason;
    notice += aside ? std::string("; it is kept as ") + where.data() + " and a new game starts."
                    : std::string("; it could not be set aside (") + where.data() +
                          ") and stays as orvak.game, so the new game is not kept.";
    return false;
}

void StartNotice::turnStarted(const GameView& /*game*/, Side /*side*/, bool byComputer) {
    if (!told_ && !byComputer) {
        told_ = true;
        orvak_web_first_turn(words_.data(), static_cast<int>(words_.size()));
    }
}

}  // namespace orvak

// A saved game chosen in the page's menu, or sent in a link, checked before it replaces
// anything: the page writes its text into the buffer and asks whether the game can be read.
namespace {

orvak::SavedGame openedGame;
orvak::SavedGameText openedText;
std::string openedRefusal;

// Reads the text of `length` bytes in the buffer into openedGame: false, with the reason in
// openedRefusal, when it is no game this program can read.
bool readOpenedGame(int length) {
    if (length < 0 || static_cast<std::size_t>(length) >= openedText.size()) {
        openedRefusal = "it is larger than 256 KiB";
        return false;
    }
    const orvak::SavedGameCheck checked =
        orvak::readSavedGame({openedText.data(), static_cast<std::size_t>(length)}, openedGame);
    openedRefusal = checked.reason;
    return static_cast<bool>(checked);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* orvak_web_opened_game_text() {
    return openedText.data();
}

// Empty when the text of `length` bytes in the buffer is a game to go on with; otherwise why
// it is not, in words that follow "was not opened: ".
EMSCRIPTEN_KEEPALIVE const char* orvak_web_check_opened_game(int length) {
    if (readOpenedGame(length) && openedGame.ended) {
        openedRefusal = "the game in it is over";
    }
    return openedRefusal.c_str();
}

// As orvak_web_check_opened_game, but a game that is over is taken too (a link's game is
// shown when it is over); orvak_web_opened_game_result then says how it went.
EMSCRIPTEN_KEEPALIVE const char* orvak_web_check_linked_game(int length) {
    readOpenedGame(length);
    return openedRefusal.c_str();
}

// The game last taken: empty while it goes on, else how it went for the person as the list of
// games words it ("won", "lost", "drawn"): a Princess taken, or a Chief by the other Chief, is
// won by the side that took her or him; any other end is drawn.
EMSCRIPTEN_KEEPALIVE const char* orvak_web_opened_game_result() {
    if (!openedGame.ended) {
        return "";
    }
    const orvak::Position& position = openedGame.position;
    const orvak::PieceCode taker =
        position.princessTakenBy != orvak::Empty ? position.princessTakenBy : position.chiefTakenBy;
    const bool decisive = position.princessTakenBy != orvak::Empty ||
                          (position.chiefTakenBy != orvak::Empty && orvak::isChief(taker));
    const orvak::ListedResult result = !decisive ? orvak::ListedResult::Drawn
                                       : orvak::sideOf(taker) == openedGame.humanSide
                                           ? orvak::ListedResult::Won
                                           : orvak::ListedResult::Lost;
    return orvak::listedResultName(result).data();
}

// The moves the game last taken made.
EMSCRIPTEN_KEEPALIVE int orvak_web_opened_game_moves() {
    return openedGame.movesPlayed;
}
}
