#pragma once

#include <string_view>

#include "input/game_context.h"

namespace orvak {

// The panel's message box, with the change reported to the game's events.
void showMessage(GameContext& game, std::string_view text);
void clearMessage(GameContext& game);

}  // namespace orvak
