#pragma once

#include <cstdint>

#include "input/game_context.h"
#include "input/move_entry.h"

namespace orvak {

// One ordinary key of the person's turn: Enter picks up and puts down pieces (with the
// Princess's Escape), the control keys change sides, the board, the level and the switches,
// or ask about a new game or quitting. Any other code gets the rejection tone.
void handleCommand(GameContext& game, MoveEntry& entry, std::uint8_t key);

// The New game (Ctrl-N) or Quit (Ctrl-Q) question, or, for Esc after a game, the same
// question without a prompt. A Y leaves the game: for New game the game has ended, for Quit
// the program ends after it.
void askNewOrQuit(GameContext& game, std::uint8_t key);

}  // namespace orvak
