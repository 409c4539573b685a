#include "engine/search.h"

#include <cstdint>
#include <utility>

#include "engine/evaluate.h"
#include "rules/make_move.h"
#include "rules/movegen.h"

namespace orvak {

namespace {

// Flickers the thinking mark: every call of either level writes the next of '*' and ' '.
void blink(SearchContext& context) {
    EngineWork& work = context.work;
    context.hooks.showThinkingMark(work.thinkBlink ? '*' : ' ');
    work.thinkBlink = work.thinkBlink ? 0 : 1;
}

// The entries of sortMoves's quicksort, packed: the key, moved to unsigned order, in the high
// half and from and to below it, so that an exchange moves one word. Keys alone are compared.
std::uint32_t packed(std::int16_t key, Square from, Square to) {
    const auto unsignedKey = static_cast<std::uint16_t>(key ^ 0x8000);
    return (std::uint32_t{unsignedKey} << 16) | (static_cast<std::uint32_t>(index(from)) << 8) |
           static_cast<std::uint32_t>(index(to));
}
Square packedFrom(std::uint32_t entry) {
    return static_cast<Square>(entry >> 8);
}
Square packedTo(std::uint32_t entry) {
    return static_cast<Square>(entry);
}

// No packed entry is lower: written after the last entry, it stops the partition's upward scan,
// which then needs no test of the range's end.
inline constexpr std::uint32_t BelowEveryKey = 0;

// One partition step of the quicksort on entries lo..hi (lo < hi), the first entry the pivot;
// returns where the pivot ends. Entry hi + 1 holds a key no higher than any of lo..hi: the
// marker below the last entry, or the pivot of the split that made this range.
int partition(std::uint32_t* entries, int lo, int hi) {
    const std::uint32_t key = entries[lo] >> 16;
    // An entry is above the pivot when it passes `above`, below it when it is under `below`.
    const std::uint32_t above = (key << 16) | 0xFFFF;
    const std::uint32_t below = key << 16;
    int i = lo;
    int j = hi + 1;
    do {
        do {
            ++i;
        } while (entries[i] > above);
        // Stops at lo at the latest, whose key is the pivot.
        do {
            --j;
        } while (entries[j] < below);
        if (i < j) {
            std::swap(entries[i], entries[j]);
        }
    } while (i < j);
    std::swap(entries[lo], entries[j]);
    return j;
}

void sortPacked(std::uint32_t* entries, int lo, int hi) {
    while (lo < hi) {
        const int j = partition(entries, lo, hi);
        sortPacked(entries, lo, j - 1);
        lo = j + 1;
    }
}

// The quicksort of sortMoves carried out only as far as its entries are read, in order from
// entry 1: each range is split when its first entry is asked for, and since the two sides of
// a split are sorted apart, every entry read is the one the whole sort puts there.
class SortedAsRead {
  public:
    // Keys as sortByTargetSquare gives them; the list itself is neither keyed nor reordered.
    void begin(const MoveList& moves, const Position& position) {
        for (int k = 1; k <= moves.count; ++k) {
            entries_[k] =
                packed(pieceSquareValue(position, moves.to[k]), moves.from[k], moves.to[k]);
        }
        entries_[moves.count + 1] = BelowEveryKey;
        ranges_[0] = {1, moves.count};
        depth_ = moves.count > 0 ? 1 : 0;
        settled_ = 0;
    }

    // Entry i of the sorted list, for i from 1 up to the count.
    std::uint32_t entry(int i) {
        while (settled_ < i) {
            settleNext();
        }
        return entries_[i];
    }

  private:
    struct Range {
        int lo;
        int hi;
    };

    // Splits the first range until its first entry stands alone, which is then in place.
    // Reading goes on in lo..j-1, then j, then j+1..hi: the stack keeps that order, and the
    // left part is split on at once.
    void settleNext() {
        Range range = ranges_[--depth_];
        for (;;) {
            if (range.lo == range.hi) {
                ++settled_;
                return;
            }
            if (range.hi == range.lo + 1) {
                // The partition of two entries exchanges them unless the second's key is lower.
                if ((entries_[range.hi] >> 16) >= (entries_[range.lo] >> 16)) {
                    std::swap(entries_[range.lo], entries_[range.hi]);
                }
                settled_ += 2;
                return;
            }
            const int j = partition(entries_, range.lo, range.hi);
            push(j + 1, range.hi);
            if (j == range.lo) {
                ++settled_;
                return;
            }
            push(j, j);
            range = {range.lo, j - 1};
        }
    }

    void push(int lo, int hi) {
        if (lo <= hi) {
            ranges_[depth_++] = {lo, hi};
        }
    }

    // Entries 1..count, then the marker.
    std::uint32_t entries_[MaxMoves + 2];
    // Disjoint ranges that are not empty, the first on top: never more than there are entries.
    Range ranges_[MaxMoves + 1];
    int depth_;
    int settled_;
};

std::int16_t countedEvaluate(SearchContext& context, const Position& position, Side side) {
    ++context.evaluations;
    return evaluate(context.settings, position, side);
}

// Looked at once at the end of every call: the time is measured from the turn's start.
void checkTime(SearchContext& context) {
    const double spent = context.hooks.clockSeconds() - context.record.turnStart;
    context.record.timeLeft = spent < context.settings.thinkTime ? 1 : 0;
}

// One level of the search for either side: the computer's level maximises and stops once its
// best reaches the bound, the person's minimises and stops once its best falls to it. Only
// the computer's level is ever started past entry 1. `above`, when given, was prepared on the
// position before the move `played` that led here, for this level's mover, and `moves` is then
// for this level to fill.
template <bool ComputerMoves>
SearchResult searchLevel(SearchContext& context, std::int16_t depth, MoveList& moves,
                         const Position& position, std::int16_t bound, std::int16_t& start,
                         Move chosen, bool listSorted, const AfterMoveEvaluation* above,
                         Move played) {
    const EngineSettings& state = context.settings;
    const Side mover = ComputerMoves ? state.computerSide : state.humanSide;
    const Side replier = ComputerMoves ? state.humanSide : state.computerSide;
    blink(context);
    // At the last level each evaluation counts the mover's moves again only where the move
    // changed something, and carries the material over; the level above prepares them for
    // its replier once, so that after each of its moves they are counted again only where
    // that move changed them. Its list, left to this level, is then made from those counts.
    AfterMoveEvaluation shared;
    const bool listFromCounts = depth < 1 && above != nullptr;
    if (listFromCounts) {
        prepareAfterReply(state, *above, position, played.from, played.to, shared);
        if (!listCountedMoves(shared.moves, moves)) {
            generateMoves(position, mover, moves, state.fullThoatMove != 0);
        }
    }
    // A last-level list that no caller reads again is sorted only as far as it is examined.
    const bool asRead = !listSorted && depth < 1;
    SortedAsRead sorted;
    if (asRead) {
        sorted.begin(moves, position);
    } else {
        sortByTargetSquare(moves, position);
    }
    const auto moveAt = [&](int k) -> Move {
        if (asRead) {
            const std::uint32_t entry = sorted.entry(k);
            return {packedFrom(entry), packedTo(entry)};
        }
        return {moves.from[k], moves.to[k]};
    };
    if (moves.count == 0) {
        const std::int16_t best = countedEvaluate(context, position, replier);
        checkTime(context);
        return {best, chosen};
    }

    std::int16_t best = ComputerMoves ? LostScore : WonScore;
    int i = start;
    // An entry outside the list is never read: the call then examines nothing.
    const bool startInList = i >= 1 && i <= moves.count;
    if (startInList) {
        chosen = moveAt(i);
    }
    if (context.record.timeLeft && startInList) {
        // Copied once; after each trial only what the move changed is put back.
        Position work;
        copyForTrials(position, work);
        MoveList replies;
        if (depth < 1 && !listFromCounts) {
            prepareAfterMove(state, position, mover, shared);
        } else if (depth == 1) {
            prepareAfterMove(state, position, replier, shared);
        }
        do {
            const auto [from, to] = moveAt(i);
            makeMove(from, to, mover, work);
            std::int16_t score;
            if (depth >= 1) {
                // The last level makes its own list.
                if (depth > 1) {
                    generateMoves(work, replier, replies, state.fullThoatMove != 0);
                }
                std::int16_t replyStart = 1;
                score = searchLevel<!ComputerMoves>(context, static_cast<std::int16_t>(depth - 1),
                                                    replies, work, best, replyStart, Move{}, false,
                                                    depth == 1 ? &shared : nullptr, {from, to})
                            .score;
            } else {
                ++context.evaluations;
                score = evaluateAfterMove(state, shared, position, work, from, to);
            }
            takeBackTrial(position, work, from, to);
            if (ComputerMoves ? score > best : score < best) {
                best = score;
                chosen = {from, to};
            }
            ++i;
        } while (i <= moves.count && (ComputerMoves ? best < bound : best > bound));
    }
    checkTime(context);
    start = static_cast<std::int16_t>(i);
    return {best, chosen};
}

}  // namespace

SearchResult searchComputer(SearchContext& context, std::int16_t depth, MoveList& moves,
                            const Position& position, std::int16_t bound, std::int16_t& start,
                            Move kept) {
    return searchLevel<true>(context, depth, moves, position, bound, start, kept, true, nullptr,
                             Move{});
}

SearchResult searchHuman(SearchContext& context, std::int16_t depth, MoveList& moves,
                         const Position& position, std::int16_t bound, Move kept) {
    std::int16_t start = 1;
    return searchLevel<false>(context, depth, moves, position, bound, start, kept, true, nullptr,
                              Move{});
}

void sortMoves(MoveList& moves, int lo, int hi) {
    if (lo >= hi) {
        return;
    }
    std::uint32_t entries[MaxMoves + 2];
    for (int k = lo; k <= hi; ++k) {
        entries[k] = packed(moves.score(k), moves.from[k], moves.to[k]);
    }
    entries[hi + 1] = BelowEveryKey;
    sortPacked(entries, lo, hi);
    for (int k = lo; k <= hi; ++k) {
        moves.from[k] = packedFrom(entries[k]);
        moves.to[k] = packedTo(entries[k]);
        moves.setScore(k, static_cast<std::int16_t>((entries[k] >> 16) ^ 0x8000));
    }
}

void sortByTargetSquare(MoveList& moves, const Position& position) {
    for (int i = 1; i <= moves.count; ++i) {
        moves.setScore(i, pieceSquareValue(position, moves.to[i]));
    }
    sortMoves(moves, 1, moves.count);
}

}  // namespace orvak
