// sortMoves against a direct transcription of its quicksort on plain arrays: the same keys in
// the same order must give the same permutation, ties included.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>

#include "engine/search.h"
#include "model/position.h"

namespace orvak {
namespace {

// Entries lo..hi of the three arrays, sorted by key, largest first, with the first entry of
// every range as its pivot.
struct Plain {
    std::int16_t key[MaxMoves + 1];
    Square from[MaxMoves + 1];
    Square to[MaxMoves + 1];

    void exchange(int i, int j) {
        std::swap(key[i], key[j]);
        std::swap(from[i], from[j]);
        std::swap(to[i], to[j]);
    }

    void sort(int lo, int hi) {
        if (lo >= hi) {
            return;
        }
        const std::int16_t p = key[lo];
        int i = lo;
        int j = hi + 1;
        do {
            do {
                ++i;
            } while (i <= hi && key[i] > p);
            do {
                --j;
            } while (key[j] < p);
            if (i < j) {
                exchange(i, j);
            }
        } while (i < j);
        exchange(lo, j);
        sort(lo, j - 1);
        sort(j + 1, hi);
    }
};

// Key sets from few values (many ties) to the whole 16-bit range, its ends included.
struct KeySet {
    const char* name;
    std::int16_t values[8];
    int count;
};

constexpr KeySet KeySets[] = {
    {"two keys", {5, 10}, 2},
    {"square bonuses", {5, 10, 15, 18, 20, 36, 40, -1900}, 8},
    {"range ends", {-32768, -1, 0, 1, 32767}, 5},
};

TEST(SortMoves, GivesThePermutationOfTheQuicksortItIs) {
    std::mt19937 random(2024);
    for (const KeySet& set : KeySets) {
        for (int round = 0; round < 3000; ++round) {
            MoveList list{};
            Plain plain{};
            const int count = 1 + static_cast<int>(random() % MaxMoves);
            list.count = static_cast<std::uint8_t>(count);
            for (int i = 0; i <= MaxMoves; ++i) {
                // Entries outside lo..hi carry values too, so that a stray read or write shows.
                const std::int16_t key = set.values[random() % static_cast<unsigned>(set.count)];
                list.from[i] = plain.from[i] = static_cast<Square>(random());
                list.to[i] = plain.to[i] = static_cast<Square>(random());
                list.setScore(i, key);
                plain.key[i] = key;
            }
            // Mostly the whole list as the search sorts it, sometimes a part of it.
            int lo = 1;
            int hi = count;
            if (round % 4 == 3) {
                lo = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
                hi = lo + static_cast<int>(random() % static_cast<unsigned>(count - lo + 1));
            }
            sortMoves(list, lo, hi);
            plain.sort(lo, hi);
            for (int i = 0; i <= MaxMoves; ++i) {
                ASSERT_EQ(list.score(i), plain.key[i])
                    << set.name << " round " << round << " at " << i;
                ASSERT_EQ(list.from[i], plain.from[i])
                    << set.name << " round " << round << " at " << i;
                ASSERT_EQ(list.to[i], plain.to[i]) << set.name << " round " << round << " at " << i;
            }
            ASSERT_EQ(list.count, count);
        }
    }
}

}  // namespace
}  // namespace orvak
