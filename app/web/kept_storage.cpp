#include "kept_storage.h"

#include <emscripten/emscripten.h>

#include <array>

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

// A saved game chosen in the page's menu, checked before it replaces anything: the page writes
// its text into the buffer and asks whether the game can go on.
namespace {

orvak::SavedGame openedGame;
orvak::SavedGameText openedText;
std::string openedRefusal;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* orvak_web_opened_game_text() {
    return openedText.data();
}

// Empty when the text of `length` bytes in the buffer is a game to go on with; otherwise why
// it is not, in words that follow "was not opened: ".
EMSCRIPTEN_KEEPALIVE const char* orvak_web_check_opened_game(int length) {
    if (length < 0 || static_cast<std::size_t>(length) >= openedText.size()) {
        openedRefusal = "it is larger than 256 KiB";
        return openedRefusal.c_str();
    }
    const orvak::SavedGameCheck checked =
        orvak::readSavedGame({openedText.data(), static_cast<std::size_t>(length)}, openedGame);
    openedRefusal = !checked           ? checked.reason
                    : openedGame.ended ? std::string("the game in it is over")
                                       : std::string();
    return openedRefusal.c_str();
}
}
