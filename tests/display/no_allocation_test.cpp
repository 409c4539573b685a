#include <gtest/gtest.h>

#include <new>

#include "display/animation.h"
#include "display/board.h"
#include "display/panel.h"
#include "model/position.h"
#include "platform/headless/headless_backend.h"

#include "alloc_counter.h"

namespace orvak {
namespace {

// What the display does during a game touches no heap.
TEST(NoAllocation, DrawingTextPanelAndAnimation) {
    HeadlessBackend backend;
    Platform platform(backend);
    ProgramState state;
    Position position;
    setUpPosition(position);
    platform.setGraphicsMode();

    test_support::startCountingAllocations();
    for (const bool upright : {true, false}) {
        drawBoard(platform, upright, position);
        showCursorMark(platform, upright, squareOf(0xB3));
        showSquare(platform, upright, squareOf(0xB3), position.squares[0xB3]);
        animateMove(platform, upright, squareOf(0xB4), squareOf(0x94), position);
    }
    showSideLabels(platform, state, state.humanSide);
    resetRecord(platform, state);
    for (int i = 0; i < 30; ++i) {
        ++state.movesPlayed;
        recordMove(platform, state, squareOf(0xB4), squareOf(0x94), i % 3 == 0 ? Panthan : Empty);
        showClock(platform, true, state.humanSide, i * 100);
    }
    showMessage(platform, state, "Illegal move");
    clearMessage(platform, state);
    platform.writeText(12345, 6);
    platform.seedRandom();
    platform.randomBelow(7);
    platform.randomFraction();
    EXPECT_EQ(test_support::countedAllocations(), 0);

    // The counter itself works. The probe calls operator new itself: Clang leaves out the
    // allocation of a new-expression whose memory nothing needs.
    void* const probe = ::operator new(sizeof(int));
    EXPECT_EQ(test_support::countedAllocations(), 1);
    ::operator delete(probe);
}

}  // namespace
}  // namespace orvak
