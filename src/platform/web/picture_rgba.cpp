/*
 * Unpacks video memory of four pixels a byte into four bytes a pixel, line by line from the top,
 * through a palette table built at compile time.
 */
#include "platform/web/picture_rgba.h"

#include <array>

namespace orvak {
namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

constexpr Rgba rgbaOf(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 0xFF};
}

constexpr std::array<Rgba, 4> Colours = {rgbaOf(PaletteRgb[0]), rgbaOf(PaletteRgb[1]),
                                         rgbaOf(PaletteRgb[2]), rgbaOf(PaletteRgb[3])};

}  // namespace

void expandPictureRgba(const VideoMemory& video, std::uint8_t* rgba) {
    for (int line = 0; line < ScreenHeight; ++line) {
        const std::uint8_t* source = video.data() + screenLineOffset(line);
        // Output lines follow each other without gaps, so rgba must hold ScreenWidth *
        // ScreenHeight * 4 bytes.
        std::uint8_t* out = rgba + line * ScreenWidth * 4;
        for (int byte = 0; byte < ScreenWidth / 4; ++byte) {
            // The leftmost pixel is in the top two bits: 0x1B gives colours 0, 1, 2, 3.
            for (int shift = 6; shift >= 0; shift -= 2) {
                const Rgba& c = Colours[(source[byte] >> shift) & 3];
                out[0] = c.r;
                out[1] = c.g;
                out[2] = c.b;
                out[3] = c.a;
                out += 4;
            }
        }
    }
}

}  // namespace orvak
