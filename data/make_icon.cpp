// orvak_make_icon PATH: the desktop icon, the same picture the window carries, written as a
// 120 x 120 PNG.

#include <cstdio>
#include <fstream>

#include "display/window_icon.h"
#include "platform/headless/png.h"

int main(int argc, char** argv) {
    using namespace orvak;
    if (argc != 2) {
        std::fputs("usage: orvak_make_icon PATH\n", stderr);
        return 2;
    }
    VideoMemory screen{};
    const IconArea area = drawIconSquare(screen);
    const auto image = encodePngArea(screen, area.left, area.top, area.width, area.height,
                                     area.scaleX, area.scaleY);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "orvak_make_icon: cannot write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
