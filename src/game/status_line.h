#pragma once

#include <string_view>

#include "game/fixed_text.h"
#include "game/game_observer.h"
#include "model/texts.h"
#include "platform/platform.h"

namespace orvak {

// The line about the game outside its screen (a window's title): whose move it is, the
// computer thinking, how the game ended and what to press next, and the end of the program
// after Quit; a note on what just happened follows the words of the turn while it holds.
class StatusLine final : public GameObserver {
  public:
    // `newGameNote` follows the words of a game's end: the key for a new game.
    explicit StatusLine(Platform& platform,
                        std::string_view newGameNote = texts::StatusNewGameCtrlN)
        : platform_(platform), newGameNote_(newGameNote) {}

    void gameStarted(const GameView& game) override;
    void turnStarted(const GameView& game, Side side, bool byComputer) override;
    void noteGiven(const GameView& game, std::string_view note) override;
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override;
    void turnsTakenBack(const GameView& game) override;
    void gameOver(const GameView& game, GameResult result) override;
    void gameLeft(const GameView& game) override;

  private:
    // The turn's words, then the note while there is one.
    void show();

    Platform& platform_;
    std::string_view newGameNote_;
    std::string_view turnWords_;
    // Copied: a note need not outlive the call that gives it.
    FixedText<120> note_;
    bool inTurn_ = false;
    // A note given before the first turn, kept until the person's first turn ends.
    bool noteForPersonsTurn_ = false;
};

}  // namespace orvak
