// orvak_make_icon PATH: the desktop icon, the same picture the window carries, written as a
// 120 x 120 PNG.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "display/window_icon.h"
#include "platform/headless/png.h"
#include "platform/safe_file.h"

// Exit status is 2 for a wrong argument count, 1 when encoding or writing fails, and 0 once the
// file is written.
int main(int argc, char** argv) {
    using namespace orvak;
    if (argc != 2) {
        std::fputs("usage: orvak_make_icon PATH\n", stderr);
        return 2;
    }
    VideoMemory screen{};
    // The returned area says where in the video memory the icon lies and at what scale, so the
    // encoder below takes both from it.
    const IconArea area = drawIconSquare(screen);
    std::string error;
    const auto image =
        encodeIndexedPng(screenArea(screen, area.left, area.top, area.width, area.height),
                         {area.scaleX, area.scaleY}, error);
    // An empty image is the sign of failure, and it is tested before the write so that a failed
    // encoding never reaches the output path.
    if (image.empty()) {
        std::fprintf(stderr, "orvak_make_icon: %s\n", error.c_str());
        return 1;
    }
    const FileWriteResult written = writeFileSafely(argv[1], std::span<const std::uint8_t>(image));
    if (!written) {
        std::fprintf(stderr, "orvak_make_icon: cannot write %s: %s\n", argv[1],
                     written.reason.c_str());
        return 1;
    }
    return 0;
}
