#pragma once

#include "model/types.h"

namespace orvak {

// Where the board stands in the 320 x 200 picture, the one account of it that drawing, clicks,
// the marks over the board and the documentation's pictures all go by: ten squares of 24 x 20
// pixels a side from pixel column 80 of the top line, right of the side panel. Cells count 0-9
// from the top-left square as shown, whichever way up the board is.
inline constexpr int BoardLeft = 80;
inline constexpr int BoardTop = 0;
inline constexpr int SquareWidth = 24;
inline constexpr int SquareHeight = 20;
inline constexpr int BoardSquares = 10;

// The mailbox row and column of the upright board's top-left playing square.
inline constexpr int FirstPlayingLine = 3;
inline constexpr int LastPlayingLine = FirstPlayingLine + BoardSquares - 1;

// The picture column and line where screen cell `column` (`row`) begins.
constexpr int cellLeft(int column) {
    return BoardLeft + SquareWidth * column;
}
constexpr int cellTop(int row) {
    return BoardTop + SquareHeight * row;
}

// The screen cell under pixel (x, y) of the picture; false off the board (the side panel, or
// outside the picture).
constexpr bool boardCellAt(int x, int y, int& column, int& row) {
    if (x < BoardLeft || x >= cellLeft(BoardSquares) || y < BoardTop ||
        y >= cellTop(BoardSquares)) {
        return false;
    }
    column = (x - BoardLeft) / SquareWidth;
    row = (y - BoardTop) / SquareHeight;
    return true;
}

// Where a playing square is shown: the inverted board shows the mailbox turned half a turn.
constexpr void screenCellOf(Square square, bool upright, int& column, int& row) {
    column = upright ? columnOf(square) - FirstPlayingLine : LastPlayingLine - columnOf(square);
    row = upright ? rowOf(square) - FirstPlayingLine : LastPlayingLine - rowOf(square);
}

// The playing square shown at screen cell (column, row).
constexpr Square squareAtScreenCell(int column, int row, bool upright) {
    return upright ? makeSquare(row + FirstPlayingLine, column + FirstPlayingLine)
                   : makeSquare(LastPlayingLine - row, LastPlayingLine - column);
}

}  // namespace orvak
