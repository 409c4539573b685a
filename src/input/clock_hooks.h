#pragma once

namespace orvak {

// The game's clocks as the person's side reaches them: the game owns the time and its charging,
// the key reader and the commands only say when.
class ClockHooks {
  public:
    virtual ~ClockHooks() = default;
    // The reader looked for a key and found none: the person's clock is charged and redrawn
    // while the game runs. Returns how long the reader may wait before it looks again, in ms.
    virtual int keyAwaited() = 0;
    // The board turned: both clocks are drawn again where they now stand, as they stand.
    virtual void redrawClocks() = 0;

    // No clock at all: the reader waits its longest between looks.
    static ClockHooks& none();
};

// The longest wait between two looks for a key.
inline constexpr int LongestKeyWaitMs = 1000;

class NoClock final : public ClockHooks {
  public:
    int keyAwaited() override { return LongestKeyWaitMs; }
    void redrawClocks() override {}
};

inline ClockHooks& ClockHooks::none() {
    static NoClock clock;
    return clock;
}

}  // namespace orvak
