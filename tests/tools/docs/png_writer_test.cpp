/*
 * Checks the PNG encoder by reading its output back with libpng, a separate route from bytes to
 * pixels. The small picture from sample goes through encodeIndexedPng and decode, and each decoded
 * pixel is compared with the palette colour of the picture pixel it came from. Other tests cover
 * repeatable output, compression and the refusal of empty sizes.
 */
#include "docs/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_layout.h"

namespace orvak::docs {
namespace {

// A 3 x 2 picture holding every colour.
IndexedImage sample() {
    IndexedImage image(3, 2);
    const std::uint8_t colours[] = {0, 1, 2, 3, 2, 1};
    // Fills row by row: i = 4 sets pixel (1, 1) to colour 2.
    for (int i = 0; i < 6; ++i) {
        image.set(i % 3, i / 3, colours[i]);
    }
    return image;
}

// Stays 0 x 0 when the header cannot be read, so the caller's size assertions stop it before it
// indexes rgb.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Reads a PNG file image back with libpng as 8-bit RGB.
Decoded decode(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded out;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        ADD_FAILURE() << image.message;
        return out;
    }
    // Must be set before PNG_IMAGE_SIZE is used, which works out the buffer size from the format:
    // here three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << image.message;
    }
    return out;
}

TEST(IndexedPng, EveryPixelBecomesABlockOfThePaletteColour) {
    struct Case {
        PixelShape shape;
    };
    for (const Case c : {Case{{1, 1}}, Case{{5, 6}}, Case{{3, 2}}}) {
        std::string error;
        const IndexedImage image = sample();
        const Decoded decoded = decode(encodeIndexedPng(image, c.shape, error));
        ASSERT_EQ(decoded.width, 3 * c.shape.width);
        ASSERT_EQ(decoded.height, 2 * c.shape.height);
        for (int y = 0; y < decoded.height; ++y) {
            for (int x = 0; x < decoded.width; ++x) {
                // Dividing by the block size leads back to the source pixel: with 5 x 6 blocks,
                // (7, 6) comes from (1, 1). Palette entries hold red in the high byte, then green,
                // then blue.
                const std::uint32_t rgb =
                    PaletteRgb[image.at(x / c.shape.width, y / c.shape.height)];
                const std::uint8_t* pixel =
                    &decoded.rgb[3 * (static_cast<std::size_t>(y) * decoded.width + x)];
                EXPECT_EQ(pixel[0], (rgb >> 16) & 0xFF) << x << "," << y;
                EXPECT_EQ(pixel[1], (rgb >> 8) & 0xFF) << x << "," << y;
                EXPECT_EQ(pixel[2], rgb & 0xFF) << x << "," << y;
            }
        }
    }
}

// The committed pictures are compared byte for byte, so the same picture must always give
// the same bytes, and a large plain area must really be compressed.
TEST(IndexedPng, SameBytesEveryTimeAndCompressed) {
    IndexedImage plain(320, 200);
    plain.set(7, 9, 3);
    std::string error;
    const auto first = encodeIndexedPng(plain, PixelShape{}, error);
    const auto second = encodeIndexedPng(plain, PixelShape{}, error);
    EXPECT_EQ(first, second);
    // 1600 x 1200 pixels at two bits are 480,000 bytes unpacked.
    EXPECT_LT(first.size(), 5000u);
    const std::string text(first.begin(), first.end());
    // A tIME chunk stores a modification time. Two encodings within the same second could agree
    // despite it, so the comparison above would not be enough.
    EXPECT_EQ(text.find("tIME"), std::string::npos);
}

TEST(IndexedPng, EmptyPictureIsRefusedWithAReason) {
    std::string error;
    EXPECT_TRUE(encodeIndexedPng(IndexedImage{}, PixelShape{}, error).empty());
    EXPECT_FALSE(error.empty());
    // Cleared so that the next check sees only the reason given for the zero block width.
    error.clear();
    EXPECT_TRUE(encodeIndexedPng(sample(), PixelShape{0, 6}, error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orvak::docs
