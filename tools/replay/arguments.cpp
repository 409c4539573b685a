#include "replay/arguments.h"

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
    if (value > limit) {
        return std::nullopt;
    }
    return value;
}

std::string shown(std::string_view text) {
    constexpr std::size_t Limit = 40;
    std::string result(text.substr(0, Limit));
    if (text.size() > Limit) {
        result += "...";
    }
    return result;
}

}  // namespace

std::optional<std::uint32_t> parseSeed(std::string_view text) {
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

std::optional<TimeOfDay> parseTimeOfDay(std::string_view text) {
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

ParsedArguments parseArguments(int argc, const char* const* argv) {
    ParsedArguments parsed;
    ReplayArguments& arguments = parsed.arguments;
    bool haveScript = false;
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
        const bool isOption = argument == "--seed" || argument == "--time" || argument == "--png";
        if (isOption) {
            if (i + 1 >= argc) {
                return fail(std::string(argument) + " needs a value");
            }
            const std::string_view value = argv[++i];
            if (argument == "--seed") {
                arguments.seed = parseSeed(value);
                if (!arguments.seed) {
                    return fail("--seed needs a number 0-4294967295, not '" + shown(value) + "'");
                }
            } else if (argument == "--time") {
                const auto time = parseTimeOfDay(value);
                if (!time) {
                    return fail("--time needs a time of day HH:MM:SS.CC, not '" + shown(value) +
                                "'");
                }
                arguments.startTime = *time;
                arguments.timeGiven = true;
            } else {
                if (value.empty()) {
                    return fail("--png needs a file name");
                }
                arguments.pngPath = std::string(value);
            }
            continue;
        }
        if (argument.size() > 1 && argument.front() == '-') {
            return fail("unknown option '" + shown(argument) + "'");
        }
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
