#pragma once

#include "engine/move_choice.h"
#include "engine/strong_choice.h"
#include "game/game.h"

namespace orvak {

// The move choice as the person sees and hears it: the thinking mark on the panel, the panel's
// clock, the game's random generator, and each step's message and tone.
class PanelChoiceHooks final : public ChoiceHooks {
  public:
    explicit PanelChoiceHooks(Game& game) : game_(game) {}

    void showThinkingMark(char mark) override;
    double clockSeconds() override;
    int randomBelow(int n) override;
    void announce(ChoiceEvent event) override;

  private:
    Game& game_;
};

// What the stronger computer's turn reads of the program's state: the level, the weak-forces
// count and whether the person's Escape may take its Princess.
StrongTurn strongTurnOf(const ProgramState& state);

// The computer's whole turn on the record's moves: the chosen move, or the outcome NoMove
// (a drawn game, told to the observers) when there is none; charges the computer's clock and
// sounds 220 Hz.
ComputerChoice computerTurn(Game& game);

}  // namespace orvak
