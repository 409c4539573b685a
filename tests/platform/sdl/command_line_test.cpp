#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvak {
namespace {

// A command line (after the program's name) and what it asks for.
struct CommandLineCase {
    const char* name;
    std::vector<const char*> arguments;
    CommandLine what;
    const char* problem;
    const char* argument;
};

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
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, TellsWhatIsAskedAndWhatIsWrong) {
    const CommandLineCase& c = GetParam();
    std::vector<const char*> argv{"orvak"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const ParsedCommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parsed.what, c.what);
    EXPECT_EQ(parsed.problem, c.problem);
    EXPECT_EQ(parsed.argument, c.argument);
}

INSTANTIATE_TEST_SUITE_P(AllCommandLines, CommandLineTest, ::testing::ValuesIn(CommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvak
