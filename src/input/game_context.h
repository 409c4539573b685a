#pragma once

#include <string_view>

#include "input/clock_hooks.h"
#include "input/input_events.h"
#include "model/state.h"
#include "model/texts.h"

namespace orvak {

class Platform;

// Whether the game can take back its last turn pair now, which only the game's history tells.
class TakeBackCheck {
  public:
    // Empty when it can; otherwise the words that say why not.
    virtual std::string_view takeBackRefusal() const = 0;

    // A game without a history to take back.
    static const TakeBackCheck& never();

  protected:
    ~TakeBackCheck() = default;
};

class NoTakeBack final : public TakeBackCheck {
  public:
    std::string_view takeBackRefusal() const override { return texts::NoteNothingToTakeBack; }
};

inline const TakeBackCheck& TakeBackCheck::never() {
    static const NoTakeBack none;
    return none;
}

// What the person's side of the game works on: the machine, the program-wide state, the
// current game, where it reports what it shows and changes, and the game's clocks.
struct GameContext {
    Platform& platform;
    ProgramState& state;
    GameRecord& record;
    InputEvents& events = InputEvents::ignored();
    ClockHooks& clock = ClockHooks::none();
    const TakeBackCheck& takeBack = TakeBackCheck::never();
};

}  // namespace orvak
