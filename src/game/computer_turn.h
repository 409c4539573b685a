#pragma once

#include "engine/move_choice.h"
#include "model/state.h"
#include "platform/platform.h"

namespace orvak {

// The move choice as the person sees and hears it: the thinking mark on the panel, the panel's
// clock, the game's random generator, and each step's message and tone.
class PanelChoiceHooks final : public ChoiceHooks {
  public:
    PanelChoiceHooks(Platform& platform, ProgramState& state)
        : platform_(platform), state_(state) {}

    void showThinkingMark(char mark) override;
    double clockSeconds() override;
    int randomBelow(int n) override;
    void announce(ChoiceEvent event) override;

  private:
    Platform& platform_;
    ProgramState& state_;
};

// The computer's whole turn on the record's moves: writes the chosen move into the record, or
// sets leaveGame when there is none; charges the computer's clock and sounds 220 Hz.
ComputerChoice computerTurn(Platform& platform, ProgramState& state, GameRecord& record);

}  // namespace orvak
