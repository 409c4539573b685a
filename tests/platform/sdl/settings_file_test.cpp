// The desktop's remembered settings: where the file is, its text read and written, and a run's
// settings from the file and the command line, in a configuration folder of the test's own.
#include "settings_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "time_limit.h"

namespace orvak {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one are treated alike. XDG_CONFIG_HOME is used as it stands,
// while HOME gets .config added; with neither usable there is no path at all, and so no place to
// remember anything.
TEST(SettingsFilePath, FollowsXdgConfigHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"/cfg", "/home/a", "/cfg/orvak/settings"},
        {nullptr, "/home/a", "/home/a/.config/orvak/settings"},
        {"", "/home/a", "/home/a/.config/orvak/settings"},
        // A relative XDG_CONFIG_HOME is not to be used.
        {"cfg", "/home/a", "/home/a/.config/orvak/settings"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settingsFilePath(c.xdg, c.home), c.path)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

// One bad line spoils the whole text: "assist=on" followed by "scale=smooth" gives the defaults,
// not assist on. Comments, blank lines, spaces round the key and value, a carriage return and a
// missing last newline are all accepted. Lines are counted from 1.
TEST(SettingsText, ReadsTheKeysAndRefusesWhatItCannotUse) {
    struct Case {
        const char* text;
        RememberedSettings settings;
        const char* problem;  // empty when usable
    };
    const RememberedSettings defaults;
    const Case cases[] = {
        {"", defaults, ""},
        {"assist=on\nfair-escape=on\nscale=nearest\n", {true, true, ScaleMode::Nearest}, ""},
        {"# mine\n\n  scale = nearest \r\nassist=off", {false, false, ScaleMode::Nearest}, ""},
        // A later version's key is passed over.
        {"colour=amber\nfair-escape=on\n", {false, true, ScaleMode::Sharp}, ""},
        {"fair-escape=on\nscale\n", defaults, "line 2 is not key=value"},
        {"=on\n", defaults, "line 1 is not key=value"},
        {"assist=on\nscale=smooth\n", defaults, "line 2: bad value for scale"},
        {"fair-escape=yes\n", defaults, "line 1: bad value for fair-escape"},
    };
    for (const Case& c : cases) {
        const SettingsText parsed = parseSettings(c.text);
        EXPECT_EQ(parsed.settings, c.settings) << c.text;
        // No problem is an empty optional, which value_or turns into the "" used in the table.
        EXPECT_EQ(parsed.problem.value_or(""), c.problem) << c.text;
    }
}

// A key already in the old text has its value replaced where it stands, and the missing ones are
// added at the end. Here scale keeps its third line, and assist and fair-escape follow it.
TEST(SettingsText, WritingKeepsOtherLinesAndReadsBackTheSame) {
    const RememberedSettings settings{true, false, ScaleMode::Nearest};
    const std::string old = "# mine\ncolour=amber\nscale=sharp\n";
    const std::string text = formatSettings(old, settings);
    EXPECT_EQ(text, "# mine\ncolour=amber\nscale=nearest\nassist=on\nfair-escape=off\n");
    EXPECT_EQ(parseSettings(text).settings, settings);
    EXPECT_EQ(formatSettings("", RememberedSettings{}),
              "assist=off\nfair-escape=off\nscale=sharp\n");
}

// A byte-order mark at the start, as some editors write, is no part of the first key, and it
// stays where it was when the file is written.
TEST(SettingsText, AByteOrderMarkIsPassedOverAndKept) {
    const std::string old =
        "\xEF\xBB\xBF"
        "assist=on\nscale=nearest\n";
    EXPECT_EQ(parseSettings(old).settings, (RememberedSettings{true, false, ScaleMode::Nearest}));
    EXPECT_EQ(formatSettings(old, {false, true, ScaleMode::Nearest}),
              "\xEF\xBB\xBF"
              "assist=off\nscale=nearest\nfair-escape=on\n");
}

// A configuration folder of the test's own, as $XDG_CONFIG_HOME.
class SettingsForRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests apart when they run at the same time.
        config_ = fs::path(::testing::TempDir()) /
                  ("orvak_settings_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left, and does not make the folder again: creating
        // it is part of what settingsForRun is tested for.
        fs::remove_all(config_);
        path_ = settingsFilePath(config_.c_str(), "/nonexistent");
        // A real stream that can be read back, and which the system deletes once it is closed.
        errors_ = std::tmpfile();
        ASSERT_NE(errors_, nullptr);
    }
    void TearDown() override {
        std::fclose(errors_);
        fs::remove_all(config_);
    }

    // Stands for one start of the program. Calling it again with nothing chosen shows what the
    // earlier call left in the file.
    RememberedSettings run(const ChosenSettings& chosen) {
        return settingsForRun(path_, chosen, errors_);
    }
    // The stream is a temporary, closed at the end of its statement, so the text is in the file
    // before the next call reads it.
    void writeFile(const std::string& text) {
        fs::create_directories(config_ / "orvak");
        std::ofstream(*path_) << text;
    }
    std::string fileText() const {
        std::ifstream in(*path_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Everything written on the error stream so far.
    std::string errors() const {
        // Pushes buffered output out before the stream is turned from writing to reading.
        std::fflush(errors_);
        std::string text;
        std::rewind(errors_);
        // Reading right up to the end puts the position back behind the last byte, so later
        // messages are appended and this can be called again. The int keeps EOF distinct from
        // every byte value.
        for (int c = std::fgetc(errors_); c != EOF; c = std::fgetc(errors_)) {
            text += static_cast<char>(c);
        }
        return text;
    }

    fs::path config_;
    std::optional<std::string> path_;
    std::FILE* errors_ = nullptr;
};

TEST_F(SettingsForRun, ChosenSettingsAreRememberedForTheNextRuns) {
    EXPECT_EQ(run({}), RememberedSettings{});
    EXPECT_FALSE(fs::exists(*path_)) << "nothing chosen, nothing written";

    // The order is assist, fair-escape, scale. All three are written even though only two were
    // chosen, so assist=off appears in the file.
    EXPECT_EQ(run({std::nullopt, true, ScaleMode::Nearest}),
              (RememberedSettings{false, true, ScaleMode::Nearest}));
    EXPECT_EQ(fileText(), "assist=off\nfair-escape=on\nscale=nearest\n");
    EXPECT_EQ(run({}), (RememberedSettings{false, true, ScaleMode::Nearest}));

    // One choice changes only itself; the others stay remembered.
    EXPECT_EQ(run({true, std::nullopt, std::nullopt}),
              (RememberedSettings{true, true, ScaleMode::Nearest}));
    // An explicit false has to override the remembered true; an empty optional would have kept it.
    EXPECT_EQ(run({std::nullopt, false, std::nullopt}),
              (RememberedSettings{true, false, ScaleMode::Nearest}));
    EXPECT_EQ(fileText(), "assist=on\nfair-escape=off\nscale=nearest\n");
    EXPECT_EQ(errors(), "");
}

TEST_F(SettingsForRun, TakeBackIsRememberedAndWrittenOnlyOnceSwitchedOn) {
    writeFile("assist=on\n");
    ChosenSettings off;
    off.takeBack = false;
    EXPECT_FALSE(run(off).takeBack);
    EXPECT_EQ(fileText(), "assist=on\n") << "nothing changed";
    ChosenSettings on;
    on.takeBack = true;
    EXPECT_TRUE(run(on).takeBack);
    EXPECT_EQ(fileText(), "assist=on\nfair-escape=off\nscale=sharp\ntake-back=on\n");
    EXPECT_TRUE(run({}).takeBack);
    EXPECT_FALSE(run(off).takeBack);
    EXPECT_EQ(fileText(), "assist=on\nfair-escape=off\nscale=sharp\ntake-back=off\n");
    writeFile("take-back=yes\n");
    EXPECT_FALSE(run({}).takeBack);
    EXPECT_NE(errors().find("line 1: bad value for take-back"), std::string::npos) << errors();
}

TEST_F(SettingsForRun, TheStrongOpponentIsRememberedAndWrittenOnlyOnceChosen) {
    writeFile("assist=on\n");
    ChosenSettings strong;
    strong.strongOpponent = true;
    EXPECT_TRUE(run(strong).strongOpponent);
    EXPECT_EQ(fileText(), "assist=on\nfair-escape=off\nscale=sharp\nopponent=strong\n");
    EXPECT_TRUE(run({}).strongOpponent);
    ChosenSettings classic;
    classic.strongOpponent = false;
    EXPECT_FALSE(run(classic).strongOpponent);
    EXPECT_EQ(fileText(), "assist=on\nfair-escape=off\nscale=sharp\nopponent=classic\n");
    writeFile("opponent=clever\n");
    EXPECT_FALSE(run({}).strongOpponent);
    EXPECT_NE(errors().find("line 1: bad value for opponent"), std::string::npos) << errors();
}

// The choice made on the command line still holds for this run, but it is not written: saving it
// would replace a file its owner may want to mend.
TEST_F(SettingsForRun, ABadFileIsNamedOncePassedOverAndKept) {
    writeFile("scale=huge\n");
    EXPECT_EQ(run({std::nullopt, true, std::nullopt}),
              (RememberedSettings{false, true, ScaleMode::Sharp}));
    EXPECT_EQ(errors(), "orvak: the settings file " + *path_ +
                            " is passed over: line 1: bad value for scale\n");
    EXPECT_EQ(fileText(), "scale=huge\n");
}

TEST_F(SettingsForRun, AnUnreadableFileIsNamedAndPassedOver) {
    // A folder in the file's place exists but cannot be read as text.
    fs::create_directories(*path_);
    EXPECT_EQ(run({std::nullopt, std::nullopt, ScaleMode::Nearest}).scale, ScaleMode::Nearest);
    const std::string said = errors();
    // Only the start is compared, since the reason that follows is not fixed by this test.
    EXPECT_EQ(said.rfind("orvak: the settings file " + *path_ + " is passed over: ", 0), 0u)
        << said;
    // One line in all, so the failed reading is not followed by a second complaint about writing.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(fs::is_directory(*path_));
}

// The assist layer's switch during a run is remembered as --assist would be, the other lines kept.
TEST_F(SettingsForRun, TheAssistSwitchedDuringARunIsRemembered) {
    writeFile("# mine\nscale=nearest\n");
    AssistRemembered remembered(path_, errors_);
    remembered.assistSwitched(true);
    // Read while the object still exists, so the switch must be saved at once and not at the end
    // of the run. The two keys the file lacked are both added, fair-escape with its default.
    EXPECT_EQ(fileText(), "# mine\nscale=nearest\nassist=on\nfair-escape=off\n");
    EXPECT_EQ(run({}), (RememberedSettings{true, false, ScaleMode::Nearest}));
    remembered.assistSwitched(false);
    EXPECT_EQ(run({}).assist, false);
    EXPECT_EQ(errors(), "");
}

// The spoken words: written only once chosen short, remembered from --words and from F8.
TEST_F(SettingsForRun, TheShortWordsAreRememberedAndWrittenOnlyOnceChosen) {
    writeFile("assist=on\n");
    ChosenSettings full;
    full.shortWords = false;
    EXPECT_FALSE(run(full).shortWords);
    EXPECT_EQ(fileText(), "assist=on\n");
    AssistRemembered remembered(path_, errors_);
    remembered.speechSwitched(true);
    EXPECT_EQ(fileText(), "assist=on\nfair-escape=off\nscale=sharp\nwords=short\n");
    EXPECT_TRUE(run({}).shortWords);
    EXPECT_FALSE(run(full).shortWords);
    EXPECT_EQ(fileText(), "assist=on\nfair-escape=off\nscale=sharp\nwords=full\n");
    writeFile("words=long\n");
    EXPECT_FALSE(run({}).shortWords);
    EXPECT_NE(errors().find("line 1: bad value for words"), std::string::npos) << errors();
}

TEST_F(SettingsForRun, AFolderThatCannotBeMadeIsNamedAndTheRunGoesOn) {
    // The configuration folder is a file, so no folder can be made in it.
    std::ofstream(config_.string()) << "";
    // Failing to save must not lose the choice for the current run.
    EXPECT_EQ(run({true, std::nullopt, std::nullopt}).assist, true);
    const std::string said = errors();
    EXPECT_EQ(said.rfind("orvak: cannot remember the settings in " + *path_ + ": ", 0), 0u) << said;
}

// A file near its size limit is not written past it, which would have it refused at the next
// start: the choice is not remembered, and that is said.
TEST_F(SettingsForRun, AFileNearItsLimitDoesNotOutgrowIt) {
    const std::string near = "# " + std::string(64 * 1024 - 20, 'x') + "\nscale=nearest\n";
    writeFile(near);
    EXPECT_EQ(run({true, true, std::nullopt}),
              (RememberedSettings{true, true, ScaleMode::Nearest}));
    EXPECT_EQ(fileText(), near);
    const std::string said = errors();
    EXPECT_EQ(said,
              "orvak: cannot remember the settings in " + *path_ + ": it would grow past 64 KiB\n");
    EXPECT_EQ(run({}), (RememberedSettings{false, false, ScaleMode::Nearest}));
}

// A pipe in the file's place is passed over at once, never waited on, and left there.
TEST_F(SettingsForRun, APipeInItsPlaceIsPassedOverAtOnce) {
    fs::create_directories(config_ / "orvak");
    ASSERT_EQ(::mkfifo(path_->c_str(), 0600), 0);
    {
        const test_support::TimeLimit limit;
        EXPECT_EQ(run({true, std::nullopt, std::nullopt}).assist, true);
    }
    EXPECT_EQ(errors(),
              "orvak: the settings file " + *path_ + " is passed over: not a regular file\n");
    EXPECT_TRUE(fs::is_fifo(*path_));
}

}  // namespace
}  // namespace orvak
