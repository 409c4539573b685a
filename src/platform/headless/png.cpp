#include "platform/headless/png.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include "platform/safe_file.h"
#include "platform/screen_layout.h"

namespace orvak {
namespace {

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
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

constexpr std::size_t StoredBlockLimit = 65535;
// A chunk's length, type and CRC around its data.
constexpr std::size_t ChunkFrame = 12;

// A zlib stream of stored deflate blocks: its two header bytes, five bytes a block, the data
// and the four bytes of the checksum.
std::size_t storedZlibSize(std::size_t rawSize) {
    const std::size_t blocks =
        std::max<std::size_t>(1, (rawSize + StoredBlockLimit - 1) / StoredBlockLimit);
    return 2 + blocks * 5 + rawSize + 4;
}

// Writes an image of a size known in advance, byte by byte. The whole image is allocated once,
// so no write ever has to grow it.
class ImageWriter {
  public:
    explicit ImageWriter(std::size_t size) : bytes_(size) {}

    void byte(std::uint8_t value) { bytes_[at_++] = value; }
    void bigEndian(std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            byte(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void bytes(std::span<const std::uint8_t> data) {
        for (const std::uint8_t value : data) {
            byte(value);
        }
    }

    // A chunk whose data `writeData` writes, dataSize bytes of it.
    template <typename WriteData>
    void chunk(std::string_view type, std::size_t dataSize, WriteData writeData) {
        bigEndian(static_cast<std::uint32_t>(dataSize));
        const std::size_t start = at_;
        for (const char c : type) {
            byte(static_cast<std::uint8_t>(c));
        }
        writeData();
        bigEndian(crc32(bytes_.data() + start, at_ - start));
    }

    // The zlib stream of stored deflate blocks (at most 65535 bytes each) holding raw.
    void storedZlib(const std::vector<std::uint8_t>& raw) {
        byte(0x78);
        byte(0x01);
        std::size_t pos = 0;
        do {
            const std::size_t length = std::min(raw.size() - pos, StoredBlockLimit);
            const bool last = pos + length == raw.size();
            byte(last ? 1 : 0);
            byte(static_cast<std::uint8_t>(length & 0xFF));
            byte(static_cast<std::uint8_t>(length >> 8));
            byte(static_cast<std::uint8_t>(~length & 0xFF));
            byte(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
            bytes(std::span(raw).subspan(pos, length));
            pos += length;
        } while (pos < raw.size());
        bigEndian(adler32(raw));
    }

    std::vector<std::uint8_t> finish() && { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

constexpr std::array<std::uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Bit depth 8, palette colour, deflate, no filter, no interlace.
constexpr std::array<std::uint8_t, 5> HeaderFormat = {8, 3, 0, 0, 0};
constexpr std::size_t HeaderSize = 8 + HeaderFormat.size();
constexpr std::size_t PaletteSize = std::size(PaletteRgb) * 3;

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
    const int areaWidth = std::clamp(width, 1, ScreenWidth - left);
    const int areaHeight = std::clamp(height, 1, ScreenHeight - top);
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

    const std::size_t zlibSize = storedZlibSize(raw.size());
    ImageWriter out(Signature.size() + ChunkFrame + HeaderSize + ChunkFrame + PaletteSize +
                    ChunkFrame + zlibSize + ChunkFrame);
    out.bytes(Signature);
    out.chunk("IHDR", HeaderSize, [&] {
        out.bigEndian(static_cast<std::uint32_t>(width));
        out.bigEndian(static_cast<std::uint32_t>(height));
        out.bytes(HeaderFormat);
    });
    out.chunk("PLTE", PaletteSize, [&] {
        for (const std::uint32_t rgb : PaletteRgb) {
            out.byte(static_cast<std::uint8_t>(rgb >> 16));
            out.byte(static_cast<std::uint8_t>(rgb >> 8));
            out.byte(static_cast<std::uint8_t>(rgb));
        }
    });
    out.chunk("IDAT", zlibSize, [&] { out.storedZlib(raw); });
    out.chunk("IEND", 0, [] {});
    return std::move(out).finish();
}

FileWriteResult writePng(const VideoMemory& video, const std::string& path, int scale) {
    return writeFileSafely(path, encodePng(video, scale));
}

}  // namespace orvak
