#pragma once

#include "model/types.h"

namespace orvak {

// Whether the person's Escape may land on a square holding `target` (already known not to be
// one of the Princess's own side). The rules let her land on any enemy piece; the fair Escape
// also refuses the enemy Princess, so that an Escape cannot win the game on the spot.
bool escapeTargetAllowed(PieceCode target, bool fairEscape);

}  // namespace orvak
