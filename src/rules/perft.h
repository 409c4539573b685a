#pragma once

#include <cstdint>

#include "model/position.h"
#include "model/types.h"

namespace orvak {

// The number of move sequences of `depth` moves, the first by `side` and the sides
// alternating, each move taken from its mover's generated list and made on a copy. No end of
// game stops a sequence and no Escape is played. Depth 0 gives 1.
std::uint64_t perft(const Position& position, Side side, int depth, bool fullThoatMove);

}  // namespace orvak
