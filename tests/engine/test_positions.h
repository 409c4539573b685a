#pragma once

#include <cstring>
#include <initializer_list>

#include "model/position.h"
#include "model/types.h"

namespace orvak::testing {

// A piece placed by row and column.
struct Placed {
    PieceCode code;
    int row;
    int column;
};

// An empty board with the given pieces, listed per side in the order given (so a Chief given
// first is entry 1 and a Princess given last is the last entry); every other list entry is 0.
inline Position positionWith(std::initializer_list<Placed> pieces) {
    Position position;
    std::memset(&position, 0, sizeof position);
    setUpSquares(position);
    for (int row = 3; row <= 12; ++row) {
        for (int column = 3; column <= 12; ++column) {
            position.squares[makeSquare(row, column)] = Empty;
        }
    }
    for (const Placed& piece : pieces) {
        const Square square = makeSquare(piece.row, piece.column);
        const Side side = isOrangePiece(piece.code) ? Orange : Black;
        position.squares[square] = piece.code;
        position.pieces[side][++position.pieceCount[side]] = square;
    }
    position.chiefTakenBy = Empty;
    position.princessTakenBy = Empty;
    return position;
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

}  // namespace orvak::testing
