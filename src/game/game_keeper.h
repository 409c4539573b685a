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

// Keeps the game in progress, written from the game's history: as soon as a move (the person's or
// the computer's) is chosen, after every change of a setting, side, colour or board orientation,
// after Ctrl-F's draw, and at the start of a new game, the whole game is written as a saved game
// and handed to the store; keepNow writes it again with the clock that runs charged up to the
// moment. The saved game and its text are the caller's (large: keep them static), so that nothing
// is allocated while a game runs.
class GameKeeper final : public GameObserver {
  public:
    GameKeeper(Platform& platform, SavedGame& saved, SavedGameText& text, KeptGameStore& store)
        : platform_(platform), saved_(saved), text_(text), store_(store) {}

    // The next game is the saved one going on (continueGame): its turns are kept, not begun
    // afresh.
    void continueNextGame() { continuing_ = true; }

    // The game as it stands, written now: the last one kept with the clock of the turn in
    // progress charged up to this moment (nothing is charged between turns, after the
    // computer's choice, during a move's animation or after the game's end). For the end of a
    // run (a quit, the window closed, a signal), also once the game has been left, and for a
    // page about to be hidden or left. Changes nothing of the game; does nothing before the
    // first game or once keeping stopped.
    void keepNow();
    // The text handed to the store last; empty before the first.
    std::string_view lastKept() const { return {text_.data(), keptLength_}; }

    void gameStarted(const GameView& game) override;
    void turnStarted(const GameView& game, Side side, bool byComputer) override;
    void messageShown(const GameView& game, std::string_view text) override;
    void settingChanged(const GameView& game, Setting setting) override;
    void clockStopped(const GameView& /*game*/, Side /*side*/) override { clockRunning_ = false; }
    void moveMade(const GameView& game, const CommittedTurn& turn) override;
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override;
    void turnsTakenBack(const GameView& game) override;
    void gameOver(const GameView& game, GameResult result) override;

  private:
    // Adds the history's steps not yet in the saved game; false when it stopped keeping.
    bool takeSteps(const GameView& game);
    void keep(const GameView& game, Side nextToMove);
    void write();
    void stop();

    Platform& platform_;
    SavedGame& saved_;
    SavedGameText& text_;
    KeptGameStore& store_;
    bool continuing_ = false;
    bool inGame_ = false;
    bool stopped_ = false;
    // The history's steps the saved game holds, and the Thoat setting the last of them left.
    int stepsTaken_ = 0;
    bool thoatOfSteps_ = true;
    int message_ = 0;
    std::size_t keptLength_ = 0;
    // The clock of the turn in progress: its side, and its total less the time it was last
    // stamped, which charging leaves as it is, so that its total now is that plus the time now.
    bool clockRunning_ = false;
    Side runningSide_ = Black;
    double runningBase_ = 0;
    double gameStartTime_ = 0;
};

}  // namespace orvak
