/*
 * Writes search results into slots picked by a key's low bits, so positions sharing those bits
 * displace each other.
 */
#include "engine/transposition_table.h"

#include <cstring>

namespace orvak {

void TranspositionTable::clear() {
    // Zeroed entries have Bound::None, so probe misses even for key 0.
    std::memset(entries_, 0, sizeof(TableEntry) * size());
}

void TranspositionTable::store(std::uint64_t key, int depth, int score, Bound bound, Move move) {
    TableEntry& entry = entries_[key & mask_];
    // Over a stored depth of 6, a Lower bound of depth 4 is dropped but an Exact score replaces
    // it.
    if (entry.key == key && entry.depth > depth && bound != Bound::Exact) {
        return;
    }
    // A result without a move keeps the one found before for the same position.
    if (move.from == Square{} && entry.key == key) {
        move = {squareOf(entry.from), squareOf(entry.to)};
    }
    entry.key = key;
    entry.score = static_cast<std::int16_t>(score);
    entry.from = static_cast<std::uint8_t>(index(move.from));
    entry.to = static_cast<std::uint8_t>(index(move.to));
    entry.depth = static_cast<std::int8_t>(depth);
    entry.bound = bound;
    entry.spare = 0;
}

}  // namespace orvak
