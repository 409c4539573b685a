#pragma once

#include <string_view>

#include "game/game_observer.h"
#include "game/saved_game.h"
#include "platform/platform.h"

namespace orvak {

// Where a kept game goes: a file on the desktop, the browser's storage on the page.
class KeptGameStore {
  public:
    virtual ~KeptGameStore() = default;
    // The whole text of the game as it stands now, replacing the one kept before.
    virtual void keep(std::string_view text) = 0;
    // The game grew too long to keep; the last one kept stays.
    virtual void keepingStopped() {}
};

// Keeps the game in progress: after every committed move (the person's and the computer's),
// every change of a setting, side, colour or board orientation, and at the start of a new game,
// the whole game is written as a saved game and handed to the store. The saved game and its
// text are the caller's (large: keep them static), so that nothing is allocated while a game
// runs.
class GameKeeper final : public GameObserver {
  public:
    GameKeeper(Platform& platform, SavedGame& saved, SavedGameText& text, KeptGameStore& store)
        : platform_(platform), saved_(saved), text_(text), store_(store) {}

    // The next game is the saved one going on (continueGame): its turns are kept, not begun
    // afresh.
    void continueNextGame() { continuing_ = true; }

    void gameStarted(const GameView& game) override;
    void messageShown(const GameView& game, std::string_view text) override;
    void settingChanged(const GameView& game, Setting setting) override;
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override;

  private:
    void keep(const GameView& game, Side nextToMove);
    void stop();

    Platform& platform_;
    SavedGame& saved_;
    SavedGameText& text_;
    KeptGameStore& store_;
    bool continuing_ = false;
    bool inGame_ = false;
    bool stopped_ = false;
    // The side whose move comes next in the saved turns: a move by the other one follows a
    // turn that passed without a move.
    Side nextSide_ = Black;
    int message_ = 0;
};

}  // namespace orvak
