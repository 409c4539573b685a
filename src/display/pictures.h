#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/types.h"

namespace orvak {

// One picture in the screen's own byte layout, its even and odd lines apart: 128 bytes.
struct PiecePicture {
    std::uint8_t reserved0[2];
    std::uint8_t heightBytes[2];  // H, little-endian: line pairs minus 1
    std::uint8_t widthBytes[2];   // W, little-endian: bytes per line minus 1
    std::uint8_t firstHalf[10][6];
    std::uint8_t secondHalf[10][6];
    std::uint8_t reserved1[2];

    int height() const { return heightBytes[0] | (heightBytes[1] << 8); }
    int width() const { return widthBytes[0] | (widthBytes[1] << 8); }
};

static_assert(sizeof(PiecePicture) == 128);
static_assert(offsetof(PiecePicture, heightBytes) == 2);
static_assert(offsetof(PiecePicture, widthBytes) == 4);
static_assert(offsetof(PiecePicture, firstHalf) == 6);
static_assert(offsetof(PiecePicture, secondHalf) == 66);

inline constexpr int PictureCount = 37;
inline constexpr int PlainEmptyPicture = 32;
inline constexpr int HatchedEmptyPicture = 33;
inline constexpr int PlainCursorMask = 34;
inline constexpr int HatchedCursorMask = 35;
inline constexpr int PanelRulePicture = 36;

// The 37 pictures: four per kind (Orange plain, Orange hatched, Black plain, Black hatched),
// the empty squares, the cursor masks and the panel rule.
extern const std::array<PiecePicture, PictureCount> pictureTable;

// The record for a square drawn with code 0-16; hatched is the square's colour.
constexpr int pictureIndex(PieceCode code, bool hatched) {
    const int h = hatched ? 1 : 0;
    return code == Empty ? 32 + h : 4 * (index(code) % 8) + 2 * (index(code) / 8) + h;
}

}  // namespace orvak
