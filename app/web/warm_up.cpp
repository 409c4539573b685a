// The computer's search run once for nothing, while the page is idle after its first picture:
// the browser compiles the program's code in stages, and the search's code runs at its full
// speed only once it has run for a while. Warmed up so, the computer's first reply in a fresh
// page costs what a later one does.

#include <emscripten/emscripten.h>

#include "engine/engine_settings.h"
#include "engine/hint.h"
#include "model/position.h"
#include "model/types.h"

extern "C" {

// The hint's search for Orange on an opening position of its own: it uses nothing random, no
// clock and only areas of its own, so the game goes on exactly as it would have. The move's
// from-square, so that the search is not left out as unused.
EMSCRIPTEN_KEEPALIVE int orvak_web_warm_up() {
    orvak::Position position{};
    orvak::setUpPosition(position);
    return static_cast<int>(orvak::hintMove(orvak::EngineSettings{}, position, orvak::Orange).from);
}
}
