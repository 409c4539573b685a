// orvak-docs DIR: draws the pictures of the documentation into DIR (which must exist): for each
// kind its pieces and a diagram of its moves, the labelled board, the opening screen and the
// font, each screen pixel five wide and six tall, as the monitor showed it, and the opening
// screen with the assist layer as a window shows it. Everything is drawn by the game's own
// routines from its picture table and its move generator.
// orvak-docs --icons DIR: draws the icon at each size of a desktop's icon theme into DIR, as
// orvak-SIZE.png.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "display/assist_overlay.h"
#include "docs/doc_pictures.h"
#include "docs/theme_icons.h"
#include "platform/headless/png.h"
#include "platform/safe_file.h"

namespace {

// Writes one picture as a PNG file, in the screen's colours with every pixel the given shape or
// in an assist picture's colours pixel for pixel; false, with the reason on standard error, on
// failure.
bool writePicture(const std::string& path, const orvak::IndexedImage& image,
                  orvak::PixelShape shape, bool assistColours = false) {
    std::string error;
    const auto bytes = assistColours
                           ? orvak::encodePalettePng(image, orvak::AssistPicturePalette, error)
                           : orvak::encodeIndexedPng(image, shape, error);
    if (!bytes.empty()) {
        const orvak::FileWriteResult written =
            orvak::writeFileSafely(path, std::span<const std::uint8_t>(bytes));
        error = written.reason;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "orvak-docs: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvak::docs;
    const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    if ((argc != 2 && !icons) || std::strcmp(argv[1], "--help") == 0) {
        std::FILE* out = argc == 2 ? stdout : stderr;
        std::fputs(
            "usage: orvak-docs DIR\n"
            "       orvak-docs --icons DIR\n"
            "Draws the documentation's pictures into the folder DIR, or with --icons the icon\n"
            "at every size of a desktop's icon theme, as orvak-SIZE.png.\n",
            out);
        // Help that could not be delivered is no success.
        if (out == stdout && (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)) {
            std::fprintf(stderr, "error: cannot write to standard output: %s\n",
                         std::strerror(errno));
            return 1;
        }
        return argc == 2 ? 0 : 2;
    }
    try {
        if (icons) {
            for (const int size : ThemeIconSizes) {
                const std::string path =
                    std::string(argv[2]) + "/orvak-" + std::to_string(size) + ".png";
                if (!writePicture(path, themeIcon(size), {1, 1})) {
                    return 1;
                }
            }
            return 0;
        }
        for (const NamedPicture& picture : documentationPictures()) {
            if (!writePicture(std::string(argv[1]) + "/" + picture.fileName, picture.image,
                              picture.shape, picture.windowSized)) {
                return 1;
            }
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "orvak-docs: %s\n", failure.what());
        return 1;
    }
    return 0;
}
