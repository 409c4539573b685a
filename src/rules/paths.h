#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orvak {

// One single step on the board, as a row and a column difference.
struct Step {
    int row;
    int column;
};

inline constexpr std::array<Step, 4> OrthogonalSteps = {{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};
inline constexpr std::array<Step, 4> DiagonalSteps = {{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
inline constexpr std::array<Step, 8> KingSteps = {
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

// The offset of a row and column difference in the 16-column mailbox.
constexpr int offsetOf(int row, int column) {
    return row * 16 + column;
}

// A target of a walking piece with every distinct set of squares its walks pass over.
// `via[p]` holds the offsets of path p, ascending; one path with all of them Empty is enough.
template <int MaxPaths, int Via>
struct WalkTarget {
    int offset = 0;
    int pathCount = 0;
    std::array<std::array<std::int8_t, Via>, MaxPaths> via{};
};

// Every target of a walk rule, in ascending offset order.
template <int MaxTargets, int MaxPaths, int Via>
struct WalkTable {
    int targetCount = 0;
    std::array<WalkTarget<MaxPaths, Via>, MaxTargets> targets{};

    constexpr int pathTotal() const {
        int total = 0;
        for (int i = 0; i < targetCount; ++i) {
            total += targets[i].pathCount;
        }
        return total;
    }
};

// Builds the table of a piece that walks exactly Via + 1 single steps taken from `steps`,
// never visiting a square twice (so never coming back to its start or passing through its
// target). Two walks over the same squares in another order are one path.
template <int MaxTargets, int MaxPaths, int Via, std::size_t StepCount>
constexpr WalkTable<MaxTargets, MaxPaths, Via> buildWalkTable(
    const std::array<Step, StepCount>& steps) {
    constexpr int Length = Via + 1;
    WalkTable<MaxTargets, MaxPaths, Via> table{};
    int walks = 1;
    for (int i = 0; i < Length; ++i) {
        walks *= static_cast<int>(StepCount);
    }
    for (int walk = 0; walk < walks; ++walk) {
        // The squares visited, start first, as offsets from the start.
        std::array<int, Length + 1> visited{};
        int code = walk;
        bool repeats = false;
        for (int i = 1; i <= Length; ++i) {
            const Step step = steps[code % StepCount];
            code /= static_cast<int>(StepCount);
            visited[i] = visited[i - 1] + offsetOf(step.row, step.column);
            for (int j = 0; j < i; ++j) {
                repeats = repeats || visited[j] == visited[i];
            }
        }
        if (repeats) {
            continue;
        }
        std::array<std::int8_t, Via> via{};
        for (int i = 0; i < Via; ++i) {
            via[i] = static_cast<std::int8_t>(visited[i + 1]);
        }
        for (int i = 1; i < Via; ++i) {
            for (int j = i; j > 0 && via[j - 1] > via[j]; --j) {
                const std::int8_t swap = via[j];
                via[j] = via[j - 1];
                via[j - 1] = swap;
            }
        }
        const int offset = visited[Length];
        int t = 0;
        while (t < table.targetCount && table.targets[t].offset != offset) {
            ++t;
        }
        if (t == table.targetCount) {
            // Insert the new target at its place in ascending order.
            int place = table.targetCount++;
            while (place > 0 && table.targets[place - 1].offset > offset) {
                table.targets[place] = table.targets[place - 1];
                --place;
            }
            table.targets[place] = WalkTarget<MaxPaths, Via>{};
            table.targets[place].offset = offset;
            t = place;
        }
        WalkTarget<MaxPaths, Via>& target = table.targets[t];
        bool known = false;
        for (int p = 0; p < target.pathCount; ++p) {
            known = known || target.via[p] == via;
        }
        if (!known) {
            target.via[target.pathCount++] = via;
        }
    }
    return table;
}

// Two orthogonal steps: 8 targets, at most 2 paths of one square each.
inline constexpr auto WarriorPaths = buildWalkTable<8, 2, 1>(OrthogonalSteps);
// Two diagonal steps: 8 targets, at most 2 paths of one square each.
inline constexpr auto PadwarPaths = buildWalkTable<8, 2, 1>(DiagonalSteps);
// Three orthogonal steps: 16 targets, at most 3 paths of two squares each.
inline constexpr auto DwarPaths = buildWalkTable<16, 3, 2>(OrthogonalSteps);
// Three king steps: 48 targets, at most 11 paths of two squares each.
inline constexpr auto ChiefPaths = buildWalkTable<48, 11, 2>(KingSteps);

static_assert(WarriorPaths.targetCount == 8 && WarriorPaths.pathTotal() == 12);
static_assert(PadwarPaths.targetCount == 8 && PadwarPaths.pathTotal() == 12);
static_assert(DwarPaths.targetCount == 16 && DwarPaths.pathTotal() == 36);
static_assert(ChiefPaths.targetCount == 48 && ChiefPaths.pathTotal() == 340);

// The squares within three rows and three columns of a piece as a bit set: bit
// 8 * (row + 3) + column + 3 stands for the row and column difference. Bit 7 of every byte and
// the top byte stay clear, so that a shift by a single step never carries a square from one
// row into the next.
inline constexpr std::uint64_t WindowArea = 0x007F7F7F7F7F7F7FULL;
inline constexpr std::uint64_t WindowCentre = std::uint64_t{1} << 27;

// The window bit of a row and column difference, and the mailbox offset of a window bit.
constexpr int windowBit(int row, int column) {
    return 8 * (row + 3) + column + 3;
}
constexpr int windowOffset(int bit) {
    return offsetOf((bit >> 3) - 3, (bit & 7) - 3);
}

// Single steps as shifts of a window bit set.
inline constexpr std::array<int, 4> OrthogonalShifts = {-8, -1, 1, 8};
inline constexpr std::array<int, 4> DiagonalShifts = {-9, -7, 7, 9};
inline constexpr std::array<int, 8> KingShifts = {-9, -8, -7, -1, 1, 7, 8, 9};

constexpr std::uint64_t shifted(std::uint64_t squares, int shift) {
    return shift > 0 ? squares << shift : squares >> -shift;
}

// Every square of the window a king step away from a square of the set, as a step along the
// column (within a byte) and then a step across or none: four shifts where eight would do.
// Bits pushed into bit 7 of a byte stay in bit 7 through the shifts across, and are cut.
constexpr std::uint64_t kingNeighbours(std::uint64_t squares) {
    const std::uint64_t along = (squares << 1) | (squares >> 1);
    const std::uint64_t line = squares | along;
    return (along | (line << 8) | (line >> 8)) & WindowArea;
}

constexpr bool kingNeighboursAreTheEightSteps() {
    // Every pair of window squares as a set, against the eight shifts one by one.
    for (int a = 0; a < 64; ++a) {
        for (int b = a; b < 64; ++b) {
            const std::uint64_t set =
                ((std::uint64_t{1} << a) | (std::uint64_t{1} << b)) & WindowArea;
            std::uint64_t eight = 0;
            for (const int shift : KingShifts) {
                eight |= shifted(set, shift);
            }
            if (kingNeighbours(set) != (eight & WindowArea)) {
                return false;
            }
        }
    }
    return true;
}

static_assert(kingNeighboursAreTheEightSteps());

// Every square of the window one step away from a square of the set.
template <std::size_t N>
constexpr std::uint64_t neighbours(std::uint64_t squares, const std::array<int, N>& shifts) {
    if constexpr (N == KingShifts.size()) {
        if (&shifts == &KingShifts) {
            return kingNeighbours(squares);
        }
    }
    std::uint64_t result = 0;
    for (const int shift : shifts) {
        result |= shifted(squares, shift);
    }
    return result & WindowArea;
}

// The targets of walks of two single steps from the centre whose middle square is in `empty`.
template <std::size_t N>
constexpr std::uint64_t twoStepTargets(std::uint64_t empty, const std::array<int, N>& shifts) {
    const std::uint64_t first = neighbours(WindowCentre, shifts) & empty;
    return neighbours(first, shifts) & ~WindowCentre;
}

// The targets of walks of three single steps from the centre that pass over two squares of
// `empty` and visit no square twice. A target t is reached over a second square b whenever b
// has a first square next to it other than t; so a target next to the centre needs a b with
// two first squares, any other target a b with one.
template <std::size_t N>
constexpr std::uint64_t threeStepTargets(std::uint64_t empty, const std::array<int, N>& shifts) {
    const std::uint64_t first = neighbours(WindowCentre, shifts) & empty;
    std::uint64_t once = 0;
    std::uint64_t twice = 0;
    for (const int shift : shifts) {
        const std::uint64_t next = shifted(first, shift);
        twice |= once & next;
        once |= next;
    }
    const std::uint64_t second = once & empty & ~WindowCentre;
    const std::uint64_t secondOfTwo = twice & empty & ~WindowCentre;
    return ((neighbours(second, shifts) & ~first) | (neighbours(secondOfTwo, shifts) & first)) &
           ~WindowCentre;
}

}  // namespace orvak
