#pragma once

#include <string_view>

#include "game/turn_history.h"
#include "input/game_context.h"
#include "model/state.h"

namespace orvak {

struct Game;

// Where the last turn pair begins: the person's last move and the computer's answer after it,
// with the Thoat switches of the person's turn before that move. The step it begins at, or the
// words that say why there is none: not the person's turn, a turn that passed without a move
// in between, the start of the game, or moves read back from a kept game, whose turns' starts
// are not known.
struct TurnPairStart {
    int step = -1;
    std::string_view refusal;
};
TurnPairStart lastTurnPair(const TurnHistory& history, const ProgramState& state, Side sideToMove);

// The game's answer to move entry's question.
class TurnPairCheck final : public TakeBackCheck {
  public:
    TurnPairCheck(const TurnHistory& history, const ProgramState& state, const GameRecord& record)
        : history_(history), state_(state), record_(record) {}
    std::string_view takeBackRefusal() const override {
        return lastTurnPair(history_, state_, record_.sideToMove).refusal;
    }

  private:
    const TurnHistory& history_;
    const ProgramState& state_;
    const GameRecord& record_;
};

// Takes back the last turn pair: the steps from its start are played again from the set-up, and
// the clocks, the random state, the Escapes used and the message are those its first turn began
// with; the board, the record, the clocks and the message are drawn again and the observers
// told. The person's turn comes next. Does nothing when lastTurnPair finds none.
void takeBackTurnPair(Game& game);

}  // namespace orvak
