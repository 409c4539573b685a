/*
 * Judges from the game state alone, changing nothing, whether a click may count as a move.
 */
#include "click_gate.h"

#include "input/keys.h"

namespace orvak {

bool inMoveEntry(const ProgramState& state, const GameRecord& record) {
    if (state.gameEnded != 0 || record.leaveGame != 0 || record.sideToMove != state.humanSide) {
        return false;
    }
    const std::uint8_t key = state.lastKey;
    // Ctrl codes count only as ordinary keys; plus and minus count either way.
    const bool ordinary = state.lastKeyExtended == 0;
    const bool promptOpen = (ordinary && (key == KeyCtrlL || key == KeyCtrlN || key == KeyCtrlQ)) ||
                            key == KeyPlus || key == KeyMinus;
    return !promptOpen;
}

}  // namespace orvak
