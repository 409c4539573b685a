#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace orvak {

// An index into the 16 x 16 mailbox: row in the high four bits, column in the low four.
// The playing area is rows 3-12 and columns 3-12; the three-square ring around it is Border.
using Square = std::uint8_t;

// The byte that stands on a square: 0-7 Orange pieces, 8-15 Black pieces, then Empty and Border.
using PieceCode = std::uint8_t;

// The side, one byte with 0 for Orange and 1 for Black. Its own type, so a side handed where a
// square or a piece is wanted (or the other way round) fails to compile.
enum class Side : std::uint8_t { Orange = 0, Black = 1 };

inline constexpr Side Orange = Side::Orange;
inline constexpr Side Black = Side::Black;

static_assert(sizeof(Side) == 1);
static_assert(!std::is_convertible_v<std::uint8_t, Side>);
static_assert(!std::is_convertible_v<int, Side>);
static_assert(!std::is_convertible_v<Side, Square>);
static_assert(!std::is_convertible_v<Side, int>);

// The side as the index of the per-side tables: piece lists, counts, flags and clocks.
constexpr int index(Side side) {
    return static_cast<int>(side);
}

// Piece kinds: a piece's code is its kind for Orange and its kind plus 8 for Black.
inline constexpr PieceCode Thoat = 0;
inline constexpr PieceCode Panthan = 1;
inline constexpr PieceCode Warrior = 2;
inline constexpr PieceCode Padwar = 3;
inline constexpr PieceCode Dwar = 4;
inline constexpr PieceCode Flier = 5;
inline constexpr PieceCode Princess = 6;
inline constexpr PieceCode Chief = 7;

inline constexpr PieceCode Empty = 16;
inline constexpr PieceCode Border = 17;

// The side switch: Black for Orange, and Orange for any other value.
constexpr Side other(Side s) {
    return s == Orange ? Black : Orange;
}

// A move as the game hands it on: the piece on `from` goes to `to`.
struct Move {
    Square from = 0;
    Square to = 0;
    friend constexpr bool operator==(Move, Move) = default;
};

constexpr Square makeSquare(int row, int column) {
    return static_cast<Square>(row * 16 + column);
}
constexpr int rowOf(Square sq) {
    return sq >> 4;
}
constexpr int columnOf(Square sq) {
    return sq & 15;
}

// Rows and columns 3-12 are the playing area; everything around it is the Border ring.
constexpr bool isPlayingArea(int row, int column) {
    return row >= 3 && row <= 12 && column >= 3 && column <= 12;
}
constexpr bool isPlayingSquare(Square sq) {
    return isPlayingArea(rowOf(sq), columnOf(sq));
}

constexpr bool isOrangePiece(PieceCode code) {
    return code <= 7;
}
constexpr bool isBlackPiece(PieceCode code) {
    return code >= 8 && code <= 15;
}
constexpr bool isPiece(PieceCode code) {
    return code <= 15;
}
constexpr bool isPieceOf(PieceCode code, Side side) {
    return side == Orange ? isOrangePiece(code) : isBlackPiece(code);
}
constexpr bool isPrincess(PieceCode code) {
    return code == 6 || code == 14;
}
constexpr bool isChief(PieceCode code) {
    return code == 7 || code == 15;
}
// The side a piece code belongs to: Black from 8 up, so Empty and Border count as Black.
constexpr Side sideOf(PieceCode code) {
    return code >= 8 ? Black : Orange;
}
constexpr PieceCode kindOf(PieceCode code) {
    return code & 7;
}
constexpr PieceCode pieceOf(Side side, PieceCode kind) {
    return static_cast<PieceCode>(index(side) * 8 + kind);
}

}  // namespace orvak
