#pragma once

#include <array>
#include <cstdint>

#include "model/board_layout.h"
#include "model/types.h"

namespace orvak {

// One key pressed on the person's behalf for a click: an ordinary code, or an extended key's
// scan code.
struct PacedKey {
    std::uint8_t code;
    bool extended;

    bool operator==(const PacedKey&) const = default;
};

// Up and left to the top-left corner, diagonally towards the cell, the rest straight, Enter.
inline constexpr int MaxClickKeys = 9 + 9 + 9 + 1;
using ClickKeys = std::array<PacedKey, MaxClickKeys>;

// The keys that act as a click on the screen cell (column, row): the cursor-pad keys that take
// the cursor there from wherever it stands, then Enter. The cursor keys move it as seen on the
// screen and do nothing at the edge of the board, so steps towards the top-left corner first
// leave it there from any start. Returns how many keys were written.
int clickKeys(int column, int row, ClickKeys& out);

// Keys handed to the program one at a time, the way a person types: after the last byte of a
// key the next look finds nothing, so the key reader's dropping of typed-ahead keys loses none.
class PacedKeys {
  public:
    void start(const ClickKeys& keys, int count);
    void clear() { count_ = 0; }
    bool pending() const { return next_ < count_; }
    // Whether a byte waits; a look right after a key's last byte finds nothing.
    bool look();
    // The next byte, only after a look found one: an extended key gives 27, then its scan code.
    std::uint8_t read();

  private:
    ClickKeys keys_{};
    int count_ = 0;
    int next_ = 0;
    bool scanCodeNext_ = false;
    bool blindLook_ = false;
};

// Clicks on the board as keys, the same on every machine. The person's move entry says when a
// click is wanted and which way up the board is shown; a click at any other time (the
// computer's turn, a prompt, the end of a game) does nothing, and a click's keys still to come
// are dropped at the first look made while clicks are not wanted, as typed-ahead keys are.
class BoardClicks {
  public:
    void setWanted(bool wanted, bool upright) {
        wanted_ = wanted;
        upright_ = upright;
    }
    bool wanted() const { return wanted_; }
    bool upright() const { return upright_; }

    // A press of the pointer at pixel (x, y) of the 320 x 200 picture, as every back end reports
    // one: a click on the board's cell there; false, doing nothing, off the board or when no
    // click is wanted.
    bool press(int x, int y);
    // A click on screen cell (column, row); false, doing nothing, when no click is wanted.
    bool clickCell(int column, int row);
    // The square of the last click that was taken, and how many have been.
    Square lastSquare() const { return lastSquare_; }
    int clicksTaken() const { return clicksTaken_; }

    // A click's keys are still to come (those of a click no longer wanted are dropped first).
    bool pending();
    // The same without dropping anything: keys still to come while clicks are wanted.
    bool keysPending() const { return wanted_ && paced_.pending(); }
    // As PacedKeys: whether a byte waits now, and the next byte after a look found one.
    bool look();
    std::uint8_t read() { return paced_.read(); }
    // A click's keys are still to come, wanted now or not: the cursor's steps on its way are
    // not worth saying, only what its last key does.
    bool underway() const { return paced_.pending(); }
    // A key of the person's own overrides a click still being played out.
    void clear() { paced_.clear(); }

  private:
    PacedKeys paced_;
    bool wanted_ = false;
    bool upright_ = true;
    Square lastSquare_ = squareOf(0);
    int clicksTaken_ = 0;
};

}  // namespace orvak
