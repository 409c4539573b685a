#include "game/status_line.h"

#include "game/ending_status.h"
#include "model/texts.h"

namespace orvak {

void StatusLine::turnStarted(const GameView& game, Side /*side*/, bool byComputer) {
    if (byComputer) {
        platform_.showStatus(texts::StatusThinking);
    } else {
        platform_.showStatus(game.state.humanSide == Black ? texts::StatusYourMoveBlack
                                                           : texts::StatusYourMoveOrange);
    }
}

void StatusLine::gameOver(const GameView& game, GameResult result) {
    platform_.showStatus(
        endingStatus(result.end, !result.drawn() && result.winner == game.state.humanSide));
}

void StatusLine::gameLeft(const GameView& game) {
    if (game.state.quitRequested != 0) {
        platform_.showStatus(texts::StatusGameOver);
    }
}

}  // namespace orvak
