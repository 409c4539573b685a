/*
 * Checks the opening position and the two plain records behind it, the position and the move list.
 * The set-up checks each build a fresh position through one helper, which fills the memory with a
 * pattern before setting up, and then compare board, piece lists and flags with each other. The
 * record checks read raw bytes and entry numbers, so they also pin the order of the fields and the
 * lists' counting from 1. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "model/position.h"
#include "model/state.h"

namespace orvak {
namespace {

Position openingPosition() {
    Position position;
    // The pattern makes a forgotten field visible: anything setUpPosition does not write stays
    // 0xAB, whereas fresh memory might happen to hold the right zero.
    std::memset(&position, 0xAB, sizeof position);
    setUpPosition(position);
    return position;
}

TEST(SideSwitch, OtherSwapsTheSidesAndMapsAnythingElseToOrange) {
    EXPECT_EQ(other(Orange), Black);
    EXPECT_EQ(other(Black), Orange);
    EXPECT_EQ(other(static_cast<Side>(7)), Orange);
}

TEST(OpeningSetUp, BoardIsUnchangedByAHalfTurn) {
    const Position position = openingPosition();
    for (int q = 0; q < 256; ++q) {
        const PieceCode a = position.squares[q];
        // On a 16 by 16 board 255 - q is the square after a half turn. Row 3, column 7 is 55, and
        // 255 - 55 = 200 is row 12, column 8, so the Orange Princess lands on the Black one.
        const PieceCode b = position.squares[255 - q];
        // Codes from Empty upwards are not pieces and must match exactly. Piece codes lie below
        // Empty and must agree in kind but differ in side.
        if (a >= Empty) {
            EXPECT_EQ(a, b) << "square " << q;
        } else {
            ASSERT_TRUE(isPiece(b)) << "square " << q;
            EXPECT_EQ(kindOf(a), kindOf(b)) << "square " << q;
            EXPECT_NE(isOrangePiece(a), isOrangePiece(b)) << "square " << q;
        }
    }
}

TEST(OpeningSetUp, BorderRingAndEmptyMiddle) {
    const Position position = openingPosition();
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const PieceCode code = position.squares[index(makeSquare(row, column))];
            // The playing area is the 10 by 10 block from 3 to 12, which leaves a border three
            // squares wide on each side.
            const bool playing = row >= 3 && row <= 12 && column >= 3 && column <= 12;
            if (!playing) {
                EXPECT_EQ(code, Border);
            } else if (row >= 5 && row <= 10) {
                EXPECT_EQ(code, Empty);
            } else {
                EXPECT_TRUE(isPiece(code));
            }
        }
    }
    EXPECT_EQ(position.squares[index(makeSquare(3, 7))], pieceOf(Orange, Princess));
    EXPECT_EQ(position.squares[index(makeSquare(3, 8))], pieceOf(Orange, Chief));
    EXPECT_EQ(position.squares[index(makeSquare(12, 7))], pieceOf(Black, Chief));
    EXPECT_EQ(position.squares[index(makeSquare(12, 8))], pieceOf(Black, Princess));
}

TEST(OpeningSetUp, PieceListsNameEveryPieceOnceWithChiefFifthAndPrincessLast) {
    const Position position = openingPosition();
    // Entry 0 is a filler that keeps the index equal to the list position, as the piece lists
    // count from 1. The same kinds serve both sides.
    static constexpr PieceCode OrangeKinds[21] = {
        Thoat,   Dwar,    Dwar,    Flier,   Flier,   Chief,   Thoat,
        Thoat,   Panthan, Panthan, Panthan, Panthan, Panthan, Panthan,
        Panthan, Panthan, Padwar,  Padwar,  Warrior, Warrior, Princess};
    for (Side side : {Orange, Black}) {
        EXPECT_EQ(position.pieceCount[index(side)], 20);
        EXPECT_EQ(position.pieces[index(side)][0], squareOf(0));
        int onBoard = 0;
        for (int q = 0; q < 256; ++q) {
            onBoard += isPieceOf(position.squares[q], side) ? 1 : 0;
        }
        // Twenty pieces on the board, together with twenty different list entries that each name a
        // matching piece, mean that no piece is missing from the list.
        EXPECT_EQ(onBoard, 20);
        for (int i = 1; i <= 20; ++i) {
            const Square sq = position.pieces[index(side)][i];
            EXPECT_EQ(position.squares[index(sq)], pieceOf(side, OrangeKinds[i])) << "entry " << i;
            for (int j = 1; j < i; ++j) {
                EXPECT_NE(position.pieces[index(side)][j], sq);
            }
            // The second start list is the first turned by a half turn, entry by entry, so both
            // sides keep the same kind at the same list position.
            EXPECT_EQ(StartLists[1][i], squareOf(255 - index(StartLists[0][i])));
        }
    }
}

TEST(OpeningSetUp, ClearsSpareMovesFlagsAndCaptureSlots) {
    const Position position = openingPosition();
    // Reading the record as bytes covers each field and any padding as well.
    const auto* spare = reinterpret_cast<const std::uint8_t*>(&position.spareMoves);
    for (std::size_t i = 0; i < sizeof(MoveList); ++i) {
        ASSERT_EQ(spare[i], 0) << "byte " << i;
    }
    EXPECT_EQ(position.escapeUsed[0], 0);
    EXPECT_EQ(position.escapeUsed[1], 0);
    EXPECT_EQ(position.chiefTakenBy, Empty);
    EXPECT_EQ(position.princessTakenBy, Empty);
}

TEST(PositionRecord, ACopyCarriesTheFlagsAndTheEntryLayoutIsAsStated) {
    Position position = openingPosition();
    position.escapeUsed[1] = 1;
    position.chiefTakenBy = Padwar;
    position.princessTakenBy = pieceOf(Black, Panthan);
    const Position copy = position;
    EXPECT_EQ(std::memcmp(&copy, &position, sizeof position), 0);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&position);
    // The squares take the first 256 bytes and each side's list 21 more, so entry 5 of the second
    // list is byte 256 + 21 + 5 = 282. Moving or resizing a field breaks these offsets, and new
    // piece codes break the values 3 and 9.
    EXPECT_EQ(bytes[256 + 21 * 1 + 5], index(position.pieces[1][5]));
    EXPECT_EQ(bytes[1026], 1);
    EXPECT_EQ(bytes[1027], 3);
    EXPECT_EQ(bytes[1028], 9);
}

TEST(MoveListRecord, ScoresRoundTripAndAFullListDropsTheNextMove) {
    MoveList moves{};
    moves.setScore(180, -32767);
    moves.setScore(1, 1234);
    EXPECT_EQ(moves.score(180), -32767);
    EXPECT_EQ(moves.score(1), 1234);
    // Entries count from 1, so i = 179 fills entry 180, the last. The remaining 20 moves are
    // dropped without changing the count, the last entry or the score set before.
    for (int i = 0; i < 200; ++i) {
        moves.append(static_cast<Square>(i), static_cast<Square>(i + 1));
    }
    EXPECT_EQ(moves.count, 180);
    EXPECT_EQ(moves.from[180], squareOf(179));
    EXPECT_EQ(moves.score(180), -32767);
}

}  // namespace
}  // namespace orvak
