// The window bit sets that move generation tests walks with, against the walk tables: on many
// random sets of Empty squares, a target is reached exactly when one of its table paths is open.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "rules/paths.h"

namespace orvak {
namespace {

// The window bit of a mailbox offset within three rows and columns.
int bitOfOffset(int offset) {
    const int row = (offset + 51) / 16 - 3;
    return windowBit(row, offset - offsetOf(row, 0));
}

// The targets a walk table reaches when the squares of `empty` are Empty.
template <class Table>
std::uint64_t tableTargets(const Table& table, std::uint64_t empty) {
    std::uint64_t result = 0;
    for (int t = 0; t < table.targetCount; ++t) {
        const auto& target = table.targets[t];
        for (int p = 0; p < target.pathCount; ++p) {
            bool open = true;
            for (const std::int8_t via : target.via[p]) {
                open = open && ((empty >> bitOfOffset(via)) & 1) != 0;
            }
            if (open) {
                result |= std::uint64_t{1} << bitOfOffset(target.offset);
                break;
            }
        }
    }
    return result;
}

TEST(WindowWalks, ReachTheTargetsOfTheWalkTables) {
    std::mt19937_64 random(99);
    // A quarter, a half and three quarters of the squares Empty; the centre holds the piece.
    for (int density = 0; density < 3; ++density) {
        for (int round = 0; round < 20000; ++round) {
            std::uint64_t empty = random();
            if (density == 0) {
                empty &= random();
            } else if (density == 2) {
                empty |= random();
            }
            empty &= WindowArea & ~WindowCentre;
            ASSERT_EQ(twoStepTargets(empty, OrthogonalShifts), tableTargets(WarriorPaths, empty))
                << "empty " << empty;
            ASSERT_EQ(twoStepTargets(empty, DiagonalShifts), tableTargets(PadwarPaths, empty))
                << "empty " << empty;
            ASSERT_EQ(threeStepTargets(empty, OrthogonalShifts), tableTargets(DwarPaths, empty))
                << "empty " << empty;
            ASSERT_EQ(threeStepTargets(empty, KingShifts), tableTargets(ChiefPaths, empty))
                << "empty " << empty;
        }
    }
}

TEST(WindowWalks, BitsAndOffsetsAgree) {
    for (int row = -3; row <= 3; ++row) {
        for (int column = -3; column <= 3; ++column) {
            EXPECT_EQ(windowOffset(windowBit(row, column)), offsetOf(row, column));
            EXPECT_EQ(bitOfOffset(offsetOf(row, column)), windowBit(row, column));
        }
    }
}

}  // namespace
}  // namespace orvak
