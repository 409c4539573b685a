#include "display/pictures.h"

#include <stdexcept>

#include "display/figures.h"

namespace orvak {
namespace {

// The colour values of the pixels.
constexpr std::uint8_t BlackPixel = 0;
constexpr std::uint8_t GreenPixel = 1;
constexpr std::uint8_t RedPixel = 2;
constexpr std::uint8_t YellowPixel = 3;

// The pixels of one 24 x 20 board picture, one colour value each.
using PixelGrid = std::array<std::array<std::uint8_t, FigureWidth>, FigureHeight>;

// The hatch of a hatched square: light red where (x + y) mod 3 = 0.
constexpr bool isHatchDot(int x, int y) {
    return (x + y) % 3 == 0;
}

// Sets pixel x of picture line `line`: even lines in the first half, odd ones in the second.
constexpr void setPixel(PiecePicture& picture, int x, int line, std::uint8_t colour) {
    std::uint8_t(&row)[6] =
        line % 2 == 0 ? picture.firstHalf[line / 2] : picture.secondHalf[line / 2];
    const int shift = 6 - 2 * (x % 4);
    row[x / 4] = static_cast<std::uint8_t>((row[x / 4] & ~(3 << shift)) | (colour << shift));
}

// A 24 x 20 board picture in the screen's byte layout.
constexpr PiecePicture packBoardPicture(const PixelGrid& pixels) {
    PiecePicture picture{};
    picture.heightBytes[0] = 9;
    picture.widthBytes[0] = 5;
    for (int y = 0; y < FigureHeight; ++y) {
        for (int x = 0; x < FigureWidth; ++x) {
            setPixel(picture, x, y, pixels[y][x]);
        }
    }
    return picture;
}

// A figure's pixels for one side on a plain square: yellow outline, light-red or black inside,
// black around it.
constexpr PixelGrid figurePixels(const FigureArt& art, Side side) {
    PixelGrid pixels{};
    for (int y = 0; y < FigureHeight; ++y) {
        const char* line = art[y];
        for (int x = 0; x < FigureWidth; ++x) {
            const char c = line[x];
            if (c == '#') {
                pixels[y][x] = YellowPixel;
            } else if (c == 'o') {
                pixels[y][x] = side == Orange ? RedPixel : BlackPixel;
            } else if (c == '.') {
                pixels[y][x] = BlackPixel;
            } else {
                throw std::logic_error("a figure is drawn with '#', 'o' and '.' only");
            }
        }
        if (line[FigureWidth] != '\0') {
            throw std::logic_error("a figure line is 24 pixels wide");
        }
    }
    return pixels;
}

// The same picture for a hatched square: the hatch dots are added where the plain picture is
// black outside the figure, never inside it.
constexpr PixelGrid withHatch(PixelGrid pixels, const FigureArt& art) {
    for (int y = 0; y < FigureHeight; ++y) {
        for (int x = 0; x < FigureWidth; ++x) {
            if (art[y][x] == '.' && pixels[y][x] == BlackPixel && isHatchDot(x, y)) {
                pixels[y][x] = RedPixel;
            }
        }
    }
    return pixels;
}

// An inside pixel next to the background would let the fill leak out of the outline.
constexpr void checkClosedOutline(const FigureArt& art) {
    for (int y = 0; y < FigureHeight; ++y) {
        for (int x = 0; x < FigureWidth; ++x) {
            if (art[y][x] != 'o') {
                continue;
            }
            const bool edge = x == 0 || y == 0 || x == FigureWidth - 1 || y == FigureHeight - 1;
            if (edge || art[y][x - 1] == '.' || art[y][x + 1] == '.' || art[y - 1][x] == '.' ||
                art[y + 1][x] == '.') {
                throw std::logic_error("a figure's inside touches its background");
            }
        }
    }
}

// An empty square: all black, or the hatch.
constexpr PixelGrid emptyPixels(bool hatched) {
    PixelGrid pixels{};
    for (int y = 0; y < FigureHeight; ++y) {
        for (int x = 0; x < FigureWidth; ++x) {
            pixels[y][x] = hatched && isHatchDot(x, y) ? RedPixel : BlackPixel;
        }
    }
    return pixels;
}

// Corner brackets on the square's outermost pixels, five pixels each arm.
constexpr bool isBracketPixel(int x, int y) {
    const bool endLine = y == 0 || y == FigureHeight - 1;
    const bool endColumn = x == 0 || x == FigureWidth - 1;
    const bool nearCorner = x <= 4 || x >= FigureWidth - 5;
    const bool nearCornerLine =
        (y >= 1 && y <= 4) || (y >= FigureHeight - 5 && y <= FigureHeight - 2);
    return (endLine && nearCorner) || (endColumn && nearCornerLine);
}

// The cursor mask: yellow brackets; on a hatched square also the hatch dots of the outermost
// ring between the brackets, which the exclusive-or wipes.
constexpr PixelGrid cursorPixels(bool hatched) {
    PixelGrid pixels{};
    for (int y = 0; y < FigureHeight; ++y) {
        for (int x = 0; x < FigureWidth; ++x) {
            const bool ring = y == 0 || y == FigureHeight - 1 || x == 0 || x == FigureWidth - 1;
            if (isBracketPixel(x, y)) {
                pixels[y][x] = YellowPixel;
            } else if (hatched && ring && isHatchDot(x, y)) {
                pixels[y][x] = RedPixel;
            }
        }
    }
    return pixels;
}

// The panel rule: one line of 20 light-green pixels above three black lines.
constexpr PiecePicture panelRule() {
    PiecePicture picture{};
    picture.heightBytes[0] = 1;
    picture.widthBytes[0] = 4;
    for (int x = 0; x < 20; ++x) {
        setPixel(picture, x, 0, GreenPixel);
    }
    return picture;
}

// The whole table in its record order.
constexpr std::array<PiecePicture, PictureCount> buildPictureTable() {
    std::array<PiecePicture, PictureCount> table{};
    for (int kind = 0; kind < 8; ++kind) {
        checkClosedOutline(figureArt[kind]);
        for (int side = 0; side < 2; ++side) {
            const PieceCode code = pieceOf(static_cast<Side>(side), pieceCodeOf(kind));
            const PixelGrid plain = figurePixels(figureArt[kind], static_cast<Side>(side));
            table[pictureIndex(code, false)] = packBoardPicture(plain);
            table[pictureIndex(code, true)] = packBoardPicture(withHatch(plain, figureArt[kind]));
        }
    }
    table[PlainEmptyPicture] = packBoardPicture(emptyPixels(false));
    table[HatchedEmptyPicture] = packBoardPicture(emptyPixels(true));
    table[PlainCursorMask] = packBoardPicture(cursorPixels(false));
    table[HatchedCursorMask] = packBoardPicture(cursorPixels(true));
    table[PanelRulePicture] = panelRule();
    return table;
}

}  // namespace

constinit const std::array<PiecePicture, PictureCount> pictureTable = buildPictureTable();

}  // namespace orvak
