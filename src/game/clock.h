#pragma once

#include "input/clock_hooks.h"
#include "model/state.h"
#include "model/types.h"
#include "platform/platform.h"

namespace orvak {

// Seconds since gameStartTime, counting on across midnight.
double clockSeconds(Platform& platform, const ProgramState& state);
// The same for a game that started at `gameStartTime`, read without the game's state.
double clockSeconds(Platform& platform, double gameStartTime);

// Both clocks at zero, stamped now and drawn.
void resetClocks(Platform& platform, ProgramState& state);

// Charges the side's time since its stamp, stamps it now and draws its clock.
void chargeClock(Platform& platform, ProgramState& state, Side side);

// Draws both clocks as they stand, charging nothing.
void showClocks(Platform& platform, const ProgramState& state);

// The whole seconds a clock total shows.
int shownSeconds(double total);

// The clocks as the person's side reaches them during a game.
class GameClock final : public ClockHooks {
  public:
    GameClock(Platform& platform, ProgramState& state) : platform_(platform), state_(state) {}

    // While the game runs, charges the person's clock and waits until it shows its next second.
    int keyAwaited() override;
    void redrawClocks() override { showClocks(platform_, state_); }

  private:
    Platform& platform_;
    ProgramState& state_;
};

}  // namespace orvak
