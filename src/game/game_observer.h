#pragma once

#include <cstdint>
#include <string_view>

#include "game/turn_history.h"
#include "input/input_events.h"
#include "model/state.h"
#include "model/types.h"
#include "platform/backend.h"
#include "rules/judge.h"

namespace orvak {

class GameObserver;

// The game as an observer may read it during a call; the records live only for the call.
struct GameView {
    const ProgramState& state;
    const GameRecord& record;
    // The game's steps so far, the one it is making included once moveMade is told.
    const TurnHistory& history;
    // Everyone who watches the game, for an observer with news of its own to tell them (the
    // assist layer's hint); null where nobody else is to be told.
    GameObserver* watchers = nullptr;
};

// A move the game has played and judged.
struct CommittedTurn {
    Move move;
    Side side;
    bool byComputer;
    // The computer's search finished within its time (true for the person's moves).
    bool searchInTime;
    // The code on the target square before the move: Empty unless it captured.
    PieceCode captured;
    // The move's number in the game, counting both sides' moves from 1.
    std::uint16_t number;
    Verdict verdict;
};

// Why a game ended.
enum class GameEnd : std::uint8_t {
    PrincessCaptured,    // won by the side that took her
    ChiefCapturesChief,  // won by the side whose Chief took the other
    ChiefCaptured,       // drawn: a Chief taken by any other piece
    ForcesTooLow,        // drawn: too many moves with both sides weak
    NoMoves,             // drawn: the side to move had no move
};

struct GameResult {
    GameEnd end;
    // The side that won; meaningful only when the game was not drawn.
    Side winner;

    constexpr bool drawn() const {
        return end != GameEnd::PrincessCaptured && end != GameEnd::ChiefCapturesChief;
    }
};

// Sees a game as it runs; every call has a default that ignores it, so an observer overrides
// only what it needs. Calls come on the program's thread, in the order things happen, and must
// not allocate while a game runs. An observer only watches: it never changes the game.
class GameObserver {
  public:
    virtual ~GameObserver() = default;
    // After the set-up of a game.
    virtual void gameStarted(const GameView& /*game*/) {}
    // A side's turn begins: the computer thinks, or the person enters a move.
    virtual void turnStarted(const GameView& /*game*/, Side /*side*/, bool /*byComputer*/) {}
    // During move entry: the cursor and the piece picked up (square 0 for none); both 0 when
    // move entry ends.
    virtual void entryChanged(const GameView& /*game*/, Square /*cursor*/, Square /*selected*/) {}
    // During move entry: a cursor key towards the edge left the cursor on `cursor`.
    virtual void cursorBumped(const GameView& /*game*/, Square /*cursor*/) {}
    // During move entry: a key turned down, with the piece held (square 0 for none) and the
    // cursor.
    virtual void entryRefused(const GameView& /*game*/, EntryRefusal /*why*/, Square /*held*/,
                              Square /*cursor*/) {}
    // A key that means nothing at the moment was turned down with the tone.
    virtual void keyRefused(const GameView& /*game*/) {}
    // The message box shows `text` (empty when cleared); a prompt is a message too.
    virtual void messageShown(const GameView& /*game*/, std::string_view /*text*/) {}
    // A setting changed; the state holds its new value.
    virtual void settingChanged(const GameView& /*game*/, Setting /*setting*/) {}
    // Words for the person on what just happened that the picture does not show (a refused
    // Escape, a hint, a game that goes on); the text need not outlive the call. A note given
    // during a turn holds until that turn ends; one given before the first turn, until the
    // person's first turn ends.
    virtual void noteGiven(const GameView& /*game*/, std::string_view /*note*/) {}
    // The clock of the side's turn stops before the move is made: the computer has chosen, its
    // clock charged, and its tone follows.
    virtual void clockStopped(const GameView& /*game*/, Side /*side*/) {}
    // A move is chosen and made: the state and the record hold the game after it, judged. Its
    // animation, its line in the record and its verdict's tones and message follow, and then
    // turnCommitted.
    virtual void moveMade(const GameView& /*game*/, const CommittedTurn& /*turn*/) {}
    // After a move has been played, recorded on the panel and judged.
    virtual void turnCommitted(const GameView& /*game*/, const CommittedTurn& /*turn*/) {}
    // The person's last move and the computer's answer are taken back: the state, the record and
    // the history hold the game as the person's turn before them began, drawn again; the
    // person's turn follows.
    virtual void turnsTakenBack(const GameView& /*game*/) {}
    // The game has ended; the program waits for New game or Quit.
    virtual void gameOver(const GameView& /*game*/, GameResult /*result*/) {}
    // The person asks about the game (a question of the assist requests' range); whoever
    // answers in words does, the game is not changed.
    virtual void questionAsked(const GameView& /*game*/, AssistRequest /*question*/) {}
    // The game is left: after its end, for a new game or to quit, or because the run was
    // stopped from outside.
    virtual void gameLeft(const GameView& /*game*/) {}
    // A review of a game begins while the game waits for a key, or ends with the game as it
    // stood: the keys read in between were the review's, not the game's.
    virtual void reviewStarted(const GameView& /*game*/) {}
    virtual void reviewLeft(const GameView& /*game*/) {}
};

}  // namespace orvak
