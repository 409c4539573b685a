/*
 * Chooses the status words for a turn, a game's end and a quit, and hands them to the platform;
 * only the end of a game needs two texts joined.
 */
#include "game/status_line.h"

#include <algorithm>
#include <array>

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
    const std::string_view words =
        endingStatus(result.end, !result.drawn() && result.winner == game.state.humanSide);
    // Put together in place: nothing is allocated while a game runs.
    std::array<char, 160> status{};
    // Both copies are cut to the room there is: words of 40 characters leave 120 for the note, and
    // words of 160 or more leave none, so the array is never overrun.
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
