#pragma once

#include "display/platform.h"
#include "engine/search.h"
#include "game/state.h"

namespace orvak {

// The search's view of the machine during a game: the mark on the panel and the panel's clock.
class PanelSearchHooks final : public SearchHooks {
  public:
    PanelSearchHooks(Platform& platform, const ProgramState& state)
        : platform_(platform), state_(state) {}

    void showThinkingMark(char mark) override;
    double clockSeconds() override;

  private:
    Platform& platform_;
    const ProgramState& state_;
};

}  // namespace orvak
