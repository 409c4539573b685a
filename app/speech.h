#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/speech.h"

namespace orvak {

// Where --speak sends the game's words.
enum class SpeakTo : std::uint8_t { SpeechService, StandardOutput };

// Each line of words on standard output, written at once.
class StandardOutputSpeech final : public SpeechOutput {
  public:
    void say(std::string_view words) override;
    // A write that failed (a closed or full output), told once on `errors` at the end.
    bool failed() const { return failed_; }

  private:
    bool failed_ = false;
};

// The desktop's speech service, speech-dispatcher, the service screen readers speak through.
// Where it cannot be reached (not installed, not running, a build without it) the words go
// unsaid, which is told once on `errors`, and the game goes on.
class ServiceSpeech final : public SpeechOutput {
  public:
    explicit ServiceSpeech(std::FILE* errors);
    ~ServiceSpeech();
    ServiceSpeech(const ServiceSpeech&) = delete;
    ServiceSpeech& operator=(const ServiceSpeech&) = delete;

    bool connected() const { return connection_ != nullptr; }
    void say(std::string_view words) override;

  private:
    void lost(const char* reason);

    std::FILE* errors_;
    void* connection_ = nullptr;
    // The line handed to the service, which wants it ended by a zero.
    char line_[1025]{};
};

}  // namespace orvak
