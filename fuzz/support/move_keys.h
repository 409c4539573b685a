#pragma once

#include "model/types.h"
#include "platform/headless/headless_backend.h"

namespace orvak::reliability {

// Queues the cursor keys that take the cursor from one square to another, each step the one
// cursor key that moves that way on the board as it is shown.
void queueCursorWalk(HeadlessBackend& backend, bool upright, Square from, Square to);

// Queues a whole move wherever the cursor stands: the cursor is first pushed into the screen's
// top left corner, then walked to the piece, Enter, walked to the target, Enter.
void queueMoveKeys(HeadlessBackend& backend, bool upright, Square from, Square to);

}  // namespace orvak::reliability
