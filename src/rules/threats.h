#pragma once

#include "model/position.h"
#include "model/types.h"

namespace orvak {

// Where a side's Chief stands: found when one of entries 5..1 holds a Chief; otherwise
// square is the content of the list's sentinel entry 0.
struct ChiefLocation {
    bool found;
    Square square;
};

ChiefLocation findChief(Side side, const Position& position);

// True when the other side's Chief is gone, or `moves` holds a move between the two Chiefs'
// squares in either direction. Writes the list's sentinel entry 0.
bool chiefMeetsChief(MoveList& moves, Side side, const Position& position);

// True when side's Princess is gone, or some move of `moves` lands on her square.
// Writes the list's sentinel entry 0.
bool princessInDanger(MoveList& moves, Side side, const Position& position);

}  // namespace orvak
