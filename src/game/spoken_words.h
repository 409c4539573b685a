#pragma once

#include <cstddef>

#include "game/fixed_text.h"
#include "model/position.h"
#include "model/state.h"
#include "model/types.h"

namespace orvak {

// One thing said: longer than any message, move or status line.
using SpokenLine = FixedText<160>;
// An answer to a question, which may name every piece of the board.
using SpokenAnswer = FixedText<1024>;

// The sentences the spoken panel says, built from the game as it stands. `person` is the side
// the person plays: its pieces are "your", the other side's are named by their side.
namespace spoken {

template <std::size_t Capacity>
void addSquare(FixedText<Capacity>& words, Square square);

// "E1, Black Panthan" or "E2, empty", and ", held" when the square is that of the piece held.
void addSquareWords(SpokenLine& words, const Position& position, Square square, Square held);

// "Black Panthan E1 to E2" or "Orange Panthan B8 takes your Flier on C7": `moving` is the piece
// that moves, `captured` what stood on its target (Empty for none).
void addMoveWords(SpokenLine& words, PieceCode moving, Square from, Square to, PieceCode captured,
                  Side person);

// "The Panthan on E1 can reach E2, E3" (or "has no move"), from the moves of the side to move,
// with the Escape while the Princess's side still has it.
void addTargets(SpokenAnswer& words, const GameRecord& record, Square held);
// The same without the piece: " can reach E2, E3".
void addReach(SpokenAnswer& words, const GameRecord& record, Square held);

// "Your Princess on F5 is in danger from the Flier on E6": the Princess of `threatened` and the
// pieces of the other side that attack her, which `moves` is filled with the moves of.
void addDanger(SpokenLine& words, const Position& position, Side threatened, Side person,
               bool fullThoatMove, MoveList& moves);

// "Orange: Warrior A9, Panthan A8, ..." or "Orange: none", from the top row down.
void addPiecesOf(SpokenAnswer& words, const Position& position, Side side);

// "Panthans: Orange A8, B8. Black A1, B1."
void addPiecesOfKind(SpokenAnswer& words, const Position& position, PieceCode kind);

// "Clocks: Black 1:05, Orange 0:12".
void addClocks(SpokenLine& words, const ProgramState& state);

// "Orange Escape unused, Black Escape spent".
void addEscapes(SpokenLine& words, const Position& position);

}  // namespace spoken
}  // namespace orvak
