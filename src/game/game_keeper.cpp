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
        // The message was told while the game was set up, and the history's steps are the saved
        // turns.
        continuing_ = false;
    } else {
        saved_.begin(game.history.thoatAtStart());
        saved_.takenBack = 0;
        message_ = 0;
    }
    stepsTaken_ = game.history.size();
    thoatOfSteps_ = game.state.fullThoatMove != 0;
    keep(game, game.record.sideToMove);
}

bool GameKeeper::takeSteps(const GameView& game) {
    const TurnHistory& history = game.history;
    for (; stepsTaken_ < history.size(); ++stepsTaken_) {
        const HistoryEntry& step = history[stepsTaken_];
        bool kept = true;
        switch (step.kind) {
            case HistoryEntry::Kind::Move:
                kept = saved_.addMove(step.from, step.to, step.captured, thoatOfSteps_);
                break;
            case HistoryEntry::Kind::Pass:
                kept = saved_.addPass();
                break;
            case HistoryEntry::Kind::ThoatOn:
            case HistoryEntry::Kind::ThoatOff:
                thoatOfSteps_ = step.kind == HistoryEntry::Kind::ThoatOn;
                break;
        }
        if (!kept) {
            stop();
            return false;
        }
    }
    if (history.full()) {
        stop();
        return false;
    }
    return true;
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
        // Changing sides swapped the side to move, which the turn's end swaps back: the same
        // colour moves on, now by the other player. The others pass the turn.
        next = other(game.record.sideToMove);
    }
    if (takeSteps(game)) {
        keep(game, next);
    }
}

// The move is kept before its animation, with the message its verdict will show.
void GameKeeper::moveMade(const GameView& game, const CommittedTurn& turn) {
    clockRunning_ = false;
    if (stopped_ || !takeSteps(game)) {
        return;
    }
    if (const std::optional<std::string_view> shown = verdictMessage(turn.verdict)) {
        message_ = savedMessageIndex(*shown);
    }
    keep(game, game.history.nextToMove());
}

// Kept again only when the message turned out other than the one kept with the move.
void GameKeeper::turnCommitted(const GameView& game, const CommittedTurn& /*turn*/) {
    if (!stopped_ && message_ != saved_.message) {
        keep(game, game.history.nextToMove());
    }
}

// The saved game is written again from the history that is left, and says a pair was taken back.
void GameKeeper::turnsTakenBack(const GameView& game) {
    clockRunning_ = false;
    if (!inGame_) {
        return;
    }
    const int takenBack = saved_.takenBack;
    saved_.begin(game.history.thoatAtStart());
    saved_.takenBack = takenBack < MaxTakenBack ? takenBack + 1 : takenBack;
    stopped_ = false;
    stepsTaken_ = 0;
    thoatOfSteps_ = game.history.thoatAtStart();
    message_ = game.history.message();
    if (takeSteps(game)) {
        keep(game, game.record.sideToMove);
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
