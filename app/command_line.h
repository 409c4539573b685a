#pragma once

namespace orvak {

// What the command line asks for: the game takes no arguments.
enum class CommandLine { Play, Help, Version, Bad };

CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace orvak
