#pragma once

#include <array>
#include <cstdint>

namespace orvak {

// The printable characters 32-126 have glyphs; any other character shows as a blank cell.
inline constexpr int FirstGlyph = 32;
inline constexpr int LastGlyph = 126;
inline constexpr int GlyphCount = LastGlyph - FirstGlyph + 1;

// Eight rows of eight pixels, the leftmost pixel in bit 7.
using Glyph = std::array<std::uint8_t, 8>;

// The program's own 8 x 8 character set.
extern const std::array<Glyph, GlyphCount> fontGlyphs;

// The glyph a character shows: its own for 32-126, the blank one otherwise.
const Glyph& glyphFor(char character);

// The two video bytes of glyph row `row` as a text cell shows it: set pixels in colour 2 and
// the rest in colour 0, the left four pixels in the first byte.
std::array<std::uint8_t, 2> glyphRowBytes(const Glyph& glyph, int row);

}  // namespace orvak
