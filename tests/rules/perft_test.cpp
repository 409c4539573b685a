#include <gtest/gtest.h>

#include <cstdint>

#include "model/position.h"
#include "rules/perft.h"
#include "rules/reference_rules.h"

namespace orvak {
namespace {

// Perft from the opening, indexed by depth, as counted by the slow board-only generator.
constexpr std::uint64_t OpeningJumpsOnly[] = {1, 50, 2500, 147569, 8701528};
constexpr std::uint64_t OpeningFullThoat[] = {1, 52, 2704, 165227, 10086664};

TEST(Perft, OpeningCountsAreThePinnedOnes) {
    Position position;
    setUpPosition(position);
    for (Side side : {Orange, Black}) {
        for (int depth = 0; depth <= 4; ++depth) {
            EXPECT_EQ(perft(position, side, depth, false), OpeningJumpsOnly[depth])
                << "side " << index(side) << " depth " << depth;
            EXPECT_EQ(perft(position, side, depth, true), OpeningFullThoat[depth])
                << "side " << index(side) << " depth " << depth;
        }
    }
}

// The pinned figures come from the slow generator; it still stands behind them.
class PerftDepthFour : public ::testing::TestWithParam<bool> {};

TEST_P(PerftDepthFour, TheSlowGeneratorCountsTheSame) {
    const bool full = GetParam();
    Position position;
    setUpPosition(position);
    for (Side side : {Orange, Black}) {
        EXPECT_EQ(referencePerft(position.squares, side, 4, full),
                  full ? OpeningFullThoat[4] : OpeningJumpsOnly[4])
            << "side " << index(side);
    }
}

INSTANTIATE_TEST_SUITE_P(Perft, PerftDepthFour, ::testing::Bool());

}  // namespace
}  // namespace orvak
