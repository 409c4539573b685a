#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/backend.h"

namespace orvak {

// A back end that hands every call on to another; a decorator derives from it and overrides
// only the calls it changes. Since every Backend call is pure, a call added to Backend and not
// forwarded here leaves this class abstract, and the static_assert below stops the build.
class BackendDecorator : public Backend {
  public:
    explicit BackendDecorator(Backend& inner) : inner_(inner) {}

    int videoModeQuery() override { return inner_.videoModeQuery(); }
    void setGraphicsMode(const VideoMemory& video) override { inner_.setGraphicsMode(video); }
    void restoreTextMode() override { inner_.restoreTextMode(); }
    void writeTextModeLine(std::string_view line) override { inner_.writeTextModeLine(line); }
    void videoChanged() override { inner_.videoChanged(); }
    bool keyAvailable() override { return inner_.keyAvailable(); }
    bool waitForKey(int maxMs) override { return inner_.waitForKey(maxMs); }
    std::uint8_t readKey() override { return inner_.readKey(); }
    void dropTypedAheadKeys() override { inner_.dropTypedAheadKeys(); }
    void setBoardClicksWanted(bool wanted, bool boardUpright) override {
        inner_.setBoardClicksWanted(wanted, boardUpright);
    }
    void tone(int hz) override { inner_.tone(hz); }
    void silence() override { inner_.silence(); }
    void delayMs(int ms) override { inner_.delayMs(ms); }
    TimeOfDay timeOfDay() override { return inner_.timeOfDay(); }
    void showStatus(std::string_view status) override { inner_.showStatus(status); }
    void showOverlay(const Overlay& overlay) override { inner_.showOverlay(overlay); }
    AssistRequest takeAssistRequest() override { return inner_.takeAssistRequest(); }
    void announce(std::string_view words) override { inner_.announce(words); }

  protected:
    Backend& inner() { return inner_; }

  private:
    Backend& inner_;
};

static_assert(!std::is_abstract_v<BackendDecorator>,
              "BackendDecorator must forward every Backend call");

}  // namespace orvak
