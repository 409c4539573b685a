/*
 * Checks the move animation by recording the screen at each pause and reading back which piece
 * picture a square holds. The recording backend sits under the platform, so a call to animateMove
 * fills its frame list as a side effect of waiting. The tests then compare those frames, the time
 * elapsed and the final screen with what a plain redraw gives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display/animation.h"
#include "display/board.h"
#include "display_fixture.h"
#include "model/position.h"

namespace orvak {
namespace {

// A headless machine that keeps a copy of the screen at every pause.
class FrameRecorder : public HeadlessBackend {
  public:
    void delayMs(int ms) override {
        if (video() != nullptr) {
            // Copied before the base call, so the frame is the screen as it stands during the
            // pause.
            frames.push_back(*video());
        }
        HeadlessBackend::delayMs(ms);
    }
    std::vector<VideoMemory> frames;
};

class Animation : public ::testing::Test {
  protected:
    Animation() {
        platform.setGraphicsMode();
        setUpPosition(position);
    }

    // The code the square shows in a frame: the picture whose pixels it holds exactly.
    int shownCode(const VideoMemory& frame, Square square, bool upright) const {
        const int left = squareScreenX(square, upright) - 12;
        const int top = squareScreenY(square, upright) - 10;
        // Empty has a picture too, so the bound includes it.
        for (int code = 0; code <= index(Empty); ++code) {
            const PiecePicture& picture =
                pictureTable[pictureIndex(pieceCodeOf(code), isHatchedSquare(square))];
            bool same = true;
            for (int y = 0; y < 20 && same; ++y) {
                for (int x = 0; x < 24 && same; ++x) {
                    same =
                        pixelAt(frame, left + x, top + y) == testing::picturePixel(picture, x, y);
                }
            }
            if (same) {
                return code;
            }
        }
        // No picture matches all 24 by 20 pixels, as with a leftover cursor mark; -1 equals no
        // expected code, so the comparison fails.
        return -1;
    }

    // Must stay declared before platform, which is constructed from it.
    FrameRecorder backend;
    Platform platform{backend};
    Position position;
};

TEST_F(Animation, CaptureBlinksTheMoverAndShowsTheVictimUntilStepFour) {
    for (const bool upright : {true, false}) {
        // Frames pile up across both views, so each pass starts from none.
        backend.frames.clear();
        const long long start = backend.elapsedMs();
        const Square from = squareOf(0x47);  // Orange Panthan
        const Square to = squareOf(0xB7);    // Black Panthan
        drawBoard(platform, upright, position);
        animateMove(platform, upright, from, to, position);
        EXPECT_EQ(backend.elapsedMs() - start, 1000);
        // Stops the test here on a wrong count, since the loop below indexes five frames.
        ASSERT_EQ(backend.frames.size(), 5u);
        const int fromShown[5] = {index(Empty), index(Panthan), index(Empty), index(Empty),
                                  index(Empty)};
        const int blackPanthan = index(pieceOf(Black, Panthan));
        // The mover appears on the target in the fourth pause and blinks off in the fifth; only
        // the screen after that shows it settled.
        const int toShown[5] = {blackPanthan, blackPanthan, blackPanthan, index(Panthan),
                                index(Empty)};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(shownCode(backend.frames[i], from, upright), fromShown[i]) << "pause " << i;
            EXPECT_EQ(shownCode(backend.frames[i], to, upright), toShown[i]) << "pause " << i;
        }
        Position after = position;
        after.squares[index(to)] = after.squares[index(from)];
        after.squares[index(from)] = Empty;
        // A copy, taken before the redraw below overwrites the screen.
        const VideoMemory animated = platform.videoMemory();
        drawBoard(platform, upright, after);
        EXPECT_EQ(animated, platform.videoMemory()) << "upright " << upright;
    }
}

TEST_F(Animation, RedrawsWipeTheCursor) {
    drawBoard(platform, true, position);
    const VideoMemory plainBoard = platform.videoMemory();
    showCursorMark(platform, true, squareOf(0x47));
    showCursorMark(platform, true, squareOf(0x57));
    animateMove(platform, true, squareOf(0x47), squareOf(0x57), position);
    // The position still holds the piece on 0x47, so these two redraws undo the move and any
    // difference left would come from the cursor marks.
    showSquare(platform, true, squareOf(0x47), position.squares[0x47]);
    showSquare(platform, true, squareOf(0x57), Empty);
    EXPECT_EQ(platform.videoMemory(), plainBoard);
}

}  // namespace
}  // namespace orvak
