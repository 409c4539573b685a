#include "command_line.h"

#include <string_view>

namespace orvak {

CommandLine parseCommandLine(int argc, const char* const* argv) {
    if (argc <= 1) {
        return CommandLine::Play;
    }
    if (argc > 2) {
        return CommandLine::Bad;
    }
    const std::string_view argument = argv[1];
    if (argument == "--help" || argument == "-h") {
        return CommandLine::Help;
    }
    if (argument == "--version") {
        return CommandLine::Version;
    }
    return CommandLine::Bad;
}

}  // namespace orvak
