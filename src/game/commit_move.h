#pragma once

#include <optional>
#include <string_view>

#include "game/game.h"
#include "model/types.h"
#include "rules/judge.h"

namespace orvak {

// Plays the turn's move in the game: applies it (applyMove) and adds it to the history, so that
// the game holds it from the moment it is chosen (the observers hear moveMade).
// Then it animates the move, writes it into the move record and tells the person: the
// capture's five tones and message, the draws, or the Princess warning (which ends the
// opening). The observers are told the committed turn, then, for a move that ends the game (and
// sets gameEnded), the result.
Verdict commitMove(Game& game, Move move, Side side);

// The message a verdict leaves in the message box: its own text, an empty one when the box is
// cleared, or none when the box stays as it was.
std::optional<std::string_view> verdictMessage(Verdict verdict);

}  // namespace orvak
