#include "game/game_list.h"

namespace orvak {

std::string_view listedResultName(ListedResult result) {
    switch (result) {
        case ListedResult::Won:
            return "won";
        case ListedResult::Lost:
            return "lost";
        case ListedResult::Drawn:
            return "drawn";
        case ListedResult::Abandoned:
            break;
    }
    return "abandoned";
}

void GameLister::gameStarted(const GameView& game) {
    inGame_ = true;
    listed_ = false;
    moves_ = game.state.movesPlayed;
}

void GameLister::moveMade(const GameView& game, const CommittedTurn& /*turn*/) {
    moves_ = game.state.movesPlayed;
}

void GameLister::gameOver(const GameView& game, GameResult result) {
    if (listed_ || moves_ == 0) {
        return;
    }
    listed_ = true;
    const ListedResult listed = result.drawn()                          ? ListedResult::Drawn
                                : result.winner == game.state.humanSide ? ListedResult::Won
                                                                        : ListedResult::Lost;
    store_.add(keeper_.lastKept(), listed, moves_);
}

void GameLister::listAbandoned(bool chargeClock) {
    if (!inGame_ || listed_ || moves_ == 0) {
        return;
    }
    listed_ = true;
    if (chargeClock) {
        keeper_.keepNow();
    }
    store_.add(keeper_.lastKept(), ListedResult::Abandoned, moves_);
}

// Left by a new game: record.leaveGame is set and no quit was asked for. A stop from outside
// leaves neither set, and a quit goes on in the next run.
void GameLister::gameLeft(const GameView& game) {
    if (game.record.leaveGame != 0 && game.state.quitRequested == 0) {
        listAbandoned(true);
    }
    inGame_ = false;
}

}  // namespace orvak
