#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_settings.h"
#include "engine/square_value.h"
#include "model/position.h"
#include "model/state.h"
#include "model/types.h"
#include "rules/move_count.h"

namespace orvak {

inline constexpr std::int16_t WonScore = 32767;
inline constexpr std::int16_t LostScore = -32767;

// Material value by piece code 0-15.
extern const std::array<std::int16_t, 16> pieceValue;
// The ring of a mailbox row or column 0-12: 1 at the edge, 5 in the middle.
extern const std::array<std::uint8_t, 13> ringTable;

// The score of `position` from the computer's side; `side`'s Chief and Princess are examined
// for threats by the moves of the other side. Uses no work area of the state.
std::int16_t evaluate(const EngineSettings& state, const Position& position, Side side);

// What the evaluations of the positions one move of `mover` away from one position share: the
// mover's moves entry by entry, watched on the other side's Chief and Princess squares, and
// the material, which a move changes only on its two squares.
struct AfterMoveEvaluation {
    Side mover;
    SquareDependents dependents;
    OwnMoveCounts moves;
    std::int32_t material;  // the computer's material and square values less the person's
    // The material carries over a move when no square is listed twice and every listed square
    // holds a piece of its list's side; `listed` holds each side's squares, bit by square.
    bool carries;
    std::uint64_t listed[2][4];
};

void prepareAfterMove(const EngineSettings& state, const Position& position, Side mover,
                      AfterMoveEvaluation& shared);

// prepareAfterMove (mover of `earlier`) on `position`, the position `earlier` was prepared on
// after makeMove (from, to, other(mover)): the mover's moves are counted again only where that
// move can have changed them. `earlier` must outlast `shared`.
void prepareAfterReply(const EngineSettings& state, const AfterMoveEvaluation& earlier,
                       const Position& position, Square from, Square to,
                       AfterMoveEvaluation& shared);

// evaluate (after, other(mover)) for `after`, the position `shared` was prepared on after
// makeMove (from, to, mover) on it; `before` is that position.
std::int16_t evaluateAfterMove(const EngineSettings& state, const AfterMoveEvaluation& shared,
                               const Position& before, const Position& after, Square from,
                               Square to);

}  // namespace orvak
