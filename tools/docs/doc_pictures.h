#pragma once

#include <string>
#include <vector>

#include "model/types.h"
#include "platform/backend.h"
#include "platform/headless/indexed_image.h"
#include "platform/headless/png.h"

namespace orvak::docs {

// The square every move diagram starts from (E4, a plain square near the middle), and the
// diagram's reach: the 7 x 7 squares around it, the furthest any kind moves.
inline constexpr Square DiagramCentre = makeSquare(8, 7);
inline constexpr int DiagramReach = 3;

// Colours of the screen, as the pictures use them.
inline constexpr std::uint8_t BlackColour = 0;
inline constexpr std::uint8_t GreenColour = 1;
inline constexpr std::uint8_t RedColour = 2;

// The target squares of one kind from the diagram's centre on an empty board, moving for Black
// (upwards), as the move generator lists them: `always` with the Thoat's full move off,
// `fullMoveOnly` the squares the full move adds (none for the other kinds).
struct KindTargets {
    std::vector<Square> always;
    std::vector<Square> fullMoveOnly;
};
KindTargets kindTargets(PieceCode kind);

// Four squares side by side as the board draws them: the kind's Orange piece on a plain and on a
// hatched square, then its Black piece on a plain and on a hatched square.
IndexedImage pieceStrip(PieceCode kind);

// The 7 x 7 squares around the diagram's centre with the kind's Black piece on it and a green
// disc on every target, a green ring on the targets only the Thoat's full move adds.
IndexedImage moveDiagram(PieceCode kind);

// The opening position with the square names around it: letters A-J under and over the
// columns, digits 9 (top) to 0 (bottom) beside the rows.
IndexedImage labelledBoard();

// The whole screen after the first two moves of a game, the cursor on the square last reached.
IndexedImage openingScreen();

// The opening screen as a window shows it with the assist layer on: the person's piece with the
// most moves picked up, its targets, the last move, the hint and the square names; the screen's
// colours and the layer's (as an assist picture numbers them).
inline constexpr int AssistPictureWidth = 960;
IndexedImage assistScreen();

// Every character of the font, six rows of sixteen, and two lines of sample text.
IndexedImage fontSheet();

// The program's icon, as the window and the desktop entry show it (the page uses this copy).
IndexedImage iconPicture();

// The page's app icon, size x size pixels: the icon's square with each of its pixels drawn as a
// block of `shape`, centred on black (the plain square's colour). A maskable icon keeps the
// figure inside the middle 80 % that every mask shows, so it is given a smaller shape.
IndexedImage appIcon(int size, PixelShape shape);

struct NamedPicture {
    std::string fileName;
    IndexedImage image;
    // Drawn at a window's resolution in the assist picture's colours, rather than in the
    // screen's colours with every pixel five wide and six tall.
    bool windowSized = false;
    // How large each pixel of the image is drawn in the file.
    PixelShape shape = MonitorPixel;
};

// Every picture of the documentation with the name of its file.
std::vector<NamedPicture> documentationPictures();

// The lower-case name of a kind, as the files are named: "thoat" ... "chief".
std::string kindFileName(PieceCode kind);

}  // namespace orvak::docs
