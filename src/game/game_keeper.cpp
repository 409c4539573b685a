#include "game/game_keeper.h"

namespace orvak {

void GameKeeper::gameStarted(const GameView& game) {
    inGame_ = true;
    stopped_ = false;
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

void GameKeeper::messageShown(const GameView& /*game*/, std::string_view text) {
    message_ = savedMessageIndex(text);
}

// A setting changes during the person's turn, before the turn passes on.
void GameKeeper::settingChanged(const GameView& game, Setting setting) {
    if (!inGame_ || stopped_) {
        return;
    }
    Side next = game.record.sideToMove;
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

void GameKeeper::turnCommitted(const GameView& game, const CommittedTurn& turn) {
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
    keep(game, nextSide_);
}

void GameKeeper::keep(const GameView& game, Side nextToMove) {
    if (stopped_) {
        return;
    }
    takeGameFields(saved_, game.state, game.record, nextToMove, platform_.randomState(), message_);
    const std::size_t length = writeSavedGame(saved_, text_);
    store_.keep({text_.data(), length});
}

void GameKeeper::stop() {
    stopped_ = true;
    store_.keepingStopped();
}

}  // namespace orvak
