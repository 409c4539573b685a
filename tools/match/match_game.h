#pragma once

#include <cstdint>
#include <string_view>

namespace orvak {

// One of the two computers of a match: the classic one, or the stronger one at a level.
struct Player {
    bool strong = false;
    int level = 9;
};

// "classic", or "strong:L" with L from 1 to 9; false for anything else.
bool parsePlayer(std::string_view text, Player& player);

enum class GameResult : std::uint8_t { OrangeWins, BlackWins, Drawn };

struct PlayedGame {
    GameResult result;
    int moves;  // moves made, both sides counted
};

// A whole game from the opening, Black first, as the game plays it: the same rules, the same
// end of the opening, the same verdicts; `seed` starts the random state both computers draw
// on. A game still going after `moveCap` moves is drawn.
PlayedGame playMatchGame(const Player& orange, const Player& black, std::uint32_t seed,
                         int moveCap);

}  // namespace orvak
