#pragma once

namespace orvak {

// Hears the assist layer switched on or off by a request, for a front end that remembers the
// choice. It is told once per switch, outside any move's work.
class AssistSwitchWatcher {
  public:
    virtual ~AssistSwitchWatcher() = default;
    virtual void assistSwitched(bool on) = 0;
    // The spoken words switched short or full by a request.
    virtual void speechSwitched([[maybe_unused]] bool shortWords) {}
};

}  // namespace orvak
