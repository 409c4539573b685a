#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvak {

// One step of a key script: an ordinary key, an extended key (27 and its scan code), a
// stretch of virtual time without a key, or a left click on a board square (code is the
// square's mailbox index).
struct ScriptStep {
    enum class Kind { Key, ExtendedKey, Wait, Click };
    Kind kind;
    std::uint8_t code = 0;
    std::uint32_t milliseconds = 0;

    bool operator==(const ScriptStep&) const = default;
};

// Where a script is wrong (1-based line and column of the token) and why.
struct ScriptError {
    int line;
    int column;
    std::string reason;
};

// A script's steps, or the first error in it.
struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::optional<ScriptError> error;
};

// The longest wait a script may ask for: one day.
inline constexpr std::uint32_t MaxWaitMilliseconds = 24u * 60u * 60u * 1000u;

// Reads a key script: tokens separated by blanks and line ends, '#' starting a comment to the
// end of the line.
ParsedScript parseScript(std::string_view text);

}  // namespace orvak
