// The page's speed check of the stronger computer (web/tests/strong_speed.mjs): its game against
// itself from the set-up, a move a call, as the benchmark BM_StrongSelfPlay plays it natively.
// It uses the program's one strong search, so it is called only while the person is to move.

#include <emscripten/emscripten.h>

#include "engine/strong_self_play.h"

namespace {

orvak::StrongSelfPlay selfPlay;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void orvak_web_strong_restart() {
    selfPlay.restart();
}

// One move at `level`: the positions its search visited, 0 once the game is over.
EMSCRIPTEN_KEEPALIVE double orvak_web_strong_step(int level) {
    return static_cast<double>(selfPlay.step(level).nodes);
}
}
