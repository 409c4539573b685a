/*
 * Turns pieces, sides, squares, moves and Escape flags into the short text of the lab's commands,
 * and back. The parsers take a whole token, refuse wrong lengths first and return nothing on bad
 * input, so callers word their own errors. Larger forms build on smaller ones: moves on squares,
 * Escape flags on sides. Nothing here keeps state.
 */
#include "lab/notation.h"

#include <array>

#include "model/square_name.h"

namespace orvak {

namespace {

// Letters by piece kind 0-7.
constexpr std::string_view KindLetters = "TPWADFRC";

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// The two early returns keep kindOf, and the table lookup it feeds, to codes that are real pieces.
char pieceLetter(PieceCode code) {
    if (code == Empty) {
        return '-';
    }
    if (!isPiece(code)) {
        return '?';
    }
    const char letter = KindLetters[index(kindOf(code))];
    return isBlackPiece(code) ? lowerCase(letter) : letter;
}

// Searches the table that pieceLetter reads, so the two stay inverse for pieces; '-' and '?' match
// no entry and give nothing.
std::optional<PieceCode> pieceFromLetter(char letter) {
    for (int kind = 0; kind < 8; ++kind) {
        if (letter == KindLetters[kind]) {
            return pieceOf(Orange, pieceCodeOf(kind));
        }
        if (letter == lowerCase(KindLetters[kind])) {
            return pieceOf(Black, pieceCodeOf(kind));
        }
    }
    return std::nullopt;
}

char sideLetter(Side side) {
    return side == Orange ? 'o' : 'b';
}

std::optional<Side> parseSide(std::string_view text) {
    if (text.size() != 1) {
        return std::nullopt;
    }
    switch (lowerCase(text[0])) {
        case 'o':
            return Orange;
        case 'b':
            return Black;
        default:
            return std::nullopt;
    }
}

std::string squareText(Square square) {
    const std::array<char, 2> name = squareName(square);
    return {name.data(), name.size()};
}

std::optional<Square> parseSquare(std::string_view text) {
    if (text.size() != 2) {
        return std::nullopt;
    }
    const char letter = lowerCase(text[0]);
    const char digit = text[1];
    if (letter < 'a' || letter > 'j' || digit < '0' || digit > '9') {
        return std::nullopt;
    }
    // Rows count down as digits rise, and the playing area starts at 3: "A9" becomes makeSquare(3,
    // 3) and "J0" becomes makeSquare(12, 12).
    return makeSquare(12 - (digit - '0'), 3 + (letter - 'a'));
}

// Looks at what stands on the to-square now, so pass the position as it is before the move is
// made.
std::string formatMove(const Position& position, Side mover, Square from, Square to) {
    const bool capture = isPieceOf(position.squares[index(to)], other(mover));
    return squareText(from) + (capture ? 'x' : '-') + squareText(to);
}

std::optional<MoveSquares> parseMove(std::string_view text) {
    if (text.size() != 5) {
        return std::nullopt;
    }
    const char separator = lowerCase(text[2]);
    if (separator != '-' && separator != 'x') {
        return std::nullopt;
    }
    // The length check above keeps both substr calls in range: "E5xE4" splits into "E5" and "E4".
    const std::optional<Square> from = parseSquare(text.substr(0, 2));
    const std::optional<Square> to = parseSquare(text.substr(3, 2));
    if (!from || !to) {
        return std::nullopt;
    }
    return MoveSquares{*from, *to};
}

std::string formatEscapes(const Position& position) {
    std::string text;
    if (position.escapeUsed[index(Orange)]) {
        text += 'o';
    }
    if (position.escapeUsed[index(Black)]) {
        text += 'b';
    }
    return text.empty() ? "-" : text;
}

std::optional<std::array<std::uint8_t, 2>> parseEscapes(std::string_view text) {
    std::array<std::uint8_t, 2> used{};
    if (text == "-") {
        return used;
    }
    if (text.empty() || text.size() > 2) {
        return std::nullopt;
    }
    for (const char c : text) {
        const std::optional<Side> side = parseSide(std::string_view(&c, 1));
        // A side named twice, as in "oo", is refused rather than merged.
        if (!side || used[index(*side)]) {
            return std::nullopt;
        }
        used[index(*side)] = 1;
    }
    return used;
}

// The limit counts bytes of the input, not of the result: an escaped byte takes four characters,
// so 24 bytes can grow to 96 before the "...".
std::string quoted(std::string_view text, std::size_t limit) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string result;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        // Unsigned, so that bytes from 0x80 up cannot become negative indexes into Hex.
        const auto byte = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so a \x in the result always stands for an escaped byte.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            result += static_cast<char>(byte);
        } else {
            result += "\\x";
            result += Hex[byte >> 4];
            result += Hex[byte & 15];
        }
    }
    if (text.size() > limit) {
        result += "...";
    }
    return result;
}

}  // namespace orvak
