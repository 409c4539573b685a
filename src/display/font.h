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

}  // namespace orvak
