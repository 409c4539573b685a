#pragma once

#include "model/types.h"

namespace orvak {

// Whether the person's Escape may land on a square holding `target` (already known not to be
// one of the Princess's own side). The rules let her land on any enemy piece; the fair Escape
// also refuses the enemy Princess and the enemy Chief, so that an Escape never ends the game on
// the spot: taking the Princess would win it, taking the Chief (with a piece other than a
// Chief) would draw it.
bool escapeTargetAllowed(PieceCode target, bool fairEscape);

}  // namespace orvak
