// orvak-docs DIR: draws the pictures of the documentation into DIR (which must exist): for each
// kind its pieces and a diagram of its moves, the labelled board, the opening screen and the
// font. Everything is drawn by the game's own routines from its picture table and its move
// generator, each screen pixel five wide and six tall, as the monitor showed it.

#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <string>

#include "docs/doc_pictures.h"
#include "platform/headless/png.h"
#include "platform/safe_file.h"

int main(int argc, char** argv) {
    using namespace orvak::docs;
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs(
            "usage: orvak-docs DIR\n"
            "Draws the documentation's pictures into the folder DIR.\n",
            argc == 2 ? stdout : stderr);
        return argc == 2 ? 0 : 2;
    }
    const std::string folder = argv[1];
    try {
        for (const NamedPicture& picture : documentationPictures()) {
            std::string error;
            const auto bytes = orvak::encodeIndexedPng(picture.image, orvak::MonitorPixel, error);
            const std::string path = folder + "/" + picture.fileName;
            if (!bytes.empty()) {
                const orvak::FileWriteResult written =
                    orvak::writeFileSafely(path, std::span<const std::uint8_t>(bytes));
                error = written.reason;
            }
            if (!error.empty()) {
                std::fprintf(stderr, "orvak-docs: cannot write %s: %s\n", path.c_str(),
                             error.c_str());
                return 1;
            }
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "orvak-docs: %s\n", failure.what());
        return 1;
    }
    return 0;
}
