#pragma once

#include "engine/engine_settings.h"
#include "model/position.h"
#include "model/types.h"

namespace orvak {

// The move the computer would choose for `side` on `position`: its search at the game's depth
// with the game's Thoat rule, over the side's moves in the order they are generated, run to its
// end. Nothing random and no clock is used and the search works in areas of its own, so asking
// for it leaves the game exactly as it was. A move from square 0 when `side` has no move.
Move hintMove(const EngineSettings& state, const Position& position, Side side);

}  // namespace orvak
