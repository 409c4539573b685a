#include "rules/invariants.h"

#include <string>

namespace orvak {

namespace {

bool onPlayingArea(int square) {
    const int row = square >> 4;
    const int column = square & 15;
    return row >= 3 && row <= 12 && column >= 3 && column <= 12;
}

std::string squareText(int square) {
    return "square " + std::to_string(square >> 4) + "," + std::to_string(square & 15);
}

std::string sideText(int side) {
    return side == 0 ? "orange" : "black";
}

std::string checkBoard(const Position& position) {
    for (int square = 0; square < 256; ++square) {
        const PieceCode code = position.squares[square];
        if (!onPlayingArea(square) && code != Border) {
            return squareText(square) + " outside the board is not Border";
        }
        if (onPlayingArea(square) && code > Empty) {
            return squareText(square) + " on the board holds code " + std::to_string(code);
        }
    }
    return {};
}

std::string checkList(const Position& position, Side side, int listedAt[256]) {
    const int count = position.pieceCount[side];
    const std::string name = sideText(side);
    if (count > PieceListSize - 1) {
        return name + " count " + std::to_string(count) + " exceeds 20";
    }
    for (int i = 1; i <= count; ++i) {
        const Square square = position.pieces[side][i];
        const std::string entry = name + " entry " + std::to_string(i);
        if (!isPieceOf(position.squares[square], side)) {
            return entry + " (" + squareText(square) + ") holds no " + name + " piece";
        }
        if (listedAt[square] != 0) {
            return entry + " repeats " + squareText(square);
        }
        listedAt[square] = i;
        const PieceCode code = position.squares[square];
        if (isChief(code) && i > 5) {
            return name + " chief in entry " + std::to_string(i);
        }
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
    for (Side side = 0; side < 2; ++side) {
        problem = checkList(position, side, listedAt);
        if (!problem.empty()) {
            return problem;
        }
    }
    for (int square = 0; square < 256; ++square) {
        if (isPiece(position.squares[square]) && listedAt[square] == 0) {
            return squareText(square) + " holds an unlisted piece";
        }
    }
    if (position.chiefTakenBy > Empty) {
        return "chiefTakenBy holds code " + std::to_string(position.chiefTakenBy);
    }
    if (position.princessTakenBy > Empty) {
        return "princessTakenBy holds code " + std::to_string(position.princessTakenBy);
    }
    for (Side side = 0; side < 2; ++side) {
        if (position.escapeUsed[side] > 1) {
            return sideText(side) + " escape flag is " + std::to_string(position.escapeUsed[side]);
        }
    }
    return {};
}

}  // namespace orvak
