#include "platform/headless/png.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <iterator>
#include <new>
#include <span>

#include "platform/screen_layout.h"

namespace orvak {
namespace {

// The strongest zlib level: the pictures are made once and read often.
constexpr int CompressionLevel = 9;
constexpr int BitsPerPixel = 2;
constexpr int PixelsPerByte = 8 / BitsPerPixel;
constexpr int MaxScale = 8;

struct Failure {
    std::array<char, 200> message{};
};

void onError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message.data(), failure->message.size(), "%s", message);
}

void onWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) {
        png_error(png, "out of memory");
    }
}

void flushNothing(png_structp) {}

// libpng reports errors by a long jump back here, so this frame holds nothing that needs
// destroying.
bool encodeRows(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                png_bytepp rows, const png_color* palette, int paletteSize) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_IHDR(png, info, width, height, BitsPerPixel, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, paletteSize);
    png_set_compression_level(png, CompressionLevel);
    // Palette pictures compress best unfiltered, and a fixed choice keeps the bytes fixed.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeIndexedPng(const IndexedImage& image, PixelShape shape,
                                           std::string& error) {
    if (image.width <= 0 || image.height <= 0 || shape.width <= 0 || shape.height <= 0) {
        error = "an empty picture cannot be written";
        return {};
    }
    const int width = image.width * shape.width;
    const int height = image.height * shape.height;
    const std::size_t rowBytes =
        (static_cast<std::size_t>(width) + PixelsPerByte - 1) / PixelsPerByte;

    // Two bits a pixel, the leftmost in the top bits, as PNG packs them.
    std::vector<std::uint8_t> packed(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = packed.data() + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            const int colour = image.at(x / shape.width, y / shape.height) & 3;
            row[x / PixelsPerByte] |=
                static_cast<std::uint8_t>(colour << (8 - BitsPerPixel * (x % PixelsPerByte + 1)));
        }
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] = packed.data() + rowBytes * static_cast<std::size_t>(y);
    }
    std::array<png_color, std::size(PaletteRgb)> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = png_color{static_cast<png_byte>(PaletteRgb[i] >> 16),
                               static_cast<png_byte>(PaletteRgb[i] >> 8),
                               static_cast<png_byte>(PaletteRgb[i])};
    }

    Failure failure;
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    const bool encoded =
        encodeRows(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                   rows.data(), palette.data(), static_cast<int>(palette.size()));
    png_destroy_write_struct(&png, &info);
    if (!encoded) {
        error = std::string("libpng: ") + failure.message.data();
        return {};
    }
    return out;
}

IndexedImage screenArea(const VideoMemory& video, int left, int top, int width, int height) {
    IndexedImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.set(x, y, static_cast<std::uint8_t>(pixelAt(video, left + x, top + y)));
        }
    }
    return image;
}

std::vector<std::uint8_t> encodePng(const VideoMemory& video, int scale, std::string& error) {
    if (scale < 1 || scale > MaxScale) {
        error = "the scale must be 1 to 8";
        return {};
    }
    return encodeIndexedPng(screenArea(video, 0, 0, ScreenWidth, ScreenHeight), {scale, scale},
                            error);
}

FileWriteResult writePng(const VideoMemory& video, const std::string& path, int scale) {
    std::string error;
    const std::vector<std::uint8_t> image = encodePng(video, scale, error);
    if (image.empty()) {
        return FileWriteResult{false, error};
    }
    return writeFileSafely(path, std::span<const std::uint8_t>(image));
}

}  // namespace orvak
