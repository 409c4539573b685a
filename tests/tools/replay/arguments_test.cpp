/*
 * Checks how the replay tool's command line is turned into its settings, or into an error text
 * when it cannot be used. Each test hands over a list of words and looks at the result: the
 * settings, the help flag or the error. Refusals are matched by a telling part of their reason, so
 * the rest of the wording may change. The time and seed parsers are also called directly at the
 * edges of their ranges.
 */
#include "replay/arguments.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace orvak {
namespace {

ParsedArguments parse(std::vector<const char*> words) {
    // Options start after the program name in argv, so one is put in front; without it the first
    // word of a test would be skipped. The list is taken by value, which leaves a test case's own
    // words unchanged.
    words.insert(words.begin(), "orvak-replay");
    return parseArguments(static_cast<int>(words.size()), words.data());
}

TEST(ArgumentsTest, ReadsEveryOptionInAnyOrder) {
    // The script name stands between options, and the seed is 2^32 - 1, the largest that fits in
    // 32 bits; one more is refused in the table below.
    const ParsedArguments parsed = parse({"--png", "out.png", "--time", "23:59:50.25", "game.keys",
                                          "--fair-escape", "--seed", "4294967295"});
    // The message is formed only if the check fails, which is just when there is an error to
    // dereference.
    ASSERT_FALSE(parsed.error.has_value()) << *parsed.error;
    const ReplayArguments& a = parsed.arguments;
    EXPECT_EQ(a.scriptPath, "game.keys");
    EXPECT_EQ(a.seed, 4294967295u);
    EXPECT_EQ(a.pngPath, "out.png");
    EXPECT_EQ(a.startTime.hour, 23);
    EXPECT_EQ(a.startTime.minute, 59);
    EXPECT_EQ(a.startTime.second, 50);
    EXPECT_EQ(a.startTime.hundredths, 25);
    EXPECT_TRUE(a.fairEscape);
}

TEST(ArgumentsTest, DefaultsToNoonASeedFromTheClockAndNoPicture) {
    const ParsedArguments parsed = parse({"-"});
    ASSERT_FALSE(parsed.error.has_value());
    EXPECT_EQ(parsed.arguments.scriptPath, "-");
    EXPECT_FALSE(parsed.arguments.seed.has_value());
    EXPECT_FALSE(parsed.arguments.pngPath.has_value());
    EXPECT_FALSE(parsed.arguments.fairEscape);
    EXPECT_EQ(parsed.arguments.startTime.hour, 12);
    EXPECT_EQ(parsed.arguments.startTime.minute, 0);
}

TEST(ArgumentsTest, HelpNeedsNothingElse) {
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"x.keys", "-h"}).help);
}

struct BadCase {
    std::vector<const char*> words;
    const char* reasonPart;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const char* word : c.words) {
        *os << "'" << word << "' ";
    }
}

class BadArgumentsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArgumentsTest, AreRefusedWithAReason) {
    const ParsedArguments parsed = parse(GetParam().words);
    // Stops here if there is no error, since the next line dereferences it.
    ASSERT_TRUE(parsed.error.has_value());
    EXPECT_NE(parsed.error->find(GetParam().reasonPart), std::string::npos) << *parsed.error;
}

// The first case has no words, so just the program name is passed. The time must have all four
// parts, each within its range and with its own separator: 12:60:00.00 fails on the minutes, and
// 12:00:00,00 on the comma.
INSTANTIATE_TEST_SUITE_P(
    Words, BadArgumentsTest,
    ::testing::Values(BadCase{{}, "no script"}, BadCase{{"a.keys", "b.keys"}, "more than one"},
                      BadCase{{"--seed"}, "--seed needs a value"},
                      BadCase{{"--seed", "-1", "a"}, "--seed needs a number"},
                      BadCase{{"--seed", "4294967296", "a"}, "--seed needs a number"},
                      BadCase{{"--seed", "", "a"}, "--seed needs a number"},
                      BadCase{{"--time", "12:00", "a"}, "HH:MM:SS.CC"},
                      BadCase{{"--time", "12:60:00.00", "a"}, "HH:MM:SS.CC"},
                      BadCase{{"--time", "12:00:00,00", "a"}, "HH:MM:SS.CC"},
                      BadCase{{"--time", "1a:00:00.00", "a"}, "HH:MM:SS.CC"},
                      BadCase{{"--png", "", "a"}, "--png needs a file name"},
                      BadCase{{"--fast", "a"}, "unknown option '--fast'"}));

TEST(ArgumentsTest, ParsesTimesAtTheEdgesOfTheDay) {
    ASSERT_TRUE(parseTimeOfDay("00:00:00.00").has_value());
    const auto last = parseTimeOfDay("23:59:59.99");
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->hundredths, 99);
    // The day ends at 23:59:59.99; 24:00 is not taken as another way to write midnight.
    EXPECT_FALSE(parseTimeOfDay("24:00:00.00").has_value());
    EXPECT_EQ(parseSeed("0"), 0u);
    EXPECT_FALSE(parseSeed("+1").has_value());
}

}  // namespace
}  // namespace orvak
