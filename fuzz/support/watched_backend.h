#pragma once

#include <optional>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "screen_check.h"

namespace orvak::reliability {

// Whoever types the keys: asked for more whenever the program looks for a key and the script
// has none left.
class KeySource {
  public:
    virtual ~KeySource() = default;
    // Queues the next keys on the back end; queues nothing when the typing is over, which stops
    // the run with ScriptExhausted.
    virtual void typeMore(HeadlessBackend& backend) = 0;
    // Virtual milliseconds that pass at every reading of the time of day, on top of the ones
    // the back end counts; a fast clock stops the computer's search after a few calls.
    virtual int clockStepMs() { return 0; }
};

// The headless machine with a person at the keyboard who decides as the game goes on, and a
// watch on the screen's layout at every change of the picture. Its own work is marked as test
// machinery for the allocation counter.
class WatchedBackend : public HeadlessBackend {
  public:
    // The source of the keys once the script queued so far is used up; without one the run
    // stops there.
    void typeWith(KeySource& keys) { keys_ = &keys; }
    // The platform whose screen is watched; from now on no text may stand in the board's area.
    void watch(const Platform& platform) { platform_ = &platform; }
    // From now on the panel's pixels must be its text or the decoration it has now.
    void notePanel();
    // The first layout problem seen, if any. The panel is looked at on every change of the
    // picture, the board's area for text when asked (text stays until other text replaces it).
    const std::optional<std::string>& layoutFault() const { return layoutFault_; }
    void lookAtBoardArea();

    bool keyAvailable() override;
    std::uint8_t readKey() override;
    void videoChanged() override;
    void tone(int hz) override;
    void silence() override;
    void delayMs(int ms) override;
    TimeOfDay timeOfDay() override;

  private:
    bool typeMore();
    void noteLayoutProblem(std::string problem);

    KeySource* keys_ = nullptr;
    const Platform* platform_ = nullptr;
    LayoutWatch layout_;
    std::optional<std::string> layoutFault_;
};

}  // namespace orvak::reliability
