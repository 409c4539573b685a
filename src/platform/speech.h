#pragma once

#include <string_view>

namespace orvak {

// Where a machine sends the words it is told to announce: a speech service, or a stream for
// whoever reads them. Called on the program's thread; the words need not outlive the call.
class SpeechOutput {
  public:
    virtual void say(std::string_view words) = 0;

  protected:
    ~SpeechOutput() = default;
};

}  // namespace orvak
