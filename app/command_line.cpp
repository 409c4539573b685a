#include "command_line.h"

#include <charconv>

namespace orvak {

namespace {

// Two decimal digits at `at`, at most `limit`.
std::optional<int> twoDigits(std::string_view text, std::size_t at, int limit) {
    const char high = text[at];
    const char low = text[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') {
        return std::nullopt;
    }
    const int value = (high - '0') * 10 + (low - '0');
    return value <= limit ? std::optional<int>(value) : std::nullopt;
}

ParsedCommandLine bad(std::string_view problem, std::string_view argument) {
    ParsedCommandLine parsed;
    parsed.what = CommandLine::Bad;
    parsed.problem = problem;
    parsed.argument = argument;
    return parsed;
}

constexpr std::string_view ValueOptions[] = {"--seed", "--time", "--record", "--scale"};

}  // namespace

std::optional<std::uint32_t> parseSeedValue(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<TimeOfDay> parseTimeValue(std::string_view text) {
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') {
        return std::nullopt;
    }
    const auto hour = twoDigits(text, 0, 23);
    const auto minute = twoDigits(text, 3, 59);
    const auto second = twoDigits(text, 6, 59);
    const auto hundredths = twoDigits(text, 9, 99);
    if (!hour || !minute || !second || !hundredths) {
        return std::nullopt;
    }
    return TimeOfDay{*hour, *minute, *second, *hundredths};
}

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    if (argc <= 1) {
        return parsed;
    }
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h" || first == "--version") {
        if (argc > 2) {
            return bad("unexpected argument", argv[2]);
        }
        parsed.what = first == "--version" ? CommandLine::Version : CommandLine::Help;
        return parsed;
    }
    bool seen[std::size(ValueOptions)] = {};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.size() <= 1 || argument[0] != '-') {
            return bad("unexpected argument", argument);
        }
        const std::string_view name = argument.substr(0, argument.find('='));
        std::size_t option = 0;
        while (option < std::size(ValueOptions) && ValueOptions[option] != name) {
            ++option;
        }
        if (option == std::size(ValueOptions)) {
            return bad(argument == "--help" || argument == "-h" || argument == "--version"
                           ? "unexpected argument"
                           : "unknown option",
                       argument);
        }
        if (seen[option]) {
            return bad("option given twice", argument);
        }
        seen[option] = true;
        std::string_view value;
        if (name.size() < argument.size()) {
            value = argument.substr(name.size() + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return bad("missing value for", argument);
        }
        if (name == "--seed") {
            parsed.seed = parseSeedValue(value);
            if (!parsed.seed) {
                return bad("bad seed (a number 0-4294967295)", value);
            }
        } else if (name == "--time") {
            parsed.startTime = parseTimeValue(value);
            if (!parsed.startTime) {
                return bad("bad time of day (HH:MM:SS.CC)", value);
            }
        } else if (name == "--record") {
            if (value.empty()) {
                return bad("missing file name for", argument);
            }
            parsed.recordPath = value;
        } else if (value == "sharp" || value == "nearest") {
            parsed.scale = value == "sharp" ? ScaleMode::Sharp : ScaleMode::Nearest;
        } else {
            return bad("bad scale (sharp or nearest)", value);
        }
    }
    return parsed;
}

}  // namespace orvak
