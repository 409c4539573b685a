// The page's review: a saved game's text checked and handed to the game to review, the moment a
// button or a move of the list asks for, and each moment shown told to page.js with the moves.

#include "review_port.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <string>

#include "game/saved_game.h"
#include "platform/web/web_backend.h"

// clang-format off
EM_JS(void, orvak_web_review_shown, (int shown, int moves, const char* names, int length), {
    if (Module.orvakReviewShown) {
        Module.orvakReviewShown(shown, moves, UTF8ToString(names, length));
    }
});
EM_JS(void, orvak_web_review_left, (), {
    if (Module.orvakReviewLeft) {
        Module.orvakReviewLeft();
    }
});
// clang-format on

namespace {

// A move's name and a new line, for each move a game can hold.
constexpr std::size_t NameBytes = 6;

// Too large for the stack.
orvak::SavedGameText reviewText;
orvak::SavedGame reviewGame;
std::string reviewRefusal;
std::array<char, orvak::MaxHistoryEntries * NameBytes> names;

class PageReviewPort final : public orvak::ReviewPort {
  public:
    const orvak::SavedGame* keptGame() override {
        const bool waiting = keptWaiting;
        keptWaiting = false;
        return waiting ? &reviewGame : nullptr;
    }
    int momentAsked() override { return moment; }
    void reviewShown(const orvak::GameReview& review) override {
        // The list is the same at every step of one review: it goes with its first moment.
        std::size_t length = 0;
        if (!listed_) {
            for (int move = 1; move <= review.moves(); ++move) {
                const std::array<char, 5> name = review.moveName(move);
                for (const char c : name) {
                    names[length++] = c;
                }
                names[length++] = '\n';
            }
        }
        listed_ = true;
        orvak_web_review_shown(review.shown(), review.moves(), names.data(),
                               static_cast<int>(length));
    }
    void reviewLeft() override {
        listed_ = false;
        orvak_web_review_left();
    }

    bool keptWaiting = false;
    int moment = 0;

  private:
    bool listed_ = false;
};

PageReviewPort port;

}  // namespace

namespace orvak {

ReviewPort& pageReviewPort() {
    return port;
}

}  // namespace orvak

extern "C" {

// Where page.js writes a saved game's text to review.
EMSCRIPTEN_KEEPALIVE char* orvak_web_review_text() {
    return reviewText.data();
}

// Reviews the game in play (a `length` below 0) or the saved game of `length` bytes in the
// buffer, once the program next waits for a key; empty when it goes to the game, otherwise why
// the text is no game to review.
EMSCRIPTEN_KEEPALIVE const char* orvak_web_review(int length) {
    orvak::WebBackend* backend = orvak::WebBackend::active();
    reviewRefusal.clear();
    if (length >= 0) {
        if (static_cast<std::size_t>(length) >= reviewText.size()) {
            reviewRefusal = "it is larger than 256 KiB";
            return reviewRefusal.c_str();
        }
        const orvak::SavedGameCheck checked =
            orvak::readSavedGame({reviewText.data(), static_cast<std::size_t>(length)}, reviewGame);
        if (!checked) {
            reviewRefusal = checked.reason;
            return reviewRefusal.c_str();
        }
        port.keptWaiting = true;
    }
    if (backend == nullptr) {
        reviewRefusal = "the game has not started";
        return reviewRefusal.c_str();
    }
    backend->requestAssist(length >= 0 ? orvak::AssistRequest::ReviewKept
                                       : orvak::AssistRequest::Review);
    return reviewRefusal.c_str();
}

// The moment a button or a move of the list asks for, in the review shown.
EMSCRIPTEN_KEEPALIVE void orvak_web_review_go(int moment) {
    if (orvak::WebBackend* backend = orvak::WebBackend::active()) {
        port.moment = moment;
        backend->requestAssist(orvak::AssistRequest::ReviewGoTo);
    }
}
}
