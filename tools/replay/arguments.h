#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/time_text.h"

namespace orvak {

inline constexpr std::string_view ReplayUsage =
    "usage: orvak-replay [--seed N] [--time HH:MM:SS.CC] [--png FILE] [--fair-escape] "
    "[--opponent strong|classic] [--take-back] SCRIPT";

// What the command line asks for.
struct ReplayArguments {
    std::optional<std::uint32_t> seed;
    TimeOfDay startTime{12, 0, 0, 0};
    // Whether --time was given: it then holds over a record's own start time.
    bool timeGiven = false;
    std::optional<std::string> pngPath;
    // The person's Escape may not land on the enemy Princess.
    bool fairEscape = false;
    // Which computer plays, when given: otherwise the one a record names, else the classic.
    std::optional<bool> strongOpponent;
    // Backspace takes back turn pairs: given, or named by a record.
    bool takeBack = false;
    // A file, or "-" for standard input.
    std::string scriptPath;
};

// The arguments, or why they cannot be used; help when --help was asked for.
struct ParsedArguments {
    ReplayArguments arguments;
    std::optional<std::string> error;
    bool help = false;
};

ParsedArguments parseArguments(int argc, const char* const* argv);

}  // namespace orvak
