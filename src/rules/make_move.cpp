/*
 * Plays a move on a position in two stages, the bookkeeping first and the squares second. The
 * order matters: the bookkeeping reads the mover and its target from squares that must still stand
 * as before the move.
 */
#include "rules/make_move.h"

namespace orvak {

namespace {

int distance(int a, int b) {
    return a > b ? a - b : b - a;
}

}  // namespace

void applyMoveToLists(Square from, Square to, Side side, Position& position) {
    const Side moverSide = side == Orange ? Orange : Black;
    const Side opp = other(side);
    const PieceCode mover = position.squares[index(from)];
    const PieceCode target = position.squares[index(to)];
    // Decided on the two codes alone; the side only chooses the lists.
    const bool capture = (isOrangePiece(mover) && isBlackPiece(target)) ||
                         (isBlackPiece(mover) && isOrangePiece(target));
    if (capture) {
        if (isChief(target)) {
            position.chiefTakenBy = mover;
        } else if (isPrincess(target)) {
            position.princessTakenBy = mover;
        }
        Square* list = position.pieces[index(opp)];
        const int count = position.pieceCount[index(opp)];
        // Entry 0 is a sentinel, not a piece, so the downward search ends even when no entry holds
        // the square.
        list[0] = to;
        int i = count;
        while (list[i] != to) {
            --i;
        }
        // Closes the gap and keeps the list order: with count 4 and the piece in entry 2, entries
        // 3 and 4 move to 2 and 3.
        for (; i < count; ++i) {
            list[i] = list[i + 1];
        }
        --position.pieceCount[index(opp)];
    } else if (isPrincess(mover) && position.escapeUsed[index(moverSide)] == 0) {
        // Three rows or columns leave the flag alone; four set it.
        if (distance(rowOf(to), rowOf(from)) > 3 || distance(columnOf(to), columnOf(from)) > 3) {
            position.escapeUsed[index(moverSide)] = 1;
        }
    }
    Square* list = position.pieces[index(moverSide)];
    list[0] = from;
    int i = position.pieceCount[index(moverSide)];
    while (list[i] != from) {
        --i;
    }
    // Overwrites in place, so the piece keeps its turn in the list; an unlisted `from` changes
    // entry 0 alone.
    list[i] = to;
}

void makeMove(Square from, Square to, Side side, Position& position) {
    applyMoveToLists(from, to, side, position);
    position.squares[index(to)] = position.squares[index(from)];
    position.squares[index(from)] = Empty;
}

}  // namespace orvak
