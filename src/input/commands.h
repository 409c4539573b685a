#pragma once

#include <cstdint>

#include "input/game_context.h"
#include "input/move_entry.h"

namespace orvak {

// One ordinary key of the person's turn: Enter picks up and puts down pieces (with the
// Princess's Escape), the control keys change sides, the board, the level and the switches,
// or ask about a new game or quitting. Any other code gets the rejection tone.
void handleCommand(GameContext& game, MoveEntry& entry, std::uint8_t key);

// The person's answer to the question whether to leave the game.
enum class LeaveAnswer : std::uint8_t {
    Stay,     // anything but Y
    NewGame,  // Y to New game, or to Esc after a game
    Quit,     // Y to Quit: the program ends after the game
};

// The New game (Ctrl-N) or Quit (Ctrl-Q) question, or, for Esc after a game, the same
// question without a prompt. Within a turn, a Y ends the turn (see MoveEntry::end).
LeaveAnswer askNewOrQuit(GameContext& game, std::uint8_t key);

}  // namespace orvak
