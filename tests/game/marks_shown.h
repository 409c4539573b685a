#pragma once

#include <vector>

#include "display/assist_overlay.h"
#include "model/board_layout.h"

namespace orvak::testing {

// The marks read back from the shapes the back end was given: the squares under the frames and
// the discs by their colours; the board's way up by the letter in the bottom-left corner, when
// the names are shown (upright otherwise).
inline AssistMarks marksShown(const Overlay& overlay) {
    AssistMarks marks;
    for (int i = 0; i < overlay.count; ++i) {
        const OverlayShape& shape = overlay.shapes[static_cast<std::size_t>(i)];
        if (shape.kind == OverlayShape::Kind::Glyph) {
            marks.squareNames = true;
            marks.boardUpright = shape.character == 'A';
            break;
        }
    }
    std::vector<Square> lastMove;
    std::vector<Square> hint;
    for (int i = 0; i < overlay.count; ++i) {
        const OverlayShape& shape = overlay.shapes[static_cast<std::size_t>(i)];
        int column = 0;
        int row = 0;
        const bool onBoard =
            boardCellAt(static_cast<int>((shape.left + shape.right) / 2),
                        static_cast<int>((shape.top + shape.bottom) / 2), column, row);
        const Square square = squareAtScreenCell(column, row, marks.boardUpright);
        const auto colour = static_cast<AssistColour>(shape.colour);
        if (!onBoard) {
            continue;
        }
        if (shape.kind == OverlayShape::Kind::Frame) {
            (colour == AssistColour::LastMove ? lastMove : hint).push_back(square);
        } else if (shape.kind == OverlayShape::Kind::Ellipse && colour == AssistColour::Target) {
            marks.addTarget(square);
        }
    }
    if (lastMove.size() == 2) {
        marks.lastMove = {lastMove[0], lastMove[1]};
    }
    if (hint.size() == 2) {
        marks.hint = {hint[0], hint[1]};
    }
    return marks;
}

}  // namespace orvak::testing
