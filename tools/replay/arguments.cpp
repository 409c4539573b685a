/*
 * Turns the replay tool's command line into a ParsedArguments in one pass from left to right. The
 * first fault ends the pass with a message in `error`, and a help request ends it at once, so
 * whichever comes first decides. Options may stand before or after the script, and a repeated
 * option takes its last value.
 */
#include "replay/arguments.h"

#include "platform/time_text.h"

namespace orvak {

namespace {

// Shortens text quoted in an error message: 40 characters are shown whole, while 41 become the
// first 40 and "...".
std::string shown(std::string_view text) {
    constexpr std::size_t Limit = 40;
    std::string result(text.substr(0, Limit));
    if (text.size() > Limit) {
        result += "...";
    }
    return result;
}

}  // namespace

ParsedArguments parseArguments(int argc, const char* const* argv) {
    ParsedArguments parsed;
    ReplayArguments& arguments = parsed.arguments;
    bool haveScript = false;
    // Stores the reason and returns the result as filled so far, so a caller must look at `error`
    // before using the arguments.
    const auto fail = [&parsed](std::string reason) {
        parsed.error = std::move(reason);
        return parsed;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (argument == "--fair-escape") {
            arguments.fairEscape = true;
            continue;
        }
        if (argument == "--take-back") {
            arguments.takeBack = true;
            continue;
        }
        const bool isOption = argument == "--seed" || argument == "--time" || argument == "--png" ||
                              argument == "--opponent";
        if (isOption) {
            if (i + 1 >= argc) {
                return fail(std::string(argument) + " needs a value");
            }
            // Takes the next argument whatever it looks like, so a value may begin with '-':
            // `--png -h` names a file "-h" and doesn't ask for help.
            const std::string_view value = argv[++i];
            if (argument == "--seed") {
                arguments.seed = parseSeed(value);
                if (!arguments.seed) {
                    return fail("--seed needs a number 0-4294967295, not '" + shown(value) + "'");
                }
            } else if (argument == "--opponent") {
                if (value != "strong" && value != "classic") {
                    return fail("--opponent needs strong or classic, not '" + shown(value) + "'");
                }
                arguments.strongOpponent = value == "strong";
            } else if (argument == "--time") {
                const auto time = parseTimeOfDay(value);
                if (!time) {
                    return fail("--time needs a time of day HH:MM:SS.CC, not '" + shown(value) +
                                "'");
                }
                arguments.startTime = *time;
                // Lets a time that was given be told from the default start time, even if the two
                // are equal.
                arguments.timeGiven = true;
            } else {
                if (value.empty()) {
                    return fail("--png needs a file name");
                }
                arguments.pngPath = std::string(value);
            }
            continue;
        }
        // A lone "-" isn't an option and goes on to be taken as the script path.
        if (argument.size() > 1 && argument.front() == '-') {
            return fail("unknown option '" + shown(argument) + "'");
        }
        // The flag is tested rather than the path, so an empty argument counts as a script too.
        if (haveScript) {
            return fail("more than one script: '" + shown(arguments.scriptPath) + "' and '" +
                        shown(argument) + "'");
        }
        arguments.scriptPath = std::string(argument);
        haveScript = true;
    }
    if (!haveScript) {
        return fail("no script given");
    }
    return parsed;
}

}  // namespace orvak
