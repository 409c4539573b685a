/*
 * Checks the conversions between text and times of day or seeds in both directions. Times are
 * written and read back, then malformed input must give an empty result.
 */
#include "platform/time_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orvak {
namespace {

TEST(TimeText, EveryTimeOfDayReadsBackFromItsText) {
    // Covers both ends of the day and single digits that need a leading zero.
    for (const TimeOfDay time : {TimeOfDay{0, 0, 0, 0}, TimeOfDay{9, 5, 7, 3},
                                 TimeOfDay{12, 0, 0, 0}, TimeOfDay{23, 59, 59, 99}}) {
        const auto text = timeOfDayText(time);
        const auto read = parseTimeOfDay(std::string_view(text.data(), text.size()));
        ASSERT_TRUE(read.has_value()) << std::string(text.data(), text.size());
        EXPECT_EQ(read->hour, time.hour);
        EXPECT_EQ(read->minute, time.minute);
        EXPECT_EQ(read->second, time.second);
        EXPECT_EQ(read->hundredths, time.hundredths);
    }
    // The round trip would also pass with another layout shared by writer and reader, so the exact
    // text is pinned here.
    const auto text = timeOfDayText({9, 5, 7, 3});
    EXPECT_EQ(std::string(text.data(), text.size()), "09:05:07.03");
}

TEST(TimeText, OnlyWellFormedTimesAndSeedsAreRead) {
    for (const char* bad : {"", "12:00:00", "12:00:00.0", "24:00:00.00", "12:60:00.00",
                            "12:00:60.00", "12-00-00.00", "1a:00:00.00", "12:00:00.000"}) {
        EXPECT_FALSE(parseTimeOfDay(bad).has_value()) << bad;
    }
    EXPECT_EQ(parseSeed("0"), 0u);
    // The largest 32-bit value is read; 4294967296, one more, must be refused and not wrap to 0.
    EXPECT_EQ(parseSeed("4294967295"), 4294967295u);
    for (const char* bad : {"", "+1", "-1", " 1", "1 ", "4294967296", "12x"}) {
        EXPECT_FALSE(parseSeed(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace orvak
