/*
 * Checks how parseScript turns a script's text into steps, or refuses it with a place and a
 * reason. Small builders make the expected step for each kind of token, and two tables drive the
 * parameterised tests: one token in and one step out, or bad text in and a line, a column and part
 * of the reason out. The other tests cover what stands between tokens, badly named squares and
 * empty scripts. A new kind of token needs a builder or a row in the first table, and its bad
 * forms need rows in the second.
 */
#include "replay/script.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace orvak {
namespace {

using Kind = ScriptStep::Kind;

ScriptStep key(int code) {
    return {Kind::Key, static_cast<std::uint8_t>(code), 0};
}
ScriptStep ext(int code) {
    return {Kind::ExtendedKey, static_cast<std::uint8_t>(code), 0};
}
ScriptStep wait(std::uint32_t ms) {
    return {Kind::Wait, 0, ms};
}
ScriptStep click(int square) {
    return {Kind::Click, static_cast<std::uint8_t>(square), 0};
}

struct TokenCase {
    const char* token;
    ScriptStep step;
};

// GoogleTest finds this overload through the namespace of TokenCase and uses it to show the
// parameter; without it a failing case would be shown as raw bytes.
void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << c.token;
}

class ScriptTokenTest : public testing::TestWithParam<TokenCase> {};

TEST_P(ScriptTokenTest, ReadsTheTokenAsItsKey) {
    const ParsedScript script = parseScript(GetParam().token);
    // The reason is read only when the assertion fails, which is when there is an error to read it
    // from.
    ASSERT_FALSE(script.error.has_value()) << script.error->reason;
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0], GetParam().step);
}

// ^A to ^Z give the letter's place in the alphabet, 1 to 26. A click gives row * 16 + column,
// where the column is 3 plus the letter's place counted from A as 0 and the row is 12 minus the
// digit: C4 is row 8, column 5, so 8 * 16 + 5. A0 and J9 are opposite corners of the board.
INSTANTIATE_TEST_SUITE_P(EveryKindOfToken, ScriptTokenTest,
                         testing::Values(TokenCase{"Home", ext(71)}, TokenCase{"Up", ext(72)},
                                         TokenCase{"PgUp", ext(73)}, TokenCase{"Left", ext(75)},
                                         TokenCase{"Right", ext(77)}, TokenCase{"End", ext(79)},
                                         TokenCase{"Down", ext(80)}, TokenCase{"PgDn", ext(81)},
                                         TokenCase{"Enter", key(13)}, TokenCase{"Tab", key(9)},
                                         TokenCase{"Esc", key(27)}, TokenCase{"^A", key(1)},
                                         TokenCase{"^Z", key(26)}, TokenCase{"ext:0", ext(0)},
                                         TokenCase{"ext:255", ext(255)}, TokenCase{"key:0", key(0)},
                                         TokenCase{"key:35", key(35)}, TokenCase{"+", key('+')},
                                         TokenCase{"y", key('y')}, TokenCase{"N", key('N')},
                                         TokenCase{"~", key('~')}, TokenCase{"wait:0", wait(0)},
                                         TokenCase{"wait:86400000", wait(86400000)},
                                         TokenCase{"click:A0", click(12 * 16 + 3)},
                                         TokenCase{"click:J9", click(3 * 16 + 12)},
                                         TokenCase{"click:C4", click(8 * 16 + 5)}));

// Besides missing and surplus characters, this tries those just outside the ranges: K after J, '@'
// before 'A', ':' after '9', and a small letter.
TEST(ScriptTest, AClickNamesAPlayingSquare) {
    for (const char* token :
         {"click:", "click:K0", "click:A", "click:A10", "click:a0", "click:@5", "click:B:"}) {
        const ParsedScript script = parseScript(token);
        ASSERT_TRUE(script.error.has_value()) << token;
        EXPECT_EQ(script.error->reason.rfind("a click names a board square A0-J9", 0), 0u)
            << script.error->reason;
    }
}

// A '#' starts a comment even in the middle of a word, so "wait:20#x" is a wait of 20. The
// carriage return before a line feed counts as a blank and is not part of a token.
TEST(ScriptTest, SplitsAtBlanksAndLineEndsAndSkipsComments) {
    const ParsedScript script =
        parseScript("# a whole comment line\n  Up\tDown # to the end\r\n^C wait:20#x\n\n y");
    ASSERT_FALSE(script.error.has_value());
    const std::vector<ScriptStep> expected = {ext(72), ext(80), key(3), wait(20), key('y')};
    EXPECT_EQ(script.steps, expected);
}

TEST(ScriptTest, AnEmptyScriptHasNoSteps) {
    EXPECT_TRUE(parseScript("").steps.empty());
    EXPECT_TRUE(parseScript("  # nothing\n\n").steps.empty());
    EXPECT_FALSE(parseScript("").error.has_value());
}

// Lines and columns count from 1, and a tab counts as one column.
struct ErrorCase {
    const char* text;
    int line;
    int column;
    const char* reasonPart;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.text));
}

class ScriptErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrorTest, NamesLineColumnAndReasonAndKeepsNoStep) {
    const ParsedScript script = parseScript(GetParam().text);
    ASSERT_TRUE(script.error.has_value());
    EXPECT_EQ(script.error->line, GetParam().line);
    EXPECT_EQ(script.error->column, GetParam().column);
    EXPECT_NE(script.error->reason.find(GetParam().reasonPart), std::string::npos)
        << script.error->reason;
    // Good tokens before the bad one are dropped too: "Enter Jump" does not leave an Enter behind.
    EXPECT_TRUE(script.steps.empty());
}

// In "Enter Jump" the bad word starts after five letters and a blank, at column 7. 86400001 is one
// past the longest wait, a day in milliseconds. The last case shows that a line ending in a
// comment still counts as a line.
INSTANTIATE_TEST_SUITE_P(
    BadTokens, ScriptErrorTest,
    testing::Values(ErrorCase{"Enter Jump", 1, 7, "unknown token 'Jump'"},
                    ErrorCase{"Up\n  Down\n\tenter", 3, 2, "unknown token 'enter'"},
                    ErrorCase{"ext:256", 1, 1, "0-255"}, ErrorCase{"key:-1", 1, 1, "0-255"},
                    ErrorCase{"key:", 1, 1, "0-255"}, ErrorCase{"ext:1x", 1, 1, "0-255"},
                    ErrorCase{"^a", 1, 1, "^A to ^Z"}, ErrorCase{"^1", 1, 1, "^A to ^Z"},
                    ErrorCase{"wait:", 1, 1, "milliseconds"},
                    ErrorCase{"wait:86400001", 1, 1, "milliseconds"},
                    ErrorCase{"Up \x01", 1, 4, "\\x01"},
                    ErrorCase{"Up # x\nwait:5s", 2, 1, "wait"}));

}  // namespace
}  // namespace orvak
