/*
 * Checks the PNG encoder by reading its output back through libpng and comparing pixels with the
 * palette. Small indexed pictures and a patterned video memory are encoded, decoded to plain RGB,
 * and each output pixel is traced back to the source pixel it was enlarged from. Further tests
 * cover repeatable bytes, refused input, and writing to disk, where the file must equal the
 * in-memory encoding.
 */
#include "platform/headless/png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen_layout.h"

namespace orvak {
namespace {

// A 3 x 2 picture holding every colour.
IndexedImage sample() {
    IndexedImage image(3, 2);
    const std::uint8_t colours[] = {0, 1, 2, 3, 2, 1};
    for (int i = 0; i < 6; ++i) {
        // Fills row by row: i = 4 lands at x = 1, y = 1 and gets colour 2.
        image.set(i % 3, i / 3, colours[i]);
    }
    return image;
}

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
    // On failure the sizes stay 0, so the callers' size assertions end the test before any pixel
    // is read.
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        ADD_FAILURE() << image.message;
        return out;
    }
    // Must come after the header is read, which sets the format to the file's own, and before
    // PNG_IMAGE_SIZE, which depends on it. A 15 x 12 picture then needs 15 * 12 * 3 = 540 bytes.
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which the 3 * (y * width + x) indexing in the
    // tests relies on.
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << image.message;
    }
    return out;
}

TEST(IndexedPng, EveryPixelBecomesABlockOfThePaletteColour) {
    struct Case {
        PixelShape shape;
    };
    // The shapes that are not square would expose a swap of width and height: 5 x 6 must give 15 x
    // 12.
    for (const Case c : {Case{{1, 1}}, Case{{5, 6}}, Case{{3, 2}}}) {
        std::string error;
        const IndexedImage image = sample();
        const Decoded decoded = decode(encodeIndexedPng(image, c.shape, error));
        ASSERT_EQ(decoded.width, 3 * c.shape.width);
        ASSERT_EQ(decoded.height, 2 * c.shape.height);
        for (int y = 0; y < decoded.height; ++y) {
            for (int x = 0; x < decoded.width; ++x) {
                // Integer division undoes the enlargement: with 5 x 6 blocks, output pixel (7, 6)
                // comes from source pixel (1, 1).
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
    const auto first = encodeIndexedPng(plain, MonitorPixel, error);
    const auto second = encodeIndexedPng(plain, MonitorPixel, error);
    EXPECT_EQ(first, second);
    // 1600 x 1200 pixels at two bits are 480,000 bytes unpacked.
    EXPECT_LT(first.size(), 5000u);
    // A tIME chunk counts whole seconds, so two encodings made in quick succession could match
    // despite it; hence the separate search. Building the text from iterators keeps the zero bytes
    // inside it.
    const std::string text(first.begin(), first.end());
    EXPECT_EQ(text.find("tIME"), std::string::npos);
}

TEST(IndexedPng, EmptyPictureIsRefusedWithAReason) {
    std::string error;
    EXPECT_TRUE(encodeIndexedPng(IndexedImage{}, MonitorPixel, error).empty());
    EXPECT_FALSE(error.empty());
    // Cleared so that the last check proves the second call gave its own reason.
    error.clear();
    EXPECT_TRUE(encodeIndexedPng(sample(), PixelShape{0, 6}, error).empty());
    EXPECT_FALSE(error.empty());
}

// Each byte is one more than its left neighbour and than the byte above it, so a misplaced line or
// byte changes the colours. The cast wraps: a sum of 256 is stored as 0.
VideoMemory stripes() {
    VideoMemory video{};
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int xb = 0; xb < BytesPerLine; ++xb) {
            video[screenLineOffset(y) + xb] =
                static_cast<std::uint8_t>(0x1B + y + xb);  // pixels 0 1 2 3 shifted
        }
    }
    return video;
}

TEST(PngWriter, TheScreenDecodesToItsPixelsInThePaletteColours) {
    for (const int scale : {1, 3}) {
        const VideoMemory video = stripes();
        std::string error;
        const Decoded d = decode(encodePng(video, scale, error));
        ASSERT_EQ(d.width, 320 * scale) << error;
        ASSERT_EQ(d.height, 200 * scale);
        // Counting gives one message instead of one for each of up to 960 * 600 pixels; a pixel
        // adds 1 however many of its channels differ.
        int wrong = 0;
        for (int y = 0; y < d.height; ++y) {
            for (int x = 0; x < d.width; ++x) {
                const std::uint32_t rgb = PaletteRgb[pixelAt(video, x / scale, y / scale)];
                const std::uint8_t* pixel = &d.rgb[3 * (static_cast<std::size_t>(y) * d.width + x)];
                wrong += pixel[0] != ((rgb >> 16) & 0xFF) || pixel[1] != ((rgb >> 8) & 0xFF) ||
                         pixel[2] != (rgb & 0xFF);
            }
        }
        EXPECT_EQ(wrong, 0) << "scale " << scale;
    }
    std::string error;
    EXPECT_TRUE(encodePng(stripes(), 9, error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(PngWriter, WritesAFileOrReportsFailure) {
    // Named for this process: another build's tests may be running beside these.
    const std::string path =
        ::testing::TempDir() + "orvak_png_test_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(writePng(stripes(), path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<std::uint8_t> bytes(200000);
    // Trims the buffer to what was read. A file over 200000 bytes would be cut short here and fail
    // the comparison.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    std::remove(path.c_str());
    std::string error;
    EXPECT_EQ(bytes, encodePng(stripes(), 1, error));
    EXPECT_FALSE(writePng(stripes(), "/nonexistent-directory/x.png"));
}

// A picture that cannot be written takes nothing with it: not the name it was to be written to.
TEST(PngWriter, AFailedWriteRemovesNothing) {
    const std::filesystem::path link = std::filesystem::path(::testing::TempDir()) /
                                       ("orvak_png_to_full_device_" + std::to_string(::getpid()));
    // A link left by an earlier run with the same process number would make create_symlink throw.
    std::filesystem::remove(link);
    // On Linux /dev/full can be opened, but writing to it fails for lack of space, so the failure
    // comes after the open.
    std::filesystem::create_symlink("/dev/full", link);
    const FileWriteResult result = writePng(stripes(), link.string());
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason.find("No space left on device"), std::string::npos) << result.reason;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::filesystem::remove(link);
}

}  // namespace
}  // namespace orvak
