/*
 * Encodes the screen, or a rectangle of it, as a palette PNG in memory or in a file. encodePngArea
 * clamps the request, expands it into lines of palette indices, and writes the signature and then
 * the IHDR, PLTE, IDAT and IEND chunks in that order. putChunk frames each chunk with its length
 * and CRC. The pixel data is wrapped in zlib form without being compressed, so the result is
 * slightly larger than the raw lines.
 */
#include "display/png.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "display/screen_layout.h"

namespace orvak {
namespace {

// Each entry is the CRC effect of one byte value, worked out bit by bit from the lowest. For n =
// 128 seven shifts leave 1, and the eighth step gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> CrcTable = makeCrcTable();

// CRC-32 as PNG chunks use it (the polynomial of ISO 3309, reflected).
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        c = CrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

// The checksum that ends a zlib stream.
std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
        // result.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so its start is marked here, after
    // the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t pos = 0;
    // Runs at least once, so empty input still yields a final block. 70000 bytes make blocks of
    // 65535 and 4465, and only the second has the last flag.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - pos, 65535);
        const bool last = pos + length == raw.size();
        out.push_back(last ? 1 : 0);
        // The length, then its ones' complement, both low byte first: 4465 is written 71 11 8E EE
        // in hexadecimal.
        out.push_back(static_cast<std::uint8_t>(length & 0xFF));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + length));
        pos += length;
    } while (pos < raw.size());
    putBigEndian(out, adler32(raw));
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const VideoMemory& video, int scale) {
    scale = std::clamp(scale, 1, 8);
    return encodePngArea(video, 0, 0, ScreenWidth, ScreenHeight, scale, scale);
}

std::vector<std::uint8_t> encodePngArea(const VideoMemory& video, int left, int top, int width,
                                        int height, int scaleX, int scaleY) {
    scaleX = std::clamp(scaleX, 1, 8);
    scaleY = std::clamp(scaleY, 1, 8);
    left = std::clamp(left, 0, ScreenWidth - 1);
    top = std::clamp(top, 0, ScreenHeight - 1);
    // left and top are clamped first, so at least one pixel remains and the upper bound cannot
    // fall below 1.
    const int areaWidth = std::clamp(width, 1, ScreenWidth - left);
    const int areaHeight = std::clamp(height, 1, ScreenHeight - top);
    // From here width and height are the output size: a 24 x 20 area at scales 5 and 6 becomes 120
    // x 120.
    width = areaWidth * scaleX;
    height = areaHeight * scaleY;

    // Eight-bit palette indices, each line led by filter type 0.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (width + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            raw.push_back(
                static_cast<std::uint8_t>(pixelAt(video, left + x / scaleX, top + y / scaleY)));
        }
    }

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(),
                  {8, 3, 0, 0, 0});  // depth 8, palette, deflate, no filter, no interlace
    putChunk(out, "IHDR", header);
    std::vector<std::uint8_t> palette;
    for (const std::uint32_t rgb : PaletteRgb) {
        palette.insert(palette.end(),
                       {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                        static_cast<std::uint8_t>(rgb)});
    }
    putChunk(out, "PLTE", palette);
    putChunk(out, "IDAT", storedZlib(raw));
    putChunk(out, "IEND", {});
    return out;
}

bool writePng(const VideoMemory& video, const std::string& path, int scale) {
    const std::vector<std::uint8_t> image = encodePng(video, scale);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    // Closing flushes buffered bytes and can itself fail, so its result counts too; a partly
    // written file is removed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace orvak
