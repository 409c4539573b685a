/*
 * Carries one move through the game's state: the opening test reads the board as it stands before
 * the move, then the move is recorded, counted, made and judged, and the verdict sets the
 * remaining flags.
 */
#include "game/apply_move.h"

#include "model/position.h"
#include "rules/make_move.h"

namespace orvak {

namespace {

// The opening ends at the latest with the move after this many.
constexpr int OpeningMoves = 16;
// Rows 3-7 are Orange's half of the board, rows 8-12 Black's.
constexpr int FirstBlackHalfRow = 8;

}  // namespace

bool moveEndsOpening(const ProgramState& state, const Position& position, Move move, Side side) {
    const PieceCode* squares = position.squares;
    const int targetRow = rowOf(move.to);
    const bool farHalf =
        side == Orange ? targetRow >= FirstBlackHalfRow : targetRow < FirstBlackHalfRow;
    // movesPlayed does not yet count this move, so with 16 played the seventeenth ends the opening
    // wherever it goes.
    return squares[index(move.to)] != Empty || isChief(squares[index(move.from)]) || farHalf ||
           state.movesPlayed >= OpeningMoves;
}

AppliedMove applyMove(ProgramState& state, GameRecord& record, Move move, Side side) {
    Position& position = record.position;
    if (state.openingPhase != 0 && moveEndsOpening(state, position, move, side)) {
        state.openingPhase = 0;
    }
    record.moveFrom = move.from;
    record.moveTo = move.to;
    ++state.movesPlayed;
    // Read before makeMove, which puts the moving piece on this square.
    const PieceCode captured = position.squares[index(move.to)];
    makeMove(move.from, move.to, side, position);
    const Verdict verdict =
        judgeMove(position, side, state.forcesLowCount, record.moves, state.fullThoatMove != 0);
    // This verdict closes the opening even when the move passed the test above.
    if (verdict == Verdict::PrincessInDanger) {
        state.openingPhase = 0;
    }
    if (endsGame(verdict)) {
        state.gameEnded = 1;
    }
    return {captured, verdict};
}

}  // namespace orvak
