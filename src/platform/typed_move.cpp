/*
 * Reads a move typed as two squares and plays it by clicking those squares, one click at a time.
 * readTypedMove turns the text into a ReadMove, and TypedMoves::start makes the first click. Each
 * later advance call makes the next one once the keys of the last are used up. entryChanged must
 * report the new selection before that advance call, which judges the last click by it.
 */
#include "platform/typed_move.h"

#include <array>
#include <cstddef>

#include "model/board_layout.h"
#include "model/square_name.h"

namespace orvak {
namespace {

// A click on the centre of a playing square, as the board is shown now.
void clickSquare(BoardClicks& clicks, Square square) {
    int column = 0;
    int row = 0;
    // The cell depends on which way up the board is shown, so it is worked out afresh for each
    // click.
    screenCellOf(square, clicks.upright(), column, row);
    clicks.clickCell(column, row);
}

// A capture sign parts words too, so "E2xE4" gives "E2" and "E4".
bool isApart(char c) {
    return c == ' ' || c == '\t' || c == '-' || c == ',' || c == 'x' || c == 'X';
}

}  // namespace

ReadMove readTypedMove(std::string_view text) {
    std::array<std::string_view, 2> words{};
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (isApart(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isApart(text[end])) {
            ++end;
        }
        // A third word voids the whole text instead of being dropped.
        if (count == words.size()) {
            return {};
        }
        words[count++] = text.substr(at, end - at);
        at = end;
    }
    // Two squares written together, "E1E2".
    if (count == 1 && words[0].size() == 4) {
        // The second half is taken first, because the next line shortens words[0].
        words[1] = words[0].substr(2);
        words[0] = words[0].substr(0, 2);
        count = 2;
    }
    if (count != 2) {
        return {};
    }
    ReadMove move;
    for (std::size_t i = 0; i < 2; ++i) {
        Square& square = i == 0 ? move.from : move.to;
        square = squareNamed(words[i]);
        // squareOf(0) stands for no square; if both words are wrong, the first is reported.
        if (square == squareOf(0)) {
            move.text = TypedText::NotASquare;
            move.word = words[i];
            return move;
        }
    }
    move.text = move.from == move.to ? TypedText::SameSquare : TypedText::Move;
    return move;
}

TypedOutcome TypedMoves::start(const ReadMove& move, BoardClicks& clicks) {
    // Even a refused start drops the move under way.
    step_ = Step::None;
    if (move.text != TypedText::Move || !clicks.wanted() || !entering_) {
        return TypedOutcome::NotNow;
    }
    from_ = move.from;
    to_ = move.to;
    if (selected_ != squareOf(0) && selected_ != from_) {
        clickSquare(clicks, selected_);
        step_ = Step::PutBack;
    } else if (selected_ == from_) {
        clickSquare(clicks, to_);
        step_ = Step::PutDown;
    } else {
        clickSquare(clicks, from_);
        step_ = Step::PickUp;
    }
    return TypedOutcome::Going;
}

void TypedMoves::entryChanged(Square cursor, Square selected) {
    selected_ = selected;
    entering_ = cursor != squareOf(0);
    // Move entry over: the move was played, or something else ended the turn.
    if (!entering_) {
        // A move that is played ends here, so advance never reaches its PutDown case for it.
        step_ = Step::None;
    }
}

TypedOutcome TypedMoves::advance(BoardClicks& clicks) {
    if (step_ == Step::None || !clicks.wanted() || clicks.keysPending()) {
        return TypedOutcome::Going;
    }
    switch (step_) {
        case Step::PutBack:
            clickSquare(clicks, from_);
            step_ = Step::PickUp;
            return TypedOutcome::Going;
        case Step::PickUp:
            if (selected_ != from_) {
                step_ = Step::None;
                return TypedOutcome::NotPickedUp;
            }
            clickSquare(clicks, to_);
            step_ = Step::PutDown;
            return TypedOutcome::Going;
        case Step::PutDown:
            // The keys are used up yet move entry goes on, so the last click did not complete the
            // move.
            step_ = Step::None;
            return TypedOutcome::NotPutDown;
        case Step::None:
            break;
    }
    return TypedOutcome::Going;
}

}  // namespace orvak
