#pragma once

#include <cstddef>
#include <cstdint>

#include "game/game_loop.h"
#include "game_watch.h"
#include "platform/platform.h"

namespace orvak::reliability {

// Reads arbitrary bytes as a person's typing, one group of keys at a time as the program asks:
// every ordinary code and every extended code, the cursor pad (also in its lower-case codes),
// the command keys and the answers of their prompts, waits, a legal move of the turn typed
// with the cursor keys, and the Princess's Escape. The first byte chooses the random seed and
// the time of day the machine starts at (noon, or just before midnight). Stops after MaxKeys
// keys, after MaxMoves moves, or when the bytes run out. While the computer is to move the
// clock runs fast, so that its search stops on its time limit after its first call.
class KeyStreamPlayer : public GameWatch, public KeySource {
  public:
    static constexpr int MaxKeys = 400;
    static constexpr int MaxMoves = 8;

    KeyStreamPlayer(WatchedBackend& backend, const std::uint8_t* data, std::size_t size);

    // How the run starts, read from the first byte, with this player as the observer.
    RunOptions runOptions();
    TimeOfDay startTime() const;

    void typeMore(HeadlessBackend& backend) override;
    int clockStepMs() override;

    // At each reading of the clock in the computer's turn this part of its time per move
    // passes: its search stops after its first call at any level.
    static constexpr int ComputerClockSteps = 1;

  private:
    std::uint8_t next();
    bool typeLegalMove(HeadlessBackend& backend, std::uint8_t choice);
    bool typeEscape(HeadlessBackend& backend, std::uint8_t choice);

    const std::uint8_t* data_;
    std::size_t size_;
    // The next byte to read; the first one is the run's.
    std::size_t at_;
    int keys_ = 0;
};

// The whole program from the bytes on a watched machine; the problems seen (invariant, move
// step, layout) are returned, the first few of them. Exceptions other than the script running
// dry pass through.
std::vector<std::string> runKeyStream(const std::uint8_t* data, std::size_t size);

}  // namespace orvak::reliability
