#pragma once

// The values the evaluation weighs pieces and squares by, as tables the compiler sees, so that
// the search's ordering key, looked up for every move it generates, is inlined where it is read.

#include <array>
#include <cstdint>

#include "model/position.h"
#include "model/types.h"

namespace orvak {

namespace square_value {

// Material by piece code 0-15.
inline constexpr std::array<std::int16_t, 16> Values = {300, 100, 200, 200, 700, 600, 5000, 5000,
                                                        300, 100, 200, 200, 700, 600, 5000, 5000};

// The ring of a mailbox row or column 0-12: 1 at the edge, 5 in the middle.
inline constexpr std::array<std::uint8_t, 13> Rings = {0, 0, 0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1};

// Rows and columns 13-15 lie in the outer Border like 0-2; the table stops at 12.
constexpr int ringOf(int rowOrColumn) {
    return rowOrColumn < static_cast<int>(Rings.size()) ? Rings[rowOrColumn] : 0;
}

// The plain bonus of a square from the rings of its row and column: the outer ring wins.
constexpr int plainSquareValue(int r, int c) {
    if (r == 1 || c == 1) {
        return 5;
    }
    if (r == 2 || c == 2) {
        return 10;
    }
    if (r == 3 || c == 3) {
        return 15;
    }
    if (r == 4 || c == 4) {
        return 18;
    }
    return 20;
}

// The bonus by how the code on the square weighs it (plain, doubled, the Princess's), and by
// square; the search keys every move with it, so it is looked up rather than worked out.
enum SquareWeight { Plain, Doubled, PrincessWeight };

constexpr std::array<std::uint8_t, 256> buildWeights() {
    std::array<std::uint8_t, 256> weights{};
    for (int code = 0; code < 256; ++code) {
        const bool doubled = code == 1 || code == 4 || code == 9 || code == 12;
        weights[code] = doubled ? Doubled : (code == 6 || code == 14) ? PrincessWeight : Plain;
    }
    return weights;
}

constexpr std::array<std::array<std::int16_t, 256>, 3> buildBonus() {
    std::array<std::array<std::int16_t, 256>, 3> bonus{};
    for (int square = 0; square < 256; ++square) {
        const int v = plainSquareValue(ringOf(square >> 4), ringOf(square & 15));
        bonus[Plain][square] = static_cast<std::int16_t>(v);
        bonus[Doubled][square] = static_cast<std::int16_t>(2 * v);
        bonus[PrincessWeight][square] = static_cast<std::int16_t>(100 - 100 * v);
    }
    return bonus;
}

inline constexpr auto Weights = buildWeights();
inline constexpr auto Bonus = buildBonus();

}  // namespace square_value

// The square's bonus, adjusted by the kind standing on it in `position`.
inline std::int16_t pieceSquareValue(const Position& position, Square square) {
    using namespace square_value;
    return Bonus[Weights[index(position.squares[index(square)])]][index(square)];
}

}  // namespace orvak
