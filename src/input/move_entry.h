#pragma once

#include <cstdint>

#include "input/game_context.h"
#include "model/turn.h"
#include "model/types.h"

namespace orvak {

// The state of one person's turn: where the cursor stands, the piece picked up (0 for none),
// the move found in the record's moves, and how the turn ends once moveChosen is set.
struct MoveEntry {
    Square cursor = squareOf(0);
    Square selected = squareOf(0);
    bool moveChosen = false;
    bool found = false;
    std::uint16_t moveIndex = 0;
    TurnEnd end = TurnEnd::Moved;
};

// The person's turn: keys are read until a move is chosen, a command ends the turn without a
// move, or the game is to be left; returns which, with the chosen move. The cursor and the
// piece picked up are reported to the game's events as they change.
Turn enterMove(GameContext& game);

// Moves the board cursor one square in the direction the key (a cursor-pad scan code) shows on
// screen; at the edge of the board nothing happens. A picked-up piece keeps its mark.
void moveCursor(GameContext& game, MoveEntry& entry, std::uint8_t key);

}  // namespace orvak
