#pragma once

#include <cstdint>

#include "model/position.h"
#include "model/state.h"
#include "model/types.h"

namespace orvak {

// What the search needs from outside the rules: the thinking mark and the clock.
class SearchHooks {
public:
    virtual ~SearchHooks() = default;
    // Writes '*' or ' ' at text column 5, row 2.
    virtual void showThinkingMark(char mark) = 0;
    // Seconds since the game started, as the panel's clocks count them.
    virtual double clockSeconds() = 0;
};

// Everything one search reads and writes besides its lists and positions.
struct SearchContext {
    ProgramState& state;
    GameRecord& record;  // timeLeft and turnStart
    SearchHooks& hooks;
    std::uint64_t evaluations = 0;  // calls of evaluate, for analysis
};

// The computer's level: maximises; examines `moves` from entry `start`, leaves `start` at the
// entry after the last one examined, and writes the chosen move.
std::int16_t searchComputer(SearchContext& context, std::int16_t depth, MoveList& moves,
                            const Position& position, std::int16_t bound, std::int16_t& start,
                            Square& from, Square& to);

// The person's level: minimises, always from entry 1.
std::int16_t searchHuman(SearchContext& context, std::int16_t depth, MoveList& moves,
                         const Position& position, std::int16_t bound, Square& from, Square& to);

// Quicksort of entries lo..hi by score, largest first, first entry as pivot (not stable).
void sortMoves(MoveList& moves, int lo, int hi);

}  // namespace orvak
