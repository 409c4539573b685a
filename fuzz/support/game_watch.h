#pragma once

#include <string>
#include <vector>

#include "game/game_loop.h"
#include "model/state.h"
#include "watched_backend.h"

namespace orvak::reliability {

// Watches every game of a run: after each move the position's invariant and the move's step
// from the position before it are checked. Keeps the live records of the game being played so
// that a player can read them, and the problems found.
class GameWatch : public GameObserver {
  public:
    explicit GameWatch(WatchedBackend& backend) : backend_(backend) {}

    void gameStarted(const GameView& game) override;
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override;
    void gameLeft(const GameView& game) override;

    // The problems found, each with the game and move where it was seen (the first few only).
    const std::vector<std::string>& faults() const { return faults_; }
    void addFault(const std::string& problem);

    int gamesStarted() const { return gamesStarted_; }
    int gamesLeft() const { return gamesLeft_; }
    long long movesMade() const { return movesMade_; }

  protected:
    // The game being played, null between games.
    const ProgramState* state_ = nullptr;
    const GameRecord* record_ = nullptr;
    WatchedBackend& backend_;

  private:
    static constexpr std::size_t MaxFaults = 20;

    Position before_{};
    std::vector<std::string> faults_;
    int gamesStarted_ = 0;
    int gamesLeft_ = 0;
    long long movesMade_ = 0;
};

}  // namespace orvak::reliability
