/*
 * Turns the fair escape on through its setter, not the field.
 */
#include "game/game_loop.h"
#include "lab/notation.h"
#include "model/settings.h"
#include "platform/headless/headless_backend.h"
#include "script.h"

void fair(orvak::ProgramState& state) {
    orvak::setFairEscape(state, true);
}
