#pragma once

#include <cstdint>
#include <string_view>

#include "model/types.h"
#include "platform/board_click.h"

namespace orvak {

// What a typed move's text holds: two squares as the record names them, or why not.
enum class TypedText : std::uint8_t {
    Move,        // two different squares
    NotTwo,      // not two words (or empty)
    NotASquare,  // a word that names no square
    SameSquare,  // the same square twice
};

struct ReadMove {
    TypedText text = TypedText::NotTwo;
    Square from = squareOf(0);
    Square to = squareOf(0);
    // The word that names no square, for the reason given.
    std::string_view word;
};

// "E1 E2", "e1-e2", "E1xE2", " E1 , E2 ": two squares in any case, apart by blanks, a hyphen, a
// comma or an x, or written together ("E1E2").
ReadMove readTypedMove(std::string_view text);

// How a typed move ended, when it did not end in a move the game played.
enum class TypedOutcome : std::uint8_t {
    Going,        // nothing to tell: under way, or played
    NotNow,       // no move entry waits for a key
    NotPickedUp,  // Enter on the first square picked nothing up
    NotPutDown,   // Enter on the second square made no move
};

// A typed move played as the person's own keys: a click on the piece already held (if another
// than the first square), which puts it back, a click on the first square, and once that has
// picked it up, a click on the second. So the game's rules, refusals and tones are those of
// the cursor keys and Enter. The game's reports of its move entry drive it.
class TypedMoves {
  public:
    // Returns NotNow, doing nothing, when no click is wanted now.
    TypedOutcome start(const ReadMove& move, BoardClicks& clicks);
    void clear() { step_ = Step::None; }
    bool active() const { return step_ != Step::None; }
    // Move entry's cursor and the piece held (square 0 for none), both 0 once entry has ended.
    void entryChanged(Square cursor, Square selected);
    // At every wait for a key, which comes after the last key was handled: the next click once
    // the last one's keys have all been read and handled.
    TypedOutcome advance(BoardClicks& clicks);

  private:
    enum class Step : std::uint8_t { None, PutBack, PickUp, PutDown };
    Step step_ = Step::None;
    Square from_ = squareOf(0);
    Square to_ = squareOf(0);
    Square selected_ = squareOf(0);
    bool entering_ = false;
};

}  // namespace orvak
