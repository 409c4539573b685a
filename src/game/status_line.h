#pragma once

#include "game/game_observer.h"
#include "platform/platform.h"

namespace orvak {

// The line about the game outside its screen (a window's title): whose move it is, the
// computer thinking, how the game ended and what to press next, and the end of the program
// after Quit.
class StatusLine final : public GameObserver {
  public:
    explicit StatusLine(Platform& platform) : platform_(platform) {}

    void turnStarted(const GameView& game, Side side, bool byComputer) override;
    void gameOver(const GameView& game, GameResult result) override;
    void gameLeft(const GameView& game) override;

  private:
    Platform& platform_;
};

}  // namespace orvak
