/*
 * Turns packed two-bit screen memory into one 32-bit word per pixel, looking each pixel up in a
 * four-entry colour table.
 */
#include "platform/picture_pixels.h"

namespace orvak {

void expandPicture(const VideoMemory& video, const PixelColours& colours, std::uint32_t* pixels) {
    for (int line = 0; line < ScreenHeight; ++line) {
        const std::uint8_t* source = video.data() + screenLineOffset(line);
        std::uint32_t* row = pixels + line * ScreenWidth;
        for (int byte = 0; byte < ScreenWidth / 4; ++byte) {
            const std::uint8_t b = source[byte];
            // A byte of 0x1B gives colours 0, 1, 2, 3 from left to right.
            row[4 * byte + 0] = colours[(b >> 6) & 3];
            row[4 * byte + 1] = colours[(b >> 4) & 3];
            row[4 * byte + 2] = colours[(b >> 2) & 3];
            row[4 * byte + 3] = colours[b & 3];
        }
    }
}

}  // namespace orvak
