#include "game/game_keeper.h"

#include <optional>

#include "game/clock.h"
#include "game/commit_move.h"

namespace orvak {

void GameKeeper::gameStarted(const GameView& game) {
    inGame_ = true;
    stopped_ = false;
    clockRunning_ = false;
    gameStartTime_ = game.state.gameStartTime;
    if (continuing_) {
        // The message was told while the game was set up, and the turns are the saved ones.
        continuing_ = false;
        nextSide_ = game.record.sideToMove;
    } else {
        saved_.begin(game.state.fullThoatMove != 0);
        nextSide_ = game.record.sideToMove;
        message_ = 0;
    }
    keep(game, game.record.sideToMove);
}

void GameKeeper::turnStarted(const GameView& game, Side side, bool /*byComputer*/) {
    clockRunning_ = true;
    runningSide_ = side;
    runningBase_ = game.state.clockTotal[index(side)] - game.state.clockStamp[index(side)];
}

void GameKeeper::messageShown(const GameView& /*game*/, std::string_view text) {
    message_ = savedMessageIndex(text);
}

// A setting changes during the person's turn, before the turn passes on.
void GameKeeper::settingChanged(const GameView& game, Setting setting) {
    if (!inGame_ || stopped_) {
        return;
    }
    Side next = game.record.sideToMove;
    if (setting == Setting::Sides || setting == Setting::Colour ||
        setting == Setting::ComputerFirst) {
        // The turn ends without a move: its clock stops until the next turn stamps one.
        clockRunning_ = false;
    }
    if (setting == Setting::Sides) {
        // The sides were swapped with the side to move, which the turn's end swaps back: the
        // same colour moves on, now by the other player.
        next = other(game.record.sideToMove);
    } else if (setting == Setting::Colour || setting == Setting::ComputerFirst) {
        // The turn passes without a move: the person goes on with the other colour, or the
        // computer begins with the side it has.
        if (nextSide_ == game.record.sideToMove && !saved_.addPass()) {
            stop();
            return;
        }
        next = other(game.record.sideToMove);
        nextSide_ = next;
    }
    keep(game, next);
}

// The move is kept before its animation, with the message its verdict will show.
void GameKeeper::moveMade(const GameView& game, const CommittedTurn& turn) {
    clockRunning_ = false;
    if (stopped_) {
        return;
    }
    if (turn.side != nextSide_ && !saved_.addPass()) {
        stop();
        return;
    }
    if (!saved_.addMove(turn.move.from, turn.move.to, turn.captured != Empty,
                        game.state.fullThoatMove != 0)) {
        stop();
        return;
    }
    nextSide_ = other(turn.side);
    if (const std::optional<std::string_view> shown = verdictMessage(turn.verdict)) {
        message_ = savedMessageIndex(*shown);
    }
    keep(game, nextSide_);
}

// Kept again only when the message turned out other than the one kept with the move.
void GameKeeper::turnCommitted(const GameView& game, const CommittedTurn& /*turn*/) {
    if (!stopped_ && message_ != saved_.message) {
        keep(game, nextSide_);
    }
}

void GameKeeper::gameOver(const GameView& /*game*/, GameResult /*result*/) {
    clockRunning_ = false;
}

void GameKeeper::keepNow() {
    if (!inGame_ || stopped_) {
        return;
    }
    if (clockRunning_) {
        saved_.clockHundredths[index(runningSide_)] =
            clockHundredths(runningBase_ + clockSeconds(platform_, gameStartTime_));
    }
    write();
}

void GameKeeper::keep(const GameView& game, Side nextToMove) {
    if (stopped_) {
        return;
    }
    takeGameFields(saved_, game.state, game.record, nextToMove, platform_.randomState(), message_);
    write();
}

void GameKeeper::write() {
    keptLength_ = writeSavedGame(saved_, text_);
    store_.keep({text_.data(), keptLength_});
}

void GameKeeper::stop() {
    stopped_ = true;
    store_.keepingStopped();
}

}  // namespace orvak
