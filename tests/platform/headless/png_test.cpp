#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/png.h"
#include "platform/screen_layout.h"

namespace orvak {
namespace {

std::uint32_t readBigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// Bit by bit, independent of the table the encoder uses.
std::uint32_t slowCrc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320U : 0);
        }
    }
    return ~crc;
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> raw;
    std::vector<std::string> chunks;
};

// Reads back a PNG made of stored deflate blocks, checking every checksum on the way.
Decoded decode(const std::vector<std::uint8_t>& png) {
    Decoded d;
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    std::vector<std::uint8_t> zlib;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = readBigEndian(png, at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        EXPECT_EQ(readBigEndian(png, at + 8 + length), slowCrc(&png[at + 4], length + 4)) << type;
        const auto data = png.begin() + at + 8;
        if (type == "IHDR") {
            d.width = static_cast<int>(readBigEndian(png, at + 8));
            d.height = static_cast<int>(readBigEndian(png, at + 12));
            EXPECT_EQ(std::vector<int>(data + 8, data + 13), (std::vector<int>{8, 3, 0, 0, 0}));
        } else if (type == "PLTE") {
            d.palette.assign(data, data + length);
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), data, data + length);
        }
        d.chunks.push_back(type);
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    EXPECT_EQ((zlib[0] * 256 + zlib[1]) % 31, 0);
    std::size_t pos = 2;
    bool last = false;
    while (!last) {
        last = (zlib[pos] & 1) != 0;
        EXPECT_EQ(zlib[pos] & 6, 0);
        const int length = zlib[pos + 1] | (zlib[pos + 2] << 8);
        const int inverse = zlib[pos + 3] | (zlib[pos + 4] << 8);
        EXPECT_EQ(length ^ 0xFFFF, inverse);
        d.raw.insert(d.raw.end(), zlib.begin() + pos + 5, zlib.begin() + pos + 5 + length);
        pos += 5 + length;
    }
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : d.raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(readBigEndian(zlib, pos), (b << 16) | a);
    EXPECT_EQ(pos + 4, zlib.size());
    return d;
}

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

TEST(PngWriter, DecodesToTheScreenInThePaletteColours) {
    for (const int scale : {1, 3}) {
        const VideoMemory video = stripes();
        const Decoded d = decode(encodePng(video, scale));
        EXPECT_EQ(d.width, 320 * scale);
        EXPECT_EQ(d.height, 200 * scale);
        EXPECT_EQ(d.chunks, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
        EXPECT_EQ(d.palette, (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x55, 0xFF, 0x55, 0xFF,
                                                        0x55, 0x55, 0xFF, 0xFF, 0x55}));
        ASSERT_EQ(d.raw.size(), static_cast<std::size_t>(d.height) * (d.width + 1));
        for (int y = 0; y < d.height; ++y) {
            ASSERT_EQ(d.raw[y * (d.width + 1)], 0);
            for (int x = 0; x < d.width; ++x) {
                ASSERT_EQ(d.raw[y * (d.width + 1) + 1 + x], pixelAt(video, x / scale, y / scale))
                    << x << "," << y;
            }
        }
    }
}

TEST(PngWriter, WritesAFileOrReportsFailure) {
    const std::string path = ::testing::TempDir() + "orvak_png_test.png";
    ASSERT_TRUE(writePng(stripes(), path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<std::uint8_t> bytes(200000);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    std::remove(path.c_str());
    EXPECT_EQ(bytes, encodePng(stripes()));
    EXPECT_FALSE(writePng(stripes(), "/nonexistent-directory/x.png"));
}

// A picture that cannot be written takes nothing with it: not the name it was to be written to.
TEST(PngWriter, AFailedWriteRemovesNothing) {
    const std::filesystem::path link =
        std::filesystem::path(::testing::TempDir()) / "orvak_png_to_full_device";
    std::filesystem::remove(link);
    std::filesystem::create_symlink("/dev/full", link);
    const FileWriteResult result = writePng(stripes(), link.string());
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason.find("No space left on device"), std::string::npos) << result.reason;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::filesystem::remove(link);
}

}  // namespace
}  // namespace orvak
