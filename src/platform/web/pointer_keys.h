#pragma once

#include <array>
#include <cstdint>

namespace orvak {

// One key the page presses on the person's behalf: an ordinary code, or an extended key's scan
// code.
struct PacedKey {
    std::uint8_t code;
    bool extended;

    bool operator==(const PacedKey&) const = default;
};

// The board square under pixel (x, y) of the 320 x 200 picture, as its place on the screen:
// column and row 0-9 counted from the top-left square as shown, whichever way up the board is.
// False off the board (the side panel, or outside the picture).
bool boardCellAt(int x, int y, int& column, int& row);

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

}  // namespace orvak
