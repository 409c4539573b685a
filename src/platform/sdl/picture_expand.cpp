/*
 * Unpacks the video memory's two-bit pixels into one unbroken array of 32-bit colours, ScreenWidth
 * to a row.
 */
#include "platform/sdl/picture_expand.h"

namespace orvak {

void expandPicture(const VideoMemory& video, std::uint32_t* pixels) {
    for (int line = 0; line < ScreenHeight; ++line) {
        const std::uint8_t* source = video.data() + screenLineOffset(line);
        std::uint32_t* row = pixels + line * ScreenWidth;
        for (int byte = 0; byte < ScreenWidth / 4; ++byte) {
            const std::uint8_t b = source[byte];
            // The byte 0x1B, binary 00 01 10 11, gives colours 0, 1, 2 and 3 from left to right.
            row[4 * byte + 0] = PictureColours[(b >> 6) & 3];
            row[4 * byte + 1] = PictureColours[(b >> 4) & 3];
            row[4 * byte + 2] = PictureColours[(b >> 2) & 3];
            row[4 * byte + 3] = PictureColours[b & 3];
        }
    }
}

}  // namespace orvak
