#pragma once

#include <cstdint>
#include <string_view>

#include "game/game.h"
#include "game/observer_list.h"
#include "game/review.h"
#include "game/saved_game.h"
#include "model/state.h"
#include "model/texts.h"
#include "model/turn.h"
#include "platform/assist_switch.h"
#include "platform/platform.h"

namespace orvak {

// How a run starts: the random generator is seeded from the time of day unless a seed is given.
struct RunOptions {
    bool fixedSeed = false;
    std::uint32_t seed = 0;
    // Watch every game besides the status line.
    ObserverList observers;
    // The fair Escape from the start.
    bool fairEscape = false;
    // The stronger computer plays from the start.
    bool strongOpponent = false;
    // Backspace takes back the last turn pair from the start.
    bool takeBack = false;
    // The spoken words short from the start; the back end's requests switch them later.
    bool shortSpeech = false;
    // The assist layer on from the start; the back end's requests switch it later.
    bool assist = false;
    // Optional: hears the assist layer and the spoken words switched by the back end's requests.
    AssistSwitchWatcher* assistWatcher = nullptr;
    // What the status says after the words of a game's end: the key for a new game.
    std::string_view newGameNote = texts::StatusNewGameCtrlN;
    // Optional: a saved game (checked, not ended) that the first game after the title goes on
    // from instead of a new one.
    const SavedGame* continued = nullptr;
    // The note that says so, with how to start afresh on this machine.
    std::string_view continuedNote = texts::NoteContinuedCtrlN;
    // Optional: the front end's part in reviews (a kept game to review, a moment asked for, the
    // moves shown beside the picture).
    ReviewPort* review = nullptr;
    // Optional: a kept game (checked) reviewed after the title instead of any game; the run ends
    // when the review is left.
    const SavedGame* reviewOnly = nullptr;
};

// The exit code of a run whose display cannot show the four-colour graphics mode.
inline constexpr int NoColourDisplayExit = 1;

// The whole program on the given platform, from the title to the exit; returns the exit code.
int runProgram(Platform& platform, const RunOptions& options = {});

// One game: the set-up (a new game, or the saved one going on, which the observers are told in
// `continuedNote`), the turns, and the wait for New game or Quit after its end.
void playGame(Platform& platform, ProgramState& state, const ObserverList& observers = {},
              std::string_view newGameNote = texts::StatusNewGameCtrlN,
              const SavedGame* continued = nullptr,
              std::string_view continuedNote = texts::NoteContinuedCtrlN);

// The set-up of a game: the opening position and board, a blank move record, the person on
// Black to move with the board upright, both clocks at zero, and the per-game flags.
void newGame(Game& game);

// Turns until the game has ended: a side without a move draws; otherwise the game acts on what
// the turn hands back: its move is played and judged, or the game is left. The turn passes on
// after every turn.
void playTurns(Game& game);

// One turn of sideToMove: its clock is stamped, then the computer or the person chooses; the
// turn's move, which goes to the record's moveFrom and moveTo, may end the opening.
Turn playTurn(Game& game);

// After a game: Ctrl-N, Ctrl-Q or Esc and the answer to the question, until the game is left.
void awaitEndOfGame(Game& game);

}  // namespace orvak
