/*
 * Decides by the kind of piece alone; without fairEscape every target passes.
 */
#include "rules/escape.h"

namespace orvak {

bool escapeTargetAllowed(PieceCode target, bool fairEscape) {
    return !fairEscape || !isPrincess(target);
}

}  // namespace orvak
