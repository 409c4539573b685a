#pragma once

#include <cstdint>

#include "input/game_context.h"
#include "model/types.h"

namespace orvak {

// The state of one person's turn: where the cursor stands, the piece picked up (0 for none),
// and the move found in the record's moves.
struct MoveEntry {
    Square cursor = squareOf(0);
    Square selected = squareOf(0);
    bool moveChosen = false;
    bool found = false;
    std::uint16_t moveIndex = 0;
};

// The person's turn: keys are read until a move is chosen, a command ends the turn without a
// move, or the game is left. A chosen move goes to the record's moveFrom and moveTo.
void enterMove(GameContext& game);

// Moves the board cursor one square in the direction the key (a cursor-pad scan code) shows on
// screen; at the edge of the board nothing happens. A picked-up piece keeps its mark.
void moveCursor(GameContext& game, MoveEntry& entry, std::uint8_t key);

}  // namespace orvak
