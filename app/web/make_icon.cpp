// orvak_web_make_icon PATH: the page's icon, the desktop's: the Orange Chief's figure on a plain
// square, 120 x 120 (each pixel 5 wide and 6 tall, the monitor's shape). Run under Node at
// build time.

#include <cstdio>
#include <fstream>

#include "display/board.h"
#include "display/pictures.h"
#include "model/types.h"
#include "platform/headless/png.h"

int main(int argc, char** argv) {
    using namespace orvak;
    if (argc != 2) {
        std::fputs("usage: orvak_web_make_icon PATH\n", stderr);
        return 2;
    }
    // A plain (not hatched) square in the upright board's top row.
    const Square square = makeSquare(3, 4);
    VideoMemory screen{};
    putPicture(screen, pictureTable[pictureIndex(pieceOf(0, Chief), isHatchedSquare(square))],
               squareScreenX(square, true), squareScreenY(square, true));
    const auto image = encodePngArea(screen, 80 + 24 * (columnOf(square) - 3),
                                     20 * (rowOf(square) - 3), 24, 20, 5, 6);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "orvak_web_make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
