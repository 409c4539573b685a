/*
 * Turns a move given as two squares into key presses. queueMoveKeys cannot ask where the cursor
 * stands, so it drives it into a known corner first, then has queueCursorWalk lead it to each
 * square in turn.
 */
#include "move_keys.h"

#include <array>

#include "display/board.h"
#include "input/keys.h"

namespace orvak::reliability {

namespace {

// Rows and columns 3-12: nine steps reach any edge.
constexpr int EdgeSteps = 9;
constexpr std::array<std::uint8_t, 8> CursorScanCodes = {
    ScanHome, ScanUp, ScanPageUp, ScanLeft, ScanRight, ScanEnd, ScanDown, ScanPageDown};

int sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

void queueCursorWalk(HeadlessBackend& backend, bool upright, Square from, Square to) {
    Square at = from;
    while (at != to) {
        const int rowStep = sign(rowOf(to) - rowOf(at));
        const int columnStep = sign(columnOf(to) - columnOf(at));
        // Steps run diagonally until one coordinate matches, then straight. A square is row * 16 +
        // column, so going from row 5, column 5 towards row 3, column 6 first leads from 85 to 70.
        const auto next = static_cast<Square>(at + rowStep * 16 + columnStep);
        for (const std::uint8_t scanCode : CursorScanCodes) {
            if (cursorStep(at, scanCode, upright) == next) {
                backend.queueExtendedKey(scanCode);
                break;
            }
        }
        at = next;
    }
}

void queueMoveKeys(HeadlessBackend& backend, bool upright, Square from, Square to) {
    for (int i = 0; i < EdgeSteps; ++i) {
        backend.queueExtendedKey(ScanUp);
    }
    for (int i = 0; i < EdgeSteps; ++i) {
        backend.queueExtendedKey(ScanLeft);
    }
    // On a board shown turned round, the screen's top left corner is the square 12, 12.
    const Square corner = upright ? makeSquare(3, 3) : makeSquare(12, 12);
    queueCursorWalk(backend, upright, corner, from);
    backend.queueKey(KeyEnter);
    queueCursorWalk(backend, upright, from, to);
    backend.queueKey(KeyEnter);
}

}  // namespace orvak::reliability
