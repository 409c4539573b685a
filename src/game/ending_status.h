#pragma once

#include <string_view>

#include "game/game_observer.h"

namespace orvak {

// The status naming who won or why the game is drawn, and what to press next. `personDecided`
// says whether the move that decided a win was the person's; the draws do not read it.
std::string_view endingStatus(GameEnd end, bool personDecided);

}  // namespace orvak
