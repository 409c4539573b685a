#pragma once

#include <cstring>

#include "model/position.h"
#include "model/types.h"

namespace orvak::testing {

// Builds positions for tests: an empty board, then pieces added one by one; each piece takes
// the next entry of its side's list, so the caller decides the list order.
class BoardBuilder {
  public:
    BoardBuilder() {
        std::memset(&position_, 0, sizeof position_);
        setUpSquares(position_);
        for (int square = 0; square < 256; ++square) {
            if (position_.squares[square] != Border) {
                position_.squares[square] = Empty;
            }
        }
        position_.chiefTakenBy = Empty;
        position_.princessTakenBy = Empty;
    }

    BoardBuilder& put(int row, int column, Side side, PieceCode kind) {
        const Square square = makeSquare(row, column);
        position_.squares[square] = pieceOf(side, kind);
        position_.pieces[side][++position_.pieceCount[side]] = square;
        return *this;
    }

    const Position& position() const { return position_; }

  private:
    Position position_;
};

}  // namespace orvak::testing
