#pragma once

#include <string_view>

namespace orvak {

// What the command line asks for: play, or one of the two options alone.
enum class CommandLine { Play, Help, Version, Bad };

struct ParsedCommandLine {
    CommandLine what = CommandLine::Play;
    // For Bad: why, and the argument at fault.
    std::string_view problem;
    std::string_view argument;
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace orvak
