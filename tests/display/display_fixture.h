#pragma once

#include <gtest/gtest.h>

#include <string>

#include "display/pictures.h"
#include "model/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "platform/screen_layout.h"
#include "screen_text.h"

namespace orvak::testing {

// A headless machine in graphics mode with a fresh program state.
class DisplayTest : public ::testing::Test {
  protected:
    DisplayTest() { platform.setGraphicsMode(); }

    // The characters of text row `row`, columns first to last.
    std::string rowText(int row, int first = 1, int last = 10) const {
        return testing::rowText(platform, row, first, last);
    }

    int screenPixel(int x, int y) const { return pixelAt(platform.videoMemory(), x, y); }

    HeadlessBackend backend;
    Platform platform{backend};
    ProgramState state;
};

// Pixel (x, y) of a board picture, x 0-23 and y 0-19.
inline int picturePixel(const PiecePicture& picture, int x, int y) {
    const std::uint8_t* row = y % 2 == 0 ? picture.firstHalf[y / 2] : picture.secondHalf[y / 2];
    return (row[x / 4] >> (6 - 2 * (x % 4))) & 3;
}

}  // namespace orvak::testing
