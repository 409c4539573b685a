/*
 * Turns a click on the board into cursor keys and Enter, dealt out byte by byte as if typed. A
 * press becomes a screen cell, the cell a key list, and a newly taken click replaces one still
 * playing. Each read needs a successful look first, since reading does not check that a key is
 * left.
 */
#include "platform/board_click.h"

#include <algorithm>

namespace orvak {
namespace {

constexpr std::uint8_t KeyEnter = 13;
constexpr std::uint8_t ExtendedPrefix = 27;
constexpr std::uint8_t ScanUp = 72;
constexpr std::uint8_t ScanLeft = 75;
constexpr std::uint8_t ScanRight = 77;
constexpr std::uint8_t ScanDown = 80;
constexpr std::uint8_t ScanPgDn = 81;

}  // namespace

int clickKeys(int column, int row, ClickKeys& out) {
    int n = 0;
    const auto add = [&](std::uint8_t code, bool extended, int times) {
        for (int i = 0; i < times; ++i) {
            out[n++] = {code, extended};
        }
    };
    add(ScanUp, true, BoardSquares - 1);
    add(ScanLeft, true, BoardSquares - 1);
    // Column 3, row 5 gives three diagonal steps, none right and two down.
    const int diagonal = std::min(column, row);
    add(ScanPgDn, true, diagonal);
    add(ScanRight, true, column - diagonal);
    add(ScanDown, true, row - diagonal);
    add(KeyEnter, false, 1);
    return n;
}

void PacedKeys::start(const ClickKeys& keys, int count) {
    keys_ = keys;
    count_ = std::clamp(count, 0, MaxClickKeys);
    next_ = 0;
    // Clearing only zeroes the count, so a click dropped between 27 and its scan code leaves this
    // set.
    scanCodeNext_ = false;
    blindLook_ = false;
}

bool PacedKeys::look() {
    if (!pending()) {
        return false;
    }
    if (blindLook_) {
        blindLook_ = false;
        return false;
    }
    return true;
}

std::uint8_t PacedKeys::read() {
    const PacedKey key = keys_[next_];
    // The prefix leaves next_ and blindLook_ alone, so a look between the two bytes still
    // succeeds.
    if (key.extended && !scanCodeNext_) {
        scanCodeNext_ = true;
        return ExtendedPrefix;
    }
    scanCodeNext_ = false;
    ++next_;
    blindLook_ = true;
    return key.code;
}

bool BoardClicks::press(int x, int y) {
    int column = 0;
    int row = 0;
    return boardCellAt(x, y, column, row) && clickCell(column, row);
}

bool BoardClicks::clickCell(int column, int row) {
    if (!wanted_ || column < 0 || column >= BoardSquares || row < 0 || row >= BoardSquares) {
        return false;
    }
    ClickKeys keys{};
    // keys is passed by reference, so start copies it after clickKeys has filled it.
    paced_.start(keys, clickKeys(column, row, keys));
    lastSquare_ = squareAtScreenCell(column, row, upright_);
    ++clicksTaken_;
    return true;
}

bool BoardClicks::pending() {
    if (paced_.pending() && !wanted_) {
        paced_.clear();
    }
    return paced_.pending();
}

bool BoardClicks::look() {
    return pending() && paced_.look();
}

}  // namespace orvak
