/*
 * Draws the documentation's pictures with the game's own drawing and rule code, so that they show
 * what the program itself shows. documentationPictures() gathers them all as named images. A
 * picture of the screen starts from a fresh Screen, is drawn through its platform and is then cut
 * out of the video memory by screenArea; marks, labels and enlarged blocks go into the image
 * afterwards. Where moves are shown they come from generateMoves, and drawOpening is the shared
 * start of the plain screen and the one with assist marks.
 */
#include "docs/doc_pictures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "display/assist_overlay.h"
#include "display/board.h"
#include "display/panel.h"
#include "display/pictures.h"
#include "display/window_icon.h"
#include "engine/hint.h"
#include "game/clock.h"
#include "game/game_loop.h"
#include "game/title.h"
#include "model/board_layout.h"
#include "model/position.h"
#include "model/square_name.h"
#include "model/state.h"
#include "platform/font.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/overlay_picture.h"
#include "platform/headless/png.h"
#include "platform/platform.h"
#include "platform/screen_layout.h"
#include "rules/make_move.h"
#include "rules/movegen.h"

namespace orvak::docs {
namespace {

constexpr int GlyphSize = 8;
// Room for one character and a gap on each side of the labelled board.
constexpr int LabelMargin = 12;

// Looked up by index(kind) in kindFileName, so the order must follow the numbering of the piece
// codes.
constexpr std::array<std::string_view, 8> KindNames = {"thoat", "panthan", "warrior",  "padwar",
                                                       "dwar",  "flier",   "princess", "chief"};

// A headless machine in the graphics mode, for drawing with the game's own routines.
struct Screen {
    Screen() { platform.setGraphicsMode(); }

    // The backend must stay declared before the platform: members are initialised in this order,
    // and the platform is built on the backend.
    HeadlessBackend backend;
    Platform platform{backend};
};

// A board with nothing but the Border ring and empty squares, and no pieces in the lists.
Position emptyBoard() {
    Position position;
    std::memset(&position, 0, sizeof position);
    setUpSquares(position);
    // setUpSquares lays the ring; whatever else it put on the board is cleared here, and the
    // Border squares are left as they are.
    for (int square = 0; square < 256; ++square) {
        if (position.squares[square] != Border) {
            position.squares[square] = Empty;
        }
    }
    // Set by name, so that "taken by nobody" does not rest on Empty being the zero that memset
    // wrote.
    position.chiefTakenBy = Empty;
    position.princessTakenBy = Empty;
    return position;
}

// The squares Black can move to, in the generator's order. Move lists count from 1, so the entries
// run from to[1] to to[count], and an empty list gives an empty vector.
std::vector<Square> targetsOf(const Position& position, bool fullThoatMove) {
    MoveList moves{};
    generateMoves(position, orvak::Black, moves, fullThoatMove);
    return std::vector<Square>(moves.to + 1, moves.to + 1 + moves.count);
}

// Whether a pixel of a square (doubled coordinates from the square's centre) lies inside the
// ellipse of half-width rx and half-height ry pixels. The screen's pixels are a fifth taller
// than wide, so 6 by 5 looks round.
bool insideEllipse(int dx2, int dy2, int rx, int ry) {
    // The ellipse equation multiplied out, so that whole numbers are enough. With rx 7 and ry 6,
    // the point (13, 1) gives 78² + 7² = 6133, within 84² = 7056; at (15, 1) it is 90² + 7² =
    // 8149, which is outside.
    const long a = static_cast<long>(dx2) * ry;
    const long b = static_cast<long>(dy2) * rx;
    const long r = 2L * rx * ry;
    return a * a + b * b <= r * r;
}

// A disc (or a ring) edged in black at the centre of the square whose top-left pixel is
// (left, top) of the image.
void markSquare(IndexedImage& image, int left, int top, bool ring) {
    for (int y = 0; y < SquareHeight; ++y) {
        for (int x = 0; x < SquareWidth; ++x) {
            // Twice the distance from the square's centre to the pixel's centre, which keeps
            // halves out of the sum. It runs evenly from 1 - SquareWidth to SquareWidth - 1, so
            // the mark comes out symmetrical.
            const int dx2 = 2 * x + 1 - SquareWidth;
            const int dy2 = 2 * y + 1 - SquareHeight;
            // Pixels outside the outer ellipse are left alone, so the board shows around the mark.
            if (!insideEllipse(dx2, dy2, 7, 6)) {
                continue;
            }
            // Green fills the 6 by 5 ellipse, and the rim out to 7 by 6 stays black. A ring's
            // middle, 4 by 3, is painted black too: it is not a hole through which the board
            // shows.
            const bool green =
                insideEllipse(dx2, dy2, 6, 5) && !(ring && insideEllipse(dx2, dy2, 4, 3));
            image.set(left + x, top + y, green ? GreenColour : BlackColour);
        }
    }
}

void drawGlyph(IndexedImage& image, char character, int left, int top, std::uint8_t colour) {
    const Glyph& glyph = glyphFor(character);
    for (int y = 0; y < GlyphSize; ++y) {
        for (int x = 0; x < GlyphSize; ++x) {
            // The highest bit is the leftmost pixel: a row of 0x80 sets only x = 0. Clear bits
            // draw nothing, so the background stays.
            if ((glyph[y] >> (7 - x) & 1) != 0) {
                image.set(left + x, top + y, colour);
            }
        }
    }
}

// The moves of the game's opening on the screen picture: one for each side, each checked
// against the move generator so that the picture can only show legal moves.
struct ShownMove {
    Square from;
    Square to;
};
constexpr std::array<ShownMove, 2> OpeningMoves = {{
    {makeSquare(11, 7), makeSquare(10, 7)},
    {makeSquare(4, 8), makeSquare(5, 8)},
}};

// Looks for the move among those generated for `side` and throws if it is not there, before the
// position is changed. A change to the rules or to OpeningMoves that makes a move illegal thus
// stops the making of the pictures.
void playShownMove(Position& position, Side side, ShownMove move, bool fullThoatMove) {
    MoveList moves{};
    generateMoves(position, side, moves, fullThoatMove);
    bool legal = false;
    for (int i = 1; i <= moves.count; ++i) {
        legal = legal || (moves.from[i] == move.from && moves.to[i] == move.to);
    }
    if (!legal) {
        throw std::logic_error("a move shown on the screen picture is not a legal move");
    }
    makeMove(move.from, move.to, side, position);
}

// The screen after the opening moves, with the cursor on `cursor`; the position left in
// `position`.
void drawOpening(Screen& screen, ProgramState& state, Position& position, Square cursor) {
    RunOptions options;
    // A fixed seed keeps the picture from depending on one chosen at run time.
    options.fixedSeed = true;
    showTitle(screen.platform, state, options);

    setUpPosition(position);
    resetRecord(screen.platform, state);
    resetClocks(screen.platform, state);
    Side side = state.humanSide;
    for (const ShownMove move : OpeningMoves) {
        ++state.movesPlayed;
        // Recorded before the move is made: the last argument is what stands on the target square,
        // and after the move that would be the moving piece itself.
        recordMove(screen.platform, state, move.from, move.to, position.squares[index(move.to)]);
        playShownMove(position, side, move, state.fullThoatMove != 0);
        side = other(side);
    }
    clearMessage(screen.platform, state);
    drawBoard(screen.platform, true, position);
    showCursorMark(screen.platform, true, cursor);
}

}  // namespace

KindTargets kindTargets(PieceCode kind) {
    Position position = emptyBoard();
    position.squares[index(DiagramCentre)] = pieceOf(orvak::Black, kind);
    // The piece is entered in Black's list as well as on its square, at place 1 since the lists
    // count from 1. moveDiagram, which only draws its position, sets the square alone.
    position.pieces[index(orvak::Black)][1] = DiagramCentre;
    position.pieceCount[index(orvak::Black)] = 1;
    KindTargets targets;
    targets.always = targetsOf(position, false);
    // Generated again with the full thoat move on; only squares missing from the first list are
    // kept. A kind that the option does not affect gets an empty fullMoveOnly.
    for (const Square square : targetsOf(position, true)) {
        if (std::find(targets.always.begin(), targets.always.end(), square) ==
            targets.always.end()) {
            targets.fullMoveOnly.push_back(square);
        }
    }
    return targets;
}

IndexedImage pieceStrip(PieceCode kind) {
    VideoMemory screen{};
    int column = 0;
    for (const Side side : {orvak::Orange, orvak::Black}) {
        for (const bool hatched : {false, true}) {
            // The coordinates are the middle of each cell. The order is Orange plain, Orange
            // hatched, Black plain, Black hatched, so column 2 is Black plain, centred two and a
            // half squares from the left.
            putPicture(screen, pictureTable[pictureIndex(pieceOf(side, kind), hatched)],
                       SquareWidth * column + SquareWidth / 2, SquareHeight / 2);
            ++column;
        }
    }
    return screenArea(screen, 0, 0, 4 * SquareWidth, SquareHeight);
}

IndexedImage moveDiagram(PieceCode kind) {
    Position position = emptyBoard();
    position.squares[index(DiagramCentre)] = pieceOf(orvak::Black, kind);
    Screen screen;
    drawBoard(screen.platform, true, position);

    const int firstRow = rowOf(DiagramCentre) - DiagramReach;
    const int firstColumn = columnOf(DiagramCentre) - DiagramReach;
    const int side = 2 * DiagramReach + 1;
    // Cuts out the squares up to DiagramReach away from the centre on each side. cellLeft and
    // cellTop count from the first playing line, hence the subtraction.
    IndexedImage image =
        screenArea(screen.platform.videoMemory(), cellLeft(firstColumn - FirstPlayingLine),
                   cellTop(firstRow - FirstPlayingLine), side * SquareWidth, side * SquareHeight);
    const KindTargets targets = kindTargets(kind);
    const auto mark = [&](Square square, bool ring) {
        // Positions are relative to the cut-out, so a target must lie within DiagramReach of the
        // centre to land inside the image.
        markSquare(image, SquareWidth * (columnOf(square) - firstColumn),
                   SquareHeight * (rowOf(square) - firstRow), ring);
    };
    for (const Square square : targets.always) {
        mark(square, false);
    }
    for (const Square square : targets.fullMoveOnly) {
        mark(square, true);
    }
    return image;
}

IndexedImage labelledBoard() {
    Position position;
    setUpPosition(position);
    Screen screen;
    drawBoard(screen.platform, true, position);
    const IndexedImage board = screenArea(screen.platform.videoMemory(), BoardLeft, BoardTop,
                                          BoardSquares * SquareWidth, BoardSquares * SquareHeight);

    IndexedImage image(board.width + 2 * LabelMargin, board.height + 2 * LabelMargin);
    for (int y = 0; y < board.height; ++y) {
        for (int x = 0; x < board.width; ++x) {
            image.set(LabelMargin + x, LabelMargin + y, board.at(x, y));
        }
    }
    // With a margin of 12 and glyphs of 8 this leaves 2 pixels on either side of a label.
    const int gap = (LabelMargin - GlyphSize) / 2;
    for (int column = 3; column <= 12; ++column) {
        // The labels are taken from squareName, letter first and digit second, so they agree with
        // the names the game uses. Row 3 and column 3 are the first playing lines, which is why 3
        // is subtracted below.
        const char letter = squareName(makeSquare(3, column))[0];
        const int left = LabelMargin + SquareWidth * (column - 3) + (SquareWidth - GlyphSize) / 2;
        drawGlyph(image, letter, left, gap, RedColour);
        drawGlyph(image, letter, left, image.height - gap - GlyphSize, RedColour);
    }
    for (int row = 3; row <= 12; ++row) {
        const char digit = squareName(makeSquare(row, 3))[1];
        const int top = LabelMargin + SquareHeight * (row - 3) + (SquareHeight - GlyphSize) / 2;
        drawGlyph(image, digit, gap, top, RedColour);
        drawGlyph(image, digit, image.width - gap - GlyphSize, top, RedColour);
    }
    return image;
}

IndexedImage openingScreen() {
    Screen screen;
    ProgramState state;
    Position position;
    drawOpening(screen, state, position, OpeningMoves.back().to);
    return screenArea(screen.platform.videoMemory(), 0, 0, ScreenWidth, ScreenHeight);
}

IndexedImage assistScreen() {
    // The person's piece with the most moves picked up, as the game marks it with the cursor.
    ProgramState state;
    Position position;
    {
        // A first drawing, thrown away, only to reach the position after the opening: the cursor's
        // square depends on the moves possible there. Both sides have moved once, so it is the
        // person's turn again.
        Screen probe;
        drawOpening(probe, state, position, OpeningMoves.back().to);
    }
    MoveList moves{};
    generateMoves(position, state.humanSide, moves, state.fullThoatMove != 0);
    Square picked = moves.from[1];
    int most = 0;
    for (int i = 1; i <= moves.count; ++i) {
        const int count = static_cast<int>(
            std::count(moves.from + 1, moves.from + 1 + moves.count, moves.from[i]));
        // Strictly more, so that of pieces with equally many moves the first in the list is kept.
        if (count > most) {
            most = count;
            picked = moves.from[i];
        }
    }
    Screen screen;
    // The state starts afresh because drawOpening counts and records its moves in it. The position
    // is set up anew there and ends the same, so `moves` and `picked` still hold.
    state = ProgramState{};
    drawOpening(screen, state, position, picked);

    AssistMarks marks;
    for (int i = 1; i <= moves.count; ++i) {
        if (moves.from[i] == picked) {
            marks.addTarget(moves.to[i]);
        }
    }
    marks.lastMove = {OpeningMoves.back().from, OpeningMoves.back().to};
    marks.hint = hintMove(state, position, state.humanSide);
    marks.squareNames = true;
    const auto overlay = std::make_unique<Overlay>();
    assistOverlay(marks, *overlay);
    return overlayPicture(screen.platform.videoMemory(), *overlay, AssistPictureWidth);
}

IndexedImage fontSheet() {
    Screen screen;
    Platform& platform = screen.platform;
    for (int c = FirstGlyph; c <= LastGlyph; ++c) {
        platform.gotoCell(2 + 2 * ((c - FirstGlyph) % 16), 2 + 2 * ((c - FirstGlyph) / 16));
        platform.writeText(static_cast<char>(c));
    }
    platform.gotoCell(2, 15);
    platform.writeText("The quick brown fox jumps over");
    platform.gotoCell(2, 16);
    platform.writeText("THE LAZY DOG 0123456789 E1-E2");
    return screenArea(platform.videoMemory(), 0, 0, ScreenWidth, ScreenHeight);
}

std::string kindFileName(PieceCode kind) {
    return std::string(KindNames[index(kind)]);
}

IndexedImage iconPicture() {
    VideoMemory screen{};
    const IconArea area = drawIconSquare(screen);
    return screenArea(screen, area.left, area.top, area.width, area.height);
}

// Enlarges the icon square by whole blocks of shape.width by shape.height pixels and centres it;
// an odd pixel left over goes to the right or the bottom. Throws if the result is larger than
// `size`: at 192 with blocks of 8 by 9, the square may be at most 24 by 21.
IndexedImage appIcon(int size, PixelShape shape) {
    const IndexedImage square = iconPicture();
    const int width = square.width * shape.width;
    const int height = square.height * shape.height;
    if (width > size || height > size) {
        throw std::invalid_argument("the app icon's square does not fit its size");
    }
    IndexedImage icon(size, size);
    const int left = (size - width) / 2;
    const int top = (size - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Division maps each block back to one source pixel: with blocks 8 wide, x from 0 to 7
            // reads column 0 and x from 8 to 15 reads column 1.
            icon.set(left + x, top + y, square.at(x / shape.width, y / shape.height));
        }
    }
    return icon;
}

std::vector<NamedPicture> documentationPictures() {
    std::vector<NamedPicture> pictures;
    // Two files for each kind, such as thoat.png and thoat-moves.png.
    for (int k = index(Thoat); k <= index(Chief); ++k) {
        const PieceCode kind = pieceCodeOf(k);
        pictures.push_back({kindFileName(kind) + ".png", pieceStrip(kind)});
        pictures.push_back({kindFileName(kind) + "-moves.png", moveDiagram(kind)});
    }
    pictures.push_back({"board.png", labelledBoard()});
    pictures.push_back({"screen.png", openingScreen()});
    pictures.push_back({"assist.png", assistScreen(), true});
    pictures.push_back({"font.png", fontSheet()});
    pictures.push_back({"icon.png", iconPicture()});
    // The page's icons for an installed app: the largest whole-number blocks that fit, the
    // monitor's shape where a whole multiple of it fits.
    pictures.push_back({"app-icon-192.png", appIcon(192, {8, 9}), false, {1, 1}});
    pictures.push_back({"app-icon-512.png", appIcon(512, {20, 24}), false, {1, 1}});
    // The same 5 to 6 shape as the blocks of 20 by 24, at three quarters of the size: a maskable
    // icon may be cropped at its edges, so the square keeps a wider margin.
    pictures.push_back({"app-icon-maskable.png", appIcon(512, {15, 18}), false, {1, 1}});
    return pictures;
}

}  // namespace orvak::docs
