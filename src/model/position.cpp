/*
 * Builds the opening position from two separate descriptions, the board squares and the piece
 * lists, which must agree on where each piece stands. The two set-up halves write different fields
 * and together cover all of Position, so a used position can be set up again without clearing it
 * first.
 */
#include "model/position.h"

namespace orvak {

namespace {

// Orange's opening piece list as mailbox indices; Black's entry i is 255 minus Orange's.
constexpr std::uint8_t OrangeStartIndices[PieceListSize] = {
    0x00, 0x3A, 0x35, 0x39, 0x36, 0x38, 0x4C, 0x43, 0x4A, 0x45, 0x49,
    0x48, 0x46, 0x47, 0x4B, 0x44, 0x3B, 0x34, 0x3C, 0x33, 0x37,
};

// Subtracting from 255 turns the board by half: Orange's entry 1 is 0x3A (row 3, column 10), so
// Black's is 0xC5 (row 12, column 5), and both hold a Dwar. The loop starts at 1 so that entry 0
// stays 0 for both sides.
constexpr std::array<Square, PieceListSize> startList(Side side) {
    std::array<Square, PieceListSize> result{};
    for (int i = 1; i < PieceListSize; ++i) {
        const int orange = OrangeStartIndices[i];
        result[i] = squareOf(side == Orange ? orange : 255 - orange);
    }
    return result;
}

// Back rows' kinds from column 3 to 12; the Chief and Princess face each other across the board.
constexpr PieceCode OrangeBackRow[10] = {Warrior, Padwar, Dwar, Flier,  Princess,
                                         Chief,   Flier,  Dwar, Padwar, Warrior};
// This is Orange's row read backwards, as the half-turn in startList requires; changing one row
// alone would break the match with the lists.
constexpr PieceCode BlackBackRow[10] = {Warrior,  Padwar, Dwar, Flier,  Chief,
                                        Princess, Flier,  Dwar, Padwar, Warrior};

}  // namespace

const std::array<std::array<Square, PieceListSize>, 2> StartLists = {startList(Orange),
                                                                     startList(Black)};

void setUpSquares(Position& position) {
    // All 256 squares are written first, so the pieces placed below overwrite Empty squares and
    // rows 5 to 10 stay empty.
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            position.squares[index(makeSquare(row, column))] =
                isPlayingArea(row, column) ? Empty : Border;
        }
    }
    for (int column = 3; column <= 12; ++column) {
        position.squares[index(makeSquare(3, column))] = pieceOf(Orange, OrangeBackRow[column - 3]);
        position.squares[index(makeSquare(12, column))] = pieceOf(Black, BlackBackRow[column - 3]);
        const bool edge = column == 3 || column == 12;
        position.squares[index(makeSquare(4, column))] =
            edge ? pieceOf(Orange, Thoat) : pieceOf(Orange, Panthan);
        position.squares[index(makeSquare(11, column))] =
            edge ? pieceOf(Black, Thoat) : pieceOf(Black, Panthan);
    }
}

void setUpListsAndFlags(Position& position) {
    for (Side side : {Orange, Black}) {
        for (int i = 0; i < PieceListSize; ++i) {
            position.pieces[index(side)][i] = StartLists[index(side)][i];
        }
        // One less than PieceListSize, since entry 0 holds no piece.
        position.pieceCount[index(side)] = 20;
        position.escapeUsed[index(side)] = 0;
    }
    std::memset(&position.spareMoves, 0, sizeof position.spareMoves);
    // Empty stands for no capture, because a zero byte would be the code of an Orange Thoat.
    position.chiefTakenBy = Empty;
    position.princessTakenBy = Empty;
}

void setUpPosition(Position& position) {
    setUpSquares(position);
    setUpListsAndFlags(position);
}

}  // namespace orvak
