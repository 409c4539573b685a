/*
 * Filters Escape landings by the target's kind.
 */
#include "rules/escape.h"

namespace orvak {

bool escapeTargetAllowed(PieceCode target, bool fairEscape) {
    // With `fairEscape` false, even an own piece passes.
    return !fairEscape || (!isPrincess(target) && !isChief(target));
}

}  // namespace orvak
