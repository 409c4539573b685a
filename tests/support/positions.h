#pragma once

#include <cstring>
#include <initializer_list>
#include <random>

#include "model/position.h"
#include "model/types.h"
#include "rules/make_move.h"

namespace orvak::testing {

// Builds positions for tests: an empty board, then pieces added one by one; each piece takes
// the next entry of its side's list, so the caller decides the list order. Every list entry
// after the last piece is 0, and neither capture slot holds a piece.
class BoardBuilder {
  public:
    BoardBuilder() {
        std::memset(&position_, 0, sizeof position_);
        setUpSquares(position_);
        for (int row = 3; row <= 12; ++row) {
            for (int column = 3; column <= 12; ++column) {
                position_.squares[index(makeSquare(row, column))] = Empty;
            }
        }
        position_.chiefTakenBy = Empty;
        position_.princessTakenBy = Empty;
    }

    BoardBuilder& put(int row, int column, Side side, PieceCode kind) {
        const Square square = makeSquare(row, column);
        position_.squares[index(square)] = pieceOf(side, kind);
        position_.pieces[index(side)][++position_.pieceCount[index(side)]] = square;
        return *this;
    }

    const Position& position() const { return position_; }

  private:
    Position position_;
};

// A piece placed by row and column.
struct Placed {
    PieceCode code;
    int row;
    int column;
};

// Twenty free Orange pieces with 191 moves between them, more than a move list keeps; the last
// listed is the Princess on (7,7).
inline constexpr Placed TwentyFreeOrangePieces[] = {
    {Chief, 9, 6},    {Flier, 7, 10},   {Flier, 12, 11},  {Dwar, 7, 4},     {Dwar, 8, 6},
    {Thoat, 5, 10},   {Thoat, 8, 11},   {Warrior, 12, 8}, {Warrior, 11, 6}, {Padwar, 12, 5},
    {Padwar, 3, 12},  {Panthan, 5, 6},  {Panthan, 5, 9},  {Panthan, 11, 8}, {Panthan, 4, 5},
    {Panthan, 5, 11}, {Panthan, 11, 3}, {Panthan, 9, 10}, {Panthan, 3, 10}, {Princess, 7, 7},
};

// An empty board with the given pieces, listed per side in the order given (so a Chief given
// first is entry 1 and a Princess given last is the last entry).
inline Position positionWith(std::initializer_list<Placed> pieces) {
    BoardBuilder board;
    for (const Placed& piece : pieces) {
        board.put(piece.row, piece.column, isOrangePiece(piece.code) ? Orange : Black,
                  kindOf(piece.code));
    }
    return board.position();
}

// The opening position.
inline Position openingPosition() {
    Position position;
    setUpPosition(position);
    return position;
}

// A list holding the given moves in order.
struct MoveSpec {
    Square from;
    Square to;
};

inline MoveList listOf(std::initializer_list<MoveSpec> moves) {
    MoveList list;
    std::memset(&list, 0, sizeof list);
    for (const MoveSpec& move : moves) {
        list.append(move.from, move.to);
    }
    return list;
}

// One step of random play: a move of `side` picked from `moves` (its whole list, not empty) is
// made on the position, and the turn passes.
inline void playRandomMove(Position& position, Side& side, const MoveList& moves,
                           std::mt19937& random) {
    const int pick = std::uniform_int_distribution<int>(1, moves.count)(random);
    makeMove(moves.from[pick], moves.to[pick], side, position);
    side = other(side);
}

}  // namespace orvak::testing
