#pragma once

#include <cstdint>

#include "engine/search.h"
#include "model/position.h"
#include "model/state.h"
#include "model/types.h"

namespace orvak {

// The steps of the computer's turn that the person sees and hears, in the order they happen.
// A fallback plays a turn of its own within the turn, so TurnEnded may come more than once.
enum class ChoiceEvent : std::uint8_t {
    EscapeTaken,      // the Princess escapes: her Escape moves are searched next
    PrincessTrapped,  // no Escape left: a capture of the person's Chief is tried
    NoMove,           // the list was empty: the game ends drawn
    TurnEnded,        // a turn's choice is made: its clock is charged
};

// What the move choice needs from the game around it besides the records: the search's mark
// and clock, chance, and a place to report its steps.
class ChoiceHooks : public SearchHooks {
  public:
    // An integer in 0..n-1 from the game's random generator.
    virtual int randomBelow(int n) = 0;
    virtual void announce(ChoiceEvent event) = 0;
};

// How the computer's turn ended.
enum class ChoiceOutcome : std::uint8_t {
    Chosen,   // a move, found by the shortcuts, the opening choice or the search
    Escaped,  // a move among the Princess's Escape moves
    Trapped,  // no safe move and no Escape: a capture of the Chief, or the unsafe choice
    NoMove,   // nothing to play: the game ends drawn and is left
};

struct ComputerChoice {
    Move move;
    ChoiceOutcome outcome = ChoiceOutcome::Chosen;
};

// The computer's whole choice on `list` (at the top level the record's moves) under the game's
// settings: the move, or the outcome NoMove when there is none, in which case `previous` is
// handed back. Works in `work` and may spend the Princess's Escape.
ComputerChoice chooseComputerMove(const EngineSettings& settings, EngineWork& work,
                                  GameRecord& record, MoveList& list, ChoiceHooks& hooks,
                                  Move previous = {});

// Random order within runs of moves whose from-squares hold the same code.
void shuffleRuns(const Position& position, MoveList& list, ChoiceHooks& hooks);

}  // namespace orvak
