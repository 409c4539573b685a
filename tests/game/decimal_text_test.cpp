#include "game/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace orvak {
namespace {

// The C library's answer: the shortest "%.*g" that strtod reads back as `value`.
std::string libraryShortest(double value) {
    char digits[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, value);
        if (std::strtod(digits, nullptr) == value) {
            break;
        }
    }
    return digits;
}

double libraryRead(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// Doubles of every size and every kind of bit pattern, plus the ones at the edges.
std::vector<double> sampleDoubles() {
    std::vector<double> values = {0.0,
                                  1.0,
                                  0.1,
                                  10.25,
                                  3.5,
                                  1e-05,
                                  100.0,
                                  123456789.0,
                                  999999999.99,
                                  0.01 + 0.02 - 0.03,
                                  9.5,
                                  0.125,
                                  1e9,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::epsilon()};
    std::mt19937_64 random(20261225);
    for (int i = 0; i < 4000; ++i) {
        // Any finite positive bit pattern.
        const std::uint64_t bits = random() & 0x7fffffffffffffffULL;
        const double any = std::bit_cast<double>(bits);
        if (std::isfinite(any)) {
            values.push_back(any);
        }
        // Clock-like totals: sums of hundredths and their rounding errors.
        values.push_back(static_cast<double>(random() % 100000000) * 0.01 +
                         static_cast<double>(random() % 1000) * 0.01 -
                         static_cast<double>(random() % 1000) * 0.01);
    }
    return values;
}

TEST(DecimalTextTest, WritesWhatPrintfWritesAndReadsWhatStrtodReads) {
    for (const double value : sampleDoubles()) {
        const std::string expected = libraryShortest(value);
        const std::string written(shortestDecimal(value).view());
        ASSERT_EQ(written, expected) << "for bits " << std::bit_cast<std::uint64_t>(value);
        const std::optional<double> read = parseDecimal(written);
        ASSERT_TRUE(read.has_value()) << written;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(value))
            << written;
    }
}

TEST(DecimalTextTest, WritesTheSignAndTheValuesWithoutDigits) {
    EXPECT_EQ(shortestDecimal(-2.5).view(), "-2.5");
    EXPECT_EQ(shortestDecimal(-0.0).view(), "-0");
    EXPECT_EQ(shortestDecimal(std::numeric_limits<double>::infinity()).view(), "inf");
}

// Texts of every shape strtod takes, rounded exactly as it rounds them: halfway cases, long
// digit strings, and the ends of the range where a double overflows or is subnormal.
TEST(DecimalTextTest, RoundsAsStrtodDoes) {
    std::vector<std::string> texts = {
        "0",
        "000",
        "0.0",
        "7.",
        "12",
        "0.25",
        "1.5e+3",
        "1e-05",
        "9007199254740993",                   // halfway between two doubles: to even
        "9007199254740995",                   // halfway: up, to even
        "9007199254740993.0000000000000001",  // just above halfway
        "2.4703282292062327e-324",            // just below half the least subnormal
        "2.4703282292062328e-324",            // just above it
        "4.9406564584124654e-324",
        "2.2250738585072011e-308",
        "1.7976931348623157e+308",
        "1.7976931348623158e+308",
        "1.7976931348623159e+308",
        "1e309",
        "1e-400",
        "1e+400",
        "0.000000000000000000000000000000000001",
        "123456789012345678901234567890123456"};
    std::mt19937_64 random(7);
    for (int i = 0; i < 5000; ++i) {
        std::string text = std::to_string(random() % 1000000000);
        if (random() % 2 == 0) {
            text += "." + std::to_string(random());
        }
        if (random() % 2 == 0) {
            const int exponent = static_cast<int>(random() % 700) - 350;
            text +=
                "e" + std::string(exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
        }
        texts.push_back(text.substr(0, MaxDecimalTextLength));
    }
    for (const std::string& text : texts) {
        const std::optional<double> read = parseDecimal(text);
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read),
                  std::bit_cast<std::uint64_t>(libraryRead(text)))
            << text;
    }
}

TEST(DecimalTextTest, RefusesWhatIsNoDecimalNumber) {
    for (const std::string_view text :
         {"", ".5", "-1", "+1", "1e", "1e+", "1e-", "1.2.3", "1e5.0", "1E5", "0x10", "inf", "nan",
          "1 ", " 1", "1,5", "1e+-5", "12345678901234567890123456789012345678901"}) {
        EXPECT_FALSE(parseDecimal(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace orvak
