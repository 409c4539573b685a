#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace orvak {

// An index into the 16 x 16 mailbox: row in the high four bits, column in the low four.
// The playing area is rows 3-12 and columns 3-12; the three-square ring around it is Border.
// Its own type, so a piece, a side or a plain number handed where a square is wanted fails to
// compile.
enum class Square : std::uint8_t {};

static_assert(sizeof(Square) == 1);
static_assert(!std::is_convertible_v<std::uint8_t, Square>);
static_assert(!std::is_convertible_v<int, Square>);
static_assert(!std::is_convertible_v<Square, std::uint8_t>);
static_assert(!std::is_convertible_v<Square, int>);

// The square as the index of a table over the mailbox: the squares of a position, the land
// table, the worths and the bonuses.
constexpr int index(Square sq) {
    return static_cast<int>(sq);
}
// The square at a mailbox index, such as a byte read from a record.
constexpr Square squareOf(int value) {
    return static_cast<Square>(value);
}
// A step on the mailbox, one row being 16 and one column 1; the three-square Border ring keeps
// every step a piece takes from a playing square within the 256 squares.
constexpr Square operator+(Square sq, int step) {
    return static_cast<Square>(index(sq) + step);
}
constexpr Square operator-(Square sq, int step) {
    return static_cast<Square>(index(sq) - step);
}
// The step that leads from one square to another.
constexpr int operator-(Square to, Square from) {
    return index(to) - index(from);
}

// The byte that stands on a square: 0-7 Orange pieces, 8-15 Black pieces, then Empty and Border.
// Its own type, so a square, a side or a plain number handed where a piece is wanted fails to
// compile. The named values 0-7 are the kinds, which are also the Orange pieces' codes.
enum class PieceCode : std::uint8_t {
    Thoat = 0,
    Panthan = 1,
    Warrior = 2,
    Padwar = 3,
    Dwar = 4,
    Flier = 5,
    Princess = 6,
    Chief = 7,
    Empty = 16,
    Border = 17,
};

// The side, one byte with 0 for Orange and 1 for Black. Its own type, so a side handed where a
// square or a piece is wanted (or the other way round) fails to compile.
enum class Side : std::uint8_t { Orange = 0, Black = 1 };

inline constexpr Side Orange = Side::Orange;
inline constexpr Side Black = Side::Black;

static_assert(sizeof(Side) == 1);
static_assert(!std::is_convertible_v<std::uint8_t, Side>);
static_assert(!std::is_convertible_v<int, Side>);
static_assert(!std::is_convertible_v<Side, Square>);
static_assert(!std::is_convertible_v<Square, Side>);
static_assert(!std::is_convertible_v<Side, int>);

// The side as the index of the per-side tables: piece lists, counts, flags and clocks.
constexpr int index(Side side) {
    return static_cast<int>(side);
}

// Piece kinds: a piece's code is its kind for Orange and its kind plus 8 for Black.
inline constexpr PieceCode Thoat = PieceCode::Thoat;
inline constexpr PieceCode Panthan = PieceCode::Panthan;
inline constexpr PieceCode Warrior = PieceCode::Warrior;
inline constexpr PieceCode Padwar = PieceCode::Padwar;
inline constexpr PieceCode Dwar = PieceCode::Dwar;
inline constexpr PieceCode Flier = PieceCode::Flier;
inline constexpr PieceCode Princess = PieceCode::Princess;
inline constexpr PieceCode Chief = PieceCode::Chief;

inline constexpr PieceCode Empty = PieceCode::Empty;
inline constexpr PieceCode Border = PieceCode::Border;

static_assert(sizeof(PieceCode) == 1);
static_assert(!std::is_convertible_v<std::uint8_t, PieceCode>);
static_assert(!std::is_convertible_v<int, PieceCode>);
static_assert(!std::is_convertible_v<PieceCode, Square>);
static_assert(!std::is_convertible_v<Square, PieceCode>);
static_assert(!std::is_convertible_v<PieceCode, int>);
static_assert(!std::is_convertible_v<Side, PieceCode>);
static_assert(!std::is_convertible_v<PieceCode, Side>);

// The code as the index of a table over codes (pictures, values, move patterns).
constexpr int index(PieceCode code) {
    return static_cast<int>(code);
}
// The code held in a plain number, such as a byte read from a record; any byte converts, and
// the position checks reject the ones above Border.
constexpr PieceCode pieceCodeOf(int value) {
    return static_cast<PieceCode>(value);
}

// The side switch: Black for Orange, and Orange for any other value.
constexpr Side other(Side s) {
    return s == Orange ? Black : Orange;
}

// A move as the game hands it on: the piece on `from` goes to `to`.
struct Move {
    Square from{};
    Square to{};
    friend constexpr bool operator==(Move, Move) = default;
};

constexpr Square makeSquare(int row, int column) {
    return static_cast<Square>(row * 16 + column);
}
constexpr int rowOf(Square sq) {
    return index(sq) >> 4;
}
constexpr int columnOf(Square sq) {
    return index(sq) & 15;
}

// Rows and columns 3-12 are the playing area; everything around it is the Border ring.
constexpr bool isPlayingArea(int row, int column) {
    return row >= 3 && row <= 12 && column >= 3 && column <= 12;
}
constexpr bool isPlayingSquare(Square sq) {
    return isPlayingArea(rowOf(sq), columnOf(sq));
}

constexpr bool isOrangePiece(PieceCode code) {
    return index(code) <= 7;
}
constexpr bool isBlackPiece(PieceCode code) {
    return index(code) >= 8 && index(code) <= 15;
}
constexpr bool isPiece(PieceCode code) {
    return index(code) <= 15;
}
constexpr bool isPieceOf(PieceCode code, Side side) {
    return side == Orange ? isOrangePiece(code) : isBlackPiece(code);
}
constexpr bool isPrincess(PieceCode code) {
    return code == Princess || index(code) == 14;
}
constexpr bool isChief(PieceCode code) {
    return code == Chief || index(code) == 15;
}
// The side a piece code belongs to: Black from 8 up, so Empty and Border count as Black.
constexpr Side sideOf(PieceCode code) {
    return index(code) >= 8 ? Black : Orange;
}
constexpr PieceCode kindOf(PieceCode code) {
    return static_cast<PieceCode>(index(code) & 7);
}
constexpr PieceCode pieceOf(Side side, PieceCode kind) {
    return static_cast<PieceCode>(index(side) * 8 + index(kind));
}

}  // namespace orvak
