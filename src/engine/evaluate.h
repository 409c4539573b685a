#pragma once

#include <array>
#include <cstdint>

#include "game/position.h"
#include "game/state.h"
#include "game/types.h"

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
// for threats by the moves of the other side. Overwrites state.scratchPosition and
// state.scratchMoves.
std::int16_t evaluate(ProgramState& state, const Position& position, Side side);

}  // namespace orvak
