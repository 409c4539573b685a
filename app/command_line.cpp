#include "command_line.h"

namespace orvak {

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
    if (argc <= 1) {
        return {};
    }
    const std::string_view first = argv[1];
    ParsedCommandLine parsed;
    if (first == "--help" || first == "-h") {
        parsed.what = CommandLine::Help;
    } else if (first == "--version") {
        parsed.what = CommandLine::Version;
    } else if (first.size() > 1 && first[0] == '-') {
        return {CommandLine::Bad, "unknown option", first};
    } else {
        return {CommandLine::Bad, "unexpected argument", first};
    }
    if (argc > 2) {
        return {CommandLine::Bad, "unexpected argument", argv[2]};
    }
    return parsed;
}

}  // namespace orvak
