/*
 * Sets fairEscape by writing the state's field directly through a pointer.
 */
#include "game/game_loop.h"
#include "platform/sdl/sdl_backend.h"

void fair(orvak::ProgramState* runningState) {
    runningState->fairEscape = 1;
}
