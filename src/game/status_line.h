#pragma once

#include <string_view>

#include "game/game_observer.h"
#include "model/texts.h"
#include "platform/platform.h"

namespace orvak {

// The line about the game outside its screen (a window's title): whose move it is, the
// computer thinking, how the game ended and what to press next, and the end of the program
// after Quit.
class StatusLine final : public GameObserver {
  public:
    // `newGameNote` follows the words of a game's end: the key for a new game.
    explicit StatusLine(Platform& platform,
                        std::string_view newGameNote = texts::StatusNewGameCtrlN)
        : platform_(platform), newGameNote_(newGameNote) {}

    void turnStarted(const GameView& game, Side side, bool byComputer) override;
    void gameOver(const GameView& game, GameResult result) override;
    void gameLeft(const GameView& game) override;

  private:
    Platform& platform_;
    std::string_view newGameNote_;
};

}  // namespace orvak
