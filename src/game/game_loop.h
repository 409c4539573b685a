#pragma once

#include <cstdint>

#include "input/game_context.h"
#include "model/state.h"
#include "platform/platform.h"

namespace orvak {

// Told the state of a game whenever the game is left, at its end or because the run was
// stopped from outside; the records passed live only for the call. Tests may also watch a game
// as it runs: its set-up, and every move applied.
class GameObserver {
  public:
    virtual ~GameObserver() = default;
    virtual void gameLeft(const ProgramState& state, const GameRecord& record) = 0;
    // After the set-up of a game; the records stay valid until gameLeft.
    virtual void gameStarted(const ProgramState& /*state*/, const GameRecord& /*record*/) {}
    // After every move the game has made and judged.
    virtual void moveMade(const ProgramState& /*state*/, const GameRecord& /*record*/) {}
};

// How a run starts: the random generator is seeded from the time of day unless a seed is given.
struct RunOptions {
    bool fixedSeed = false;
    std::uint32_t seed = 0;
    // Optional: sees every game as it is left.
    GameObserver* observer = nullptr;
    // The fair Escape from the start.
    bool fairEscape = false;
    // Optional: set to the program-wide state for the run (and back to null at its end), so
    // that a front end can change a setting between keys, as the page's menu does.
    ProgramState** running = nullptr;
};

// The exit code of a run whose display cannot show the four-colour graphics mode.
inline constexpr int NoColourDisplayExit = 1;

// The whole program on the given platform, from the title to the exit; returns the exit code.
int runProgram(Platform& platform, const RunOptions& options = {});

// One game: the set-up, the turns, and the wait for New game or Quit after its end.
void playGame(Platform& platform, ProgramState& state, GameObserver* observer = nullptr);

// The set-up of a game: the opening position and board, a blank move record, the person on
// Black to move with the board upright, both clocks at zero, and the per-game flags.
void newGame(GameContext& game);

// Turns until the game has ended: a side without a move draws; otherwise the turn's move, if it
// has one, is played and judged (and shown to the observer, if any). The turn passes on after
// every turn.
void playTurns(GameContext& game, GameObserver* observer = nullptr);

// One turn of sideToMove: its clock is stamped, then the computer or the person chooses; the
// turn's move may end the opening.
void playTurn(GameContext& game);

// After a game: Ctrl-N, Ctrl-Q or Esc and the answer to the question, until the game is left.
void awaitEndOfGame(GameContext& game);

}  // namespace orvak
