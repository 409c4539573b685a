#pragma once

#include <cstdint>

#include "engine/strong_search.h"
#include "model/position.h"
#include "model/types.h"

namespace orvak {

// A game the stronger computer plays against itself from the set-up, a move at a time, both
// sides at one level: the same positions wherever the program is built, so that the speed of
// its search natively and in the page compare move for move. Uses the program's one strong
// search: only between the game's turns.
class StrongSelfPlay {
  public:
    StrongSelfPlay() { restart(); }

    void restart();
    // The search of the side to move at `level`, its move played; a move from square 0 once the
    // game is over.
    StrongAnswer step(int level);
    bool over() const { return over_; }

  private:
    Position position_{};
    Side side_ = Black;
    bool over_ = false;
};

}  // namespace orvak
