#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/backend.h"

namespace orvak {

// The seed and the time of day as command lines, key scripts and game records write them.

// A seed: decimal digits only, 0 to 4294967295.
std::optional<std::uint32_t> parseSeed(std::string_view text);

// A time of day as HH:MM:SS.CC, every field two digits and in its range.
std::optional<TimeOfDay> parseTimeOfDay(std::string_view text);

// The time of day as HH:MM:SS.CC, eleven characters.
std::array<char, 11> timeOfDayText(TimeOfDay time);

}  // namespace orvak
