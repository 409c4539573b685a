#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/position.h"
#include "model/types.h"

namespace orvak {

// A move as text names it: the from- and the to-square.
struct MoveSquares {
    Square from;
    Square to;
};

// The letter of a piece code: T P W A D F R C for Orange, lower case for Black; '-' for Empty
// and '?' for anything else.
char pieceLetter(PieceCode code);

// The piece code of a letter, case telling the side; nothing for any other character.
std::optional<PieceCode> pieceFromLetter(char letter);

// 'o' for Orange, 'b' for Black.
char sideLetter(Side side);

// The side named by "o" or "b" (either case).
std::optional<Side> parseSide(std::string_view text);

// The square's name (model/square_name.h) as a string: "A9", or "??" off the playing area.
std::string squareText(Square square);

// The playing square named by a column letter (either case) and a row digit.
std::optional<Square> parseSquare(std::string_view text);

// From-square, 'x' when the to-square holds a piece of the side other than `mover` or '-'
// otherwise, to-square: "A8-A7", "E5xE4".
std::string formatMove(const Position& position, Side mover, Square from, Square to);

// Two square names joined by '-' or 'x' (either case); the separator is not checked against a
// board.
std::optional<MoveSquares> parseMove(std::string_view text);

// The sides whose Escape is used: "-", "o", "b" or "ob".
std::string formatEscapes(const Position& position);

// Escape flags from "-", "o", "b", "ob" or "bo" (either case): entry s is 1 when side s is named.
std::optional<std::array<std::uint8_t, 2>> parseEscapes(std::string_view text);

// Text fit to quote back in a message: at most `limit` characters of `text`, bytes outside
// printable ASCII written as \xNN, and "..." when it was cut.
std::string quoted(std::string_view text, std::size_t limit = 24);

}  // namespace orvak
