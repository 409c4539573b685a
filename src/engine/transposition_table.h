#pragma once

#include <cstddef>
#include <cstdint>

#include "model/types.h"

namespace orvak {

// What a stored score says about the true one.
enum class Bound : std::uint8_t { None, Exact, Lower, Upper };

// One remembered search result: 16 bytes.
struct TableEntry {
    std::uint64_t key;
    std::int16_t score;
    std::uint8_t from;
    std::uint8_t to;
    std::int8_t depth;
    Bound bound;
    std::uint16_t spare;
};

static_assert(sizeof(TableEntry) == 16);

// A fixed-size table of search results over storage its owner provides, indexed by the low bits
// of a position's key: it never allocates, and clearing it makes every search that follows
// independent of the ones before.
class TranspositionTable {
  public:
    // `size` must be a power of two.
    TranspositionTable(TableEntry* storage, std::size_t size) : entries_(storage), mask_(size - 1) {
        clear();
    }

    void clear();

    // The entry stored for `key`, or nullptr.
    const TableEntry* probe(std::uint64_t key) const {
        const TableEntry& entry = entries_[key & mask_];
        return entry.key == key && entry.bound != Bound::None ? &entry : nullptr;
    }

    // Keeps the result unless the slot holds a deeper one of the same position.
    void store(std::uint64_t key, int depth, int score, Bound bound, Move move);

    std::size_t size() const { return mask_ + 1; }

  private:
    TableEntry* entries_;
    std::size_t mask_;
};

}  // namespace orvak
