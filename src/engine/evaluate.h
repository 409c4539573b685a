#pragma once

#include <array>
#include <cstdint>

#include "model/position.h"
#include "model/state.h"
#include "model/types.h"
#include "rules/movegen.h"

namespace orvak {

inline constexpr std::int16_t WonScore = 32767;
inline constexpr std::int16_t LostScore = -32767;

// Material value by piece code 0-15.
extern const std::array<std::int16_t, 16> pieceValue;
// The ring of a mailbox row or column 0-12: 1 at the edge, 5 in the middle.
extern const std::array<std::uint8_t, 13> ringTable;

// The square's bonus, adjusted by the kind standing on it in `position`.
std::int16_t pieceSquareValue(const Position& position, Square square);

// The score of `position` from the computer's side; `side`'s Chief and Princess are examined
// for threats by the moves of the other side. Uses no work area of the state.
std::int16_t evaluate(const ProgramState& state, const Position& position, Side side);

// evaluate on a position one move (`from` to `to`) away from the one `earlier` counted the
// moves of other(side) in, with the same Thoat setting: the same score, counting again only
// the pieces the move can have changed.
std::int16_t evaluateAfterMove(const ProgramState& state, const Position& position, Side side,
                               const PieceMoveCounts& earlier, Square from, Square to);

}  // namespace orvak
