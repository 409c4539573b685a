/*
 * Turns screen memory or indexed images into palette PNGs in memory and writes them to files. All
 * encoding meets in encode, which packs the pixels, builds the palette and owns the libpng
 * objects, while encodeRows makes the libpng calls that may jump out on an error. For a screen the
 * path is writePng, encodePng, screenArea, encodeIndexedPng, encode, and then writeFileSafely. A
 * failure travels back as an empty vector with its reason in the error string.
 */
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
constexpr int MaxScale = 8;
// As many colours as an eight-bit pixel can number.
constexpr int MaxPaletteSize = 256;

// Lives in encode's frame, so the message outlasts the jump out of libpng; its fixed size means
// that keeping it allocates nothing.
struct Failure {
    std::array<char, 200> message{};
};

// A message of more than 199 characters is cut. When this returns, libpng's own handler makes the
// jump to encodeRows.
void onError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message.data(), failure->message.size(), "%s", message);
}

void onWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    // An exception must not pass through libpng's C frames, and jumping out of the catch block
    // would leave the exception undestroyed. So the failure is only noted there, and png_error,
    // which does not return, is called after the block.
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

// Memory needs no flushing, but without a function here libpng would use its default, which treats
// the output pointer as a FILE.
void flushNothing(png_structp) {}

// libpng reports errors by a long jump back here, so this frame holds nothing that needs
// destroying.
bool encodeRows(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                int bitsPerPixel, png_bytepp rows, const png_color* palette, int paletteSize) {
    // setjmp gives 0 when first called and another value when libpng jumps back, so it must come
    // before the calls below, which can fail.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    // The header comes first because libpng checks the palette's size against its bit depth. All
    // settings must be made before png_write_info, which writes the header and the palette.
    png_set_IHDR(png, info, width, height, bitsPerPixel, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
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

// The image with every pixel a block of the given shape, two bits a pixel for a palette of four
// colours or fewer and eight bits otherwise.
std::vector<std::uint8_t> encode(const IndexedImage& image, PixelShape shape,
                                 std::span<const std::uint32_t> colours, std::string& error) {
    if (image.width <= 0 || image.height <= 0 || shape.width <= 0 || shape.height <= 0) {
        error = "an empty picture cannot be written";
        return {};
    }
    if (colours.empty() || colours.size() > MaxPaletteSize) {
        error = "a palette holds 1 to 256 colours";
        return {};
    }
    const int bitsPerPixel = colours.size() <= 4 ? 2 : 8;
    const int pixelsPerByte = 8 / bitsPerPixel;
    // For two bits this gives four pixels a byte and mask 3; for eight bits, one pixel and mask
    // 255.
    const int mask = (1 << bitsPerPixel) - 1;
    const int width = image.width * shape.width;
    const int height = image.height * shape.height;
    // Rounded up, since each row starts on a new byte: 5 pixels of two bits take 2 bytes.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(width) + pixelsPerByte - 1) / pixelsPerByte;

    // The leftmost pixel of a byte in its top bits, as PNG packs them.
    std::vector<std::uint8_t> packed(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = packed.data() + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            // Integer division repeats each image pixel across its block: with a shape 5 wide, x 0
            // to 4 read column 0. The mask keeps a number too large for the depth from spilling
            // into neighbouring pixels.
            const int colour = image.at(x / shape.width, y / shape.height) & mask;
            // At two bits, the second pixel of a byte shifts by 8 - 2 * 2 = 4, so colour 3 there
            // adds 0x30. Combining by OR relies on packed starting as zeros.
            row[x / pixelsPerByte] |=
                static_cast<std::uint8_t>(colour << (8 - bitsPerPixel * (x % pixelsPerByte + 1)));
        }
    }
    // These point into packed, which must not be resized before encodeRows is done.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] = packed.data() + rowBytes * static_cast<std::size_t>(y);
    }
    std::array<png_color, MaxPaletteSize> palette{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Each cast keeps the low byte of the shifted value: 0x12AB34 becomes red 0x12, green
        // 0xAB, blue 0x34.
        palette[i] =
            png_color{static_cast<png_byte>(colours[i] >> 16),
                      static_cast<png_byte>(colours[i] >> 8), static_cast<png_byte>(colours[i])};
    }

    // libpng keeps the addresses of failure and out, so both must live until the write struct is
    // destroyed.
    Failure failure;
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // info is also null when png could not be made, so one test covers both; the destroy call
    // accepts a null png.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    const bool encoded =
        encodeRows(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                   bitsPerPixel, rows.data(), palette.data(), static_cast<int>(colours.size()));
    // Comes before the result is looked at, so the structs are released on failure too. Bytes
    // already in out are then dropped.
    png_destroy_write_struct(&png, &info);
    if (!encoded) {
        error = std::string("libpng: ") + failure.message.data();
        return {};
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodeIndexedPng(const IndexedImage& image, PixelShape shape,
                                           std::string& error) {
    return encode(image, shape, PaletteRgb, error);
}

std::vector<std::uint8_t> encodePalettePng(const IndexedImage& image,
                                           std::span<const std::uint32_t> palette,
                                           std::string& error) {
    return encode(image, {1, 1}, palette, error);
}

IndexedImage screenArea(const VideoMemory& video, int left, int top, int width, int height) {
    IndexedImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The image counts from 0 while the screen counts from left, top: with left 10, image
            // column 2 is screen column 12.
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
    // A finished PNG has at least its signature, so empty can only mean failure; returning here
    // leaves the file untouched.
    if (image.empty()) {
        return FileWriteResult{false, error};
    }
    return writeFileSafely(path, std::span<const std::uint8_t>(image));
}

}  // namespace orvak
