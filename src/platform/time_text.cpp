/*
 * Reads seeds and times of day from text and writes times back; a text that does not match its
 * form in full yields no value.
 */
#include "platform/time_text.h"

#include <charconv>
#include <system_error>

namespace orvak {

namespace {

// Two digits at `at`, at most `limit`.
std::optional<int> twoDigits(std::string_view text, std::size_t at, int limit) {
    const char tens = text[at];
    const char ones = text[at + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
        return std::nullopt;
    }
    const int value = (tens - '0') * 10 + (ones - '0');
    if (value > limit) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::uint32_t> parseSeed(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error catches overflow, as in 4294967296, and the end check catches trailing characters:
    // 12a stops at the a.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<TimeOfDay> parseTimeOfDay(std::string_view text) {
    // The length is tested first, so every fixed index here and in twoDigits stays inside the
    // text.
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

std::array<char, 11> timeOfDayText(TimeOfDay time) {
    std::array<char, 11> text{};
    const int fields[] = {time.hour, time.minute, time.second, time.hundredths};
    const char separators[] = {':', ':', '.'};
    for (int i = 0; i < 4; ++i) {
        // The remainder leaves a single digit even when a field has three: 123 is written as 23.
        text[3 * i] = static_cast<char>('0' + fields[i] / 10 % 10);
        text[3 * i + 1] = static_cast<char>('0' + fields[i] % 10);
        if (i < 3) {
            text[3 * i + 2] = separators[i];
        }
    }
    // All eleven places are filled, so no terminating zero follows and the length must come from
    // the array.
    return text;
}

}  // namespace orvak
