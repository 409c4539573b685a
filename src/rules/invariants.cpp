/*
 * Tests positions against the rules they must keep and stops at the first breach, so the order of
 * the checks decides which problem is named. checkPosition scans the board, walks each side's
 * list, then looks for pieces that no list names; the walks fill one listedAt table, which that
 * last scan reads. checkMoveStep stands apart: it works out from the earlier position what the
 * later one should hold and compares the two, without looking at the piece lists.
 */
#include "rules/invariants.h"

#include <string>

namespace orvak {

namespace {

// The high four bits come first, then the low four: square 53 (0x35) reads "square 3,5".
std::string squareText(int square) {
    return "square " + std::to_string(square >> 4) + "," + std::to_string(square & 15);
}

std::string sideText(Side side) {
    return side == Orange ? "orange" : "black";
}

std::string checkBoard(const Position& position) {
    for (int square = 0; square < 256; ++square) {
        const PieceCode code = position.squares[square];
        const bool playing = isPlayingSquare(static_cast<Square>(square));
        if (!playing && code != Border) {
            return squareText(square) + " outside the board is not Border";
        }
        // Empty is the highest code a playing square may hold, so one comparison rejects
        // everything above it.
        if (playing && code > Empty) {
            return squareText(square) + " on the board holds code " + std::to_string(index(code));
        }
    }
    return {};
}

// Writes each entry's number into listedAt at its square. Entries count from 1, which leaves 0
// free to mean unlisted; the caller must pass the table zeroed.
std::string checkList(const Position& position, Side side, int listedAt[256]) {
    const int count = position.pieceCount[index(side)];
    const std::string name = sideText(side);
    // Must come before the loop, which would otherwise read past the end of the list.
    if (count > PieceListSize - 1) {
        return name + " count " + std::to_string(count) + " exceeds 20";
    }
    for (int i = 1; i <= count; ++i) {
        const Square square = position.pieces[index(side)][i];
        const std::string entry = name + " entry " + std::to_string(i);
        if (!isPieceOf(position.squares[index(square)], side)) {
            return entry + " (" + squareText(index(square)) + ") holds no " + name + " piece";
        }
        // A nonzero mark means an earlier entry already named this square.
        if (listedAt[index(square)] != 0) {
            return entry + " repeats " + squareText(index(square));
        }
        listedAt[index(square)] = i;
        const PieceCode code = position.squares[index(square)];
        if (isChief(code) && i > 5) {
            return name + " chief in entry " + std::to_string(i);
        }
        // With a count of 12, a princess in entry 11 fails. A list without a princess passes.
        if (isPrincess(code) && i != count) {
            return name + " princess in entry " + std::to_string(i) + " of " +
                   std::to_string(count);
        }
    }
    return {};
}

}  // namespace

std::string checkPosition(const Position& position) {
    std::string problem = checkBoard(position);
    if (!problem.empty()) {
        return problem;
    }
    int listedAt[256] = {};
    for (Side side : {Orange, Black}) {
        problem = checkList(position, side, listedAt);
        if (!problem.empty()) {
            return problem;
        }
    }
    // The walks proved that each entry has its piece; this proves the reverse, that each piece has
    // its entry.
    for (int square = 0; square < 256; ++square) {
        if (isPiece(position.squares[square]) && listedAt[square] == 0) {
            return squareText(square) + " holds an unlisted piece";
        }
    }
    if (position.chiefTakenBy > Empty) {
        return "chiefTakenBy holds code " + std::to_string(index(position.chiefTakenBy));
    }
    if (position.princessTakenBy > Empty) {
        return "princessTakenBy holds code " + std::to_string(index(position.princessTakenBy));
    }
    for (Side side : {Orange, Black}) {
        if (position.escapeUsed[index(side)] > 1) {
            return sideText(side) + " escape flag is " +
                   std::to_string(position.escapeUsed[index(side)]);
        }
    }
    return {};
}

std::string checkMoveStep(const Position& before, Square from, Square to, Side side,
                          const Position& after) {
    const PieceCode mover = before.squares[index(from)];
    const PieceCode target = before.squares[index(to)];
    const Side opp = other(side);
    if (!isPieceOf(mover, side)) {
        return "the move starts on " + squareText(index(from)) + " without a " + sideText(side) +
               " piece";
    }
    // This also rejects a move with from equal to to, since that square holds the mover's own
    // piece.
    if (isPieceOf(target, side) || !isPlayingSquare(to)) {
        return "the move ends on " + squareText(index(to)) + " holding code " +
               std::to_string(index(target));
    }
    for (int square = 0; square < 256; ++square) {
        // For a move from 53 to 54, 53 must be Empty, 54 must hold the mover, and the rest must be
        // as before.
        const PieceCode expected =
            square == index(from) ? Empty : (square == index(to) ? mover : before.squares[square]);
        if (after.squares[square] != expected) {
            return "after the move " + squareText(square) + " holds code " +
                   std::to_string(index(after.squares[square]));
        }
    }
    const bool capture = isPiece(target);
    // If the mover's side has 12 pieces and the other 9, a capture must leave 12 and 8.
    if (after.pieceCount[index(side)] != before.pieceCount[index(side)] ||
        after.pieceCount[index(opp)] != before.pieceCount[index(opp)] - (capture ? 1 : 0)) {
        return "the counts went from " + std::to_string(before.pieceCount[0]) + "/" +
               std::to_string(before.pieceCount[1]) + " to " + std::to_string(after.pieceCount[0]) +
               "/" + std::to_string(after.pieceCount[1]);
    }
    // Without such a capture the slot must keep its earlier value; a later Chief capture replaces
    // the code already there.
    const PieceCode chiefTaker = isChief(target) ? mover : before.chiefTakenBy;
    const PieceCode princessTaker = isPrincess(target) ? mover : before.princessTakenBy;
    if (after.chiefTakenBy != chiefTaker || after.princessTakenBy != princessTaker) {
        return "the capture slots hold " + std::to_string(index(after.chiefTakenBy)) + " and " +
               std::to_string(index(after.princessTakenBy));
    }
    for (Side s : {Orange, Black}) {
        // Set in the side's own turn: by its Princess's long move or Escape, or when the
        // computer's fallback takes the Escape and its nested turn then plays another move.
        const bool mayBeSet = s == side;
        // A fall from 1 to 0 fails for either side, a rise from 0 to 1 only for the side not
        // moving.
        if (after.escapeUsed[index(s)] < before.escapeUsed[index(s)] ||
            (after.escapeUsed[index(s)] != before.escapeUsed[index(s)] && !mayBeSet)) {
            return sideText(s) + " escape flag went from " +
                   std::to_string(before.escapeUsed[index(s)]) + " to " +
                   std::to_string(after.escapeUsed[index(s)]) + " with code " +
                   std::to_string(index(mover)) + " moving from " + squareText(index(from)) +
                   " to " + squareText(index(to));
        }
    }
    return {};
}

}  // namespace orvak
