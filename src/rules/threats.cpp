#include "rules/threats.h"

namespace orvak {

ChiefLocation findChief(Side side, const Position& position) {
    const Square* list = position.pieces[side == Orange ? 0 : 1];
    const int count = position.pieceCount[side == Orange ? 0 : 1];
    // Entries after the count are stale; with fewer than five pieces only the live ones count.
    for (int i = count < 5 ? count : 5; i >= 1; --i) {
        if (isChief(position.squares[index(list[i])])) {
            return {true, list[i]};
        }
    }
    return {false, list[0]};
}

bool chiefMeetsChief(MoveList& moves, Side side, const Position& position) {
    const Square own = findChief(side, position).square;
    const ChiefLocation theirs = findChief(other(side), position);
    if (!theirs.found) {
        return true;
    }
    moves.to[0] = own;
    moves.from[0] = theirs.square;
    int i = moves.count;
    while (!((moves.from[i] == own && moves.to[i] == theirs.square) ||
             (moves.from[i] == theirs.square && moves.to[i] == own))) {
        --i;
    }
    return i > 0;
}

bool princessInDanger(MoveList& moves, Side side, const Position& position) {
    const int count = position.pieceCount[side == Orange ? 0 : 1];
    // With no piece left the last entry would be the list's sentinel, not a Princess.
    if (count == 0) {
        return true;
    }
    const Square princess = position.pieces[side == Orange ? 0 : 1][count];
    if (!isPrincess(position.squares[index(princess)])) {
        return true;
    }
    moves.to[0] = princess;
    int i = moves.count;
    while (moves.to[i] != princess) {
        --i;
    }
    return i > 0;
}

}  // namespace orvak
