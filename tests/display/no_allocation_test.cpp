#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "display/animation.h"
#include "display/board.h"
#include "display/panel.h"
#include "game/position.h"
#include "platform/headless/headless_backend.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of this test program is counted.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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

    const long before = allocations.load();
    for (const bool upright : {true, false}) {
        drawBoard(platform, upright, position);
        showCursorMark(platform, upright, 0xB3);
        showSquare(platform, upright, 0xB3, position.squares[0xB3]);
        animateMove(platform, upright, 0xB4, 0x94, position);
    }
    showSideLabels(platform, state, state.humanSide);
    resetClocks(platform, state);
    resetRecord(platform, state);
    for (int i = 0; i < 30; ++i) {
        ++state.movesPlayed;
        recordMove(platform, state, 0xB4, 0x94, i % 3 == 0 ? 1 : Empty);
        refreshClock(platform, state, state.humanSide);
    }
    showMessage(platform, state, "Illegal move");
    clearMessage(platform, state);
    beep(platform, state, 440, 250);
    platform.writeText(12345, 6);
    platform.seedRandom();
    platform.randomBelow(7);
    platform.randomFraction();
    EXPECT_EQ(allocations.load() - before, 0);

    // The counter itself works.
    const std::unique_ptr<int> probe = std::make_unique<int>(1);
    EXPECT_EQ(allocations.load() - before, 1);
}

}  // namespace
}  // namespace orvak
