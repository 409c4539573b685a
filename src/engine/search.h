#pragma once

#include <cstdint>

#include "engine/engine_settings.h"
#include "model/position.h"
#include "model/state.h"
#include "model/types.h"

namespace orvak {

// What the search needs from outside the rules: the thinking mark and the clock.
class SearchHooks {
  public:
    virtual ~SearchHooks() = default;
    // Shows the thinking mark as it blinks: '*', then ' ', and so on.
    virtual void showThinkingMark(char mark) = 0;
    // Seconds since the game started, as the panel's clocks count them.
    virtual double clockSeconds() = 0;
};

// Everything one search reads and writes besides its lists and positions.
struct SearchContext {
    EngineSettings settings;
    GameRecord& record;  // timeLeft and turnStart
    SearchHooks& hooks;
    EngineWork& work;
    std::uint64_t evaluations = 0;  // calls of evaluate, for analysis
};

// What a search call gives back: its best score and the move it chose.
struct SearchResult {
    std::int16_t score;
    Move move;
};

// The computer's level: maximises; examines `moves` from entry `start` and leaves `start` at
// the entry after the last one examined. The move is `kept` when the list is empty.
SearchResult searchComputer(SearchContext& context, std::int16_t depth, MoveList& moves,
                            const Position& position, std::int16_t bound, std::int16_t& start,
                            Move kept);

// The person's level: minimises, always from entry 1.
SearchResult searchHuman(SearchContext& context, std::int16_t depth, MoveList& moves,
                         const Position& position, std::int16_t bound, Move kept);

// Quicksort of entries lo..hi by score, largest first, first entry as pivot (not stable).
void sortMoves(MoveList& moves, int lo, int hi);

// Keys every entry with the bonus of its target square in `position`, the position before the
// move, and sorts the list by it: central squares and captures of Panthans and Dwars come first,
// the Princess's capture last. Every level of the search orders its moves so.
void sortByTargetSquare(MoveList& moves, const Position& position);

}  // namespace orvak
