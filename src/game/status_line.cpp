#include "game/status_line.h"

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
    if (result.drawn()) {
        platform_.showStatus(texts::StatusDrawn);
    } else {
        platform_.showStatus(result.winner == game.state.humanSide ? texts::StatusYouWon
                                                                   : texts::StatusComputerWon);
    }
}

}  // namespace orvak
