/*
 * Checks how the program's arguments are turned into a request, a problem text and option values.
 * A table of command lines drives one parameterized test, which puts the program's name in front,
 * parses, and compares the kind of request, the problem and the argument blamed. The separate
 * tests after it look at the parsed values themselves, and at options not given staying empty
 * rather than taking a default.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvak {
namespace {

// A command line (after the program's name) and what it asks for.
struct CommandLineCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<const char*> arguments;
    CommandLine what;
    const char* problem;
    // The text blamed for the problem, not always the whole word: "--seed=4294967296" blames only
    // "4294967296", while "--version=2" is blamed whole as an unknown option.
    const char* argument;
};

// The rows fix several rules. An option's value may follow as the next word or be joined with "=".
// Help, version and the game list must stand alone: a word after them is unexpected, and they are
// refused after another option. The first fault is the one reported, so "--bogus --help" blames
// "--bogus". A switch and its "--no-" form count as the same option, so giving both is giving it
// twice. The largest seed is 4294967295, and one more is refused.
const CommandLineCase CommandLineCases[] = {
    {"Nothing", {}, CommandLine::Play, "", ""},
    {"Help", {"--help"}, CommandLine::Help, "", ""},
    {"ShortHelp", {"-h"}, CommandLine::Help, "", ""},
    {"Version", {"--version"}, CommandLine::Version, "", ""},
    {"UnknownLongOption", {"--bogus"}, CommandLine::Bad, "unknown option", "--bogus"},
    {"UnknownShortOption", {"-x"}, CommandLine::Bad, "unknown option", "-x"},
    {"OptionWithValue", {"--version=2"}, CommandLine::Bad, "unknown option", "--version=2"},
    {"Word", {"extra"}, CommandLine::Bad, "unexpected argument", "extra"},
    {"Dash", {"-"}, CommandLine::Bad, "unexpected argument", "-"},
    {"TwoOptions", {"--help", "--version"}, CommandLine::Bad, "unexpected argument", "--version"},
    {"OptionAndWord", {"--version", "now"}, CommandLine::Bad, "unexpected argument", "now"},
    {"UnknownFirst", {"--bogus", "--help"}, CommandLine::Bad, "unknown option", "--bogus"},
    {"PlayOptions",
     {"--seed", "7", "--time=08:00:00.00", "--record", "a.keys", "--scale=nearest"},
     CommandLine::Play,
     "",
     ""},
    {"SeedNotANumber",
     {"--seed", "12x"},
     CommandLine::Bad,
     "bad seed (a number 0-4294967295)",
     "12x"},
    {"SeedTooLarge",
     {"--seed=4294967296"},
     CommandLine::Bad,
     "bad seed (a number 0-4294967295)",
     "4294967296"},
    {"SeedMissing", {"--seed"}, CommandLine::Bad, "missing value for", "--seed"},
    {"TimePastTheDay",
     {"--time", "24:00:00.00"},
     CommandLine::Bad,
     "bad time of day (HH:MM:SS.CC)",
     "24:00:00.00"},
    {"TimeWithoutHundredths",
     {"--time=12:00:00"},
     CommandLine::Bad,
     "bad time of day (HH:MM:SS.CC)",
     "12:00:00"},
    {"RecordWithoutFile", {"--record="}, CommandLine::Bad, "missing file name for", "--record="},
    {"UnknownScale",
     {"--scale=smooth"},
     CommandLine::Bad,
     "bad scale (sharp or nearest)",
     "smooth"},
    {"SeedTwice", {"--seed=1", "--seed=2"}, CommandLine::Bad, "option given twice", "--seed=2"},
    {"HelpAfterAnOption",
     {"--seed=1", "--help"},
     CommandLine::Bad,
     "unexpected argument",
     "--help"},
    {"WordAfterAnOption", {"--scale=sharp", "now"}, CommandLine::Bad, "unexpected argument", "now"},
    {"Switches", {"--fair-escape", "--no-assist"}, CommandLine::Play, "", ""},
    {"SwitchWithValue",
     {"--fair-escape=on"},
     CommandLine::Bad,
     "no value wanted for",
     "--fair-escape=on"},
    {"SwitchBothWays",
     {"--assist", "--no-assist"},
     CommandLine::Bad,
     "option given twice",
     "--no-assist"},
    {"SwitchMisspelt", {"--no-fair"}, CommandLine::Bad, "unknown option", "--no-fair"},
    {"Games", {"--games"}, CommandLine::Games, "", ""},
    {"GamesAndMore", {"--games", "--new"}, CommandLine::Bad, "unexpected argument", "--new"},
    {"GamesAfterAnOption", {"--new", "--games"}, CommandLine::Bad, "unknown option", "--games"},
    {"DeleteGame", {"--delete-game", "20270104-174436-1-won-1"}, CommandLine::DeleteGame, "", ""},
    {"DeleteGameJoined",
     {"--delete-game=20270104-174436-1-won-1"},
     CommandLine::DeleteGame,
     "",
     ""},
    {"DeleteGameWithoutName",
     {"--delete-game"},
     CommandLine::Bad,
     "missing value for",
     "--delete-game"},
    {"DeleteGameEmptyName",
     {"--delete-game="},
     CommandLine::Bad,
     "missing game name for",
     "--delete-game"},
    {"DeleteTwoGames", {"--delete-game", "a", "b"}, CommandLine::Bad, "unexpected argument", "b"},
    {"Speak", {"--speak", "--words", "short"}, CommandLine::Play, "", ""},
    {"SpeakElsewhere",
     {"--speak=file"},
     CommandLine::Bad,
     "bad place for the words (--speak or --speak=stdout)",
     "--speak=file"},
    {"SpeakTwice",
     {"--speak", "--speak=stdout"},
     CommandLine::Bad,
     "option given twice",
     "--speak=stdout"},
    {"UnknownWords", {"--words=long"}, CommandLine::Bad, "bad words (short or full)", "long"},
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, TellsWhatIsAskedAndWhatIsWrong) {
    const CommandLineCase& c = GetParam();
    std::vector<const char*> argv{"orvak"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // The vector has no null pointer at its end, unlike the argv of main, so the parser has to go
    // by the count. For a lone "--seed" the count is 2, and that alone shows the value is missing.
    const ParsedCommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parsed.what, c.what);
    EXPECT_EQ(parsed.problem, c.problem);
    EXPECT_EQ(parsed.argument, c.argument);
    // The rows that parse as DeleteGame all use this one name, once as a separate word and once
    // joined; a row with another name would need its own expected field.
    if (c.what == CommandLine::DeleteGame) {
        EXPECT_EQ(parsed.gameName, "20270104-174436-1-won-1");
    }
}

// Names each test after its row, so a failure shows "SeedTwice" instead of an index.
INSTANTIATE_TEST_SUITE_P(AllCommandLines, CommandLineTest, ::testing::ValuesIn(CommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineValues, PlayOptionsGiveTheirValuesAndTheRestKeepTheirDefaults) {
    const char* argv[] = {"orvak",   "--seed",      "4294967295",
                          "--time",  "23:59:59.99", "--record=game.keys",
                          "--scale", "nearest"};
    // The count is written by hand and must match the array: the program's name and seven words,
    // as "--record=game.keys" is a single word.
    const ParsedCommandLine parsed = parseCommandLine(8, argv);
    ASSERT_EQ(parsed.what, CommandLine::Play);
    // An empty optional never equals a value, so this also proves that the seed was given.
    EXPECT_EQ(parsed.seed, 4294967295u);
    // Asserted, not just expected, because reading the fields through an empty optional is
    // undefined.
    ASSERT_TRUE(parsed.startTime.has_value());
    EXPECT_EQ(parsed.startTime->hour, 23);
    EXPECT_EQ(parsed.startTime->minute, 59);
    EXPECT_EQ(parsed.startTime->second, 59);
    EXPECT_EQ(parsed.startTime->hundredths, 99);
    EXPECT_EQ(parsed.recordPath, "game.keys");
    EXPECT_EQ(parsed.scale, ScaleMode::Nearest);

    // The settings not given are left to the remembered ones.
    const char* plain[] = {"orvak"};
    const ParsedCommandLine defaults = parseCommandLine(1, plain);
    EXPECT_FALSE(defaults.seed.has_value());
    EXPECT_FALSE(defaults.startTime.has_value());
    EXPECT_FALSE(defaults.recordPath.has_value());
    EXPECT_FALSE(defaults.scale.has_value());
    EXPECT_FALSE(defaults.assist.has_value());
    EXPECT_FALSE(defaults.fairEscape.has_value());
    EXPECT_FALSE(defaults.takeBack.has_value());
}

TEST(CommandLineValues, TheWordsGoWhereAskedAndAsShortAsAsked) {
    const char* toStdout[] = {"orvak", "--speak=stdout", "--words=full"};
    const ParsedCommandLine printed = parseCommandLine(3, toStdout);
    EXPECT_EQ(printed.speak, SpeakTo::StandardOutput);
    // Compares with an optional: an empty one is not equal to false, so this tells "full words
    // asked for" from "nothing said".
    EXPECT_EQ(printed.shortWords, false);
    // "--speak" comes last with nothing after it and is still complete, unlike "--seed", which
    // needs a value. A place for the words is only given joined with "=".
    const char* toService[] = {"orvak", "--words", "short", "--speak"};
    const ParsedCommandLine spoken = parseCommandLine(4, toService);
    EXPECT_EQ(spoken.speak, SpeakTo::SpeechService);
    EXPECT_EQ(spoken.shortWords, true);
    const char* plain[] = {"orvak"};
    EXPECT_FALSE(parseCommandLine(1, plain).speak.has_value());
    EXPECT_FALSE(parseCommandLine(1, plain).shortWords.has_value());
}

TEST(CommandLineValues, SwitchesTurnOnOrOff) {
    struct Case {
        const char* argument;
        std::optional<bool> assist;
        std::optional<bool> fairEscape;
        // Has a default so that the rows for the other switches can leave it out.
        std::optional<bool> takeBack = std::nullopt;
    };
    const Case cases[] = {
        {"--assist", true, std::nullopt},
        {"--no-assist", false, std::nullopt},
        {"--fair-escape", std::nullopt, true},
        {"--no-fair-escape", std::nullopt, false},
        {"--take-back", std::nullopt, std::nullopt, true},
        {"--no-take-back", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const char* argv[] = {"orvak", c.argument};
        const ParsedCommandLine parsed = parseCommandLine(2, argv);
        ASSERT_EQ(parsed.what, CommandLine::Play) << c.argument;
        // Two optionals are equal when both are empty or both hold the same value. Each row
        // therefore also proves that its switch leaves the other two unset: "--no-assist" must
        // give false for assist and nothing for fairEscape and takeBack.
        EXPECT_EQ(parsed.assist, c.assist) << c.argument;
        EXPECT_EQ(parsed.fairEscape, c.fairEscape) << c.argument;
        EXPECT_EQ(parsed.takeBack, c.takeBack) << c.argument;
    }
}

}  // namespace
}  // namespace orvak
