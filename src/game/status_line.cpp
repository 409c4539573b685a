#include "game/status_line.h"

#include <algorithm>
#include <array>

#include "game/ending_status.h"
#include "model/texts.h"

namespace orvak {

void StatusLine::gameStarted(const GameView& /*game*/) {
    inTurn_ = false;
    note_.clear();
    noteForPersonsTurn_ = false;
}

void StatusLine::turnStarted(const GameView& game, Side /*side*/, bool byComputer) {
    if (byComputer) {
        turnWords_ =
            game.state.strongOpponent != 0 ? texts::StatusStrongThinking : texts::StatusThinking;
    } else {
        turnWords_ = game.state.humanSide == Black ? texts::StatusYourMoveBlack
                                                   : texts::StatusYourMoveOrange;
    }
    if (!noteForPersonsTurn_) {
        note_.clear();
    } else if (!byComputer) {
        noteForPersonsTurn_ = false;
    }
    inTurn_ = true;
    show();
}

void StatusLine::noteGiven(const GameView& /*game*/, std::string_view note) {
    note_.clear();
    note_.add(note);
    noteForPersonsTurn_ = !inTurn_;
    if (inTurn_) {
        show();
    }
}

void StatusLine::turnCommitted(const GameView& /*game*/, const CommittedTurn& /*turn*/) {
    inTurn_ = false;
}

// The turn taken back has ended; the note on it holds through the person's turn that follows.
void StatusLine::turnsTakenBack(const GameView& /*game*/) {
    inTurn_ = false;
}

void StatusLine::show() {
    if (note_.view().empty()) {
        platform_.showStatus(turnWords_);
        return;
    }
    // Put together in place: nothing is allocated while a game runs.
    FixedText<256> status;
    status.add(turnWords_);
    status.add(texts::NoteSeparator);
    status.add(note_.view());
    platform_.showStatus(status.view());
}

void StatusLine::gameOver(const GameView& game, GameResult result) {
    inTurn_ = false;
    note_.clear();
    noteForPersonsTurn_ = false;
    const std::string_view words =
        endingStatus(result.end, !result.drawn() && result.winner == game.state.humanSide);
    // Put together in place: nothing is allocated while a game runs.
    std::array<char, 160> status{};
    const std::size_t length = std::min(words.size(), status.size());
    words.copy(status.data(), length);
    const std::size_t more = newGameNote_.copy(status.data() + length, status.size() - length);
    platform_.showStatus({status.data(), length + more});
}

void StatusLine::gameLeft(const GameView& game) {
    if (game.state.quitRequested != 0) {
        platform_.showStatus(texts::StatusGameOver);
    }
}

}  // namespace orvak
