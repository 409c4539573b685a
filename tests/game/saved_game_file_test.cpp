/*
 * Checks where the saved game is kept and how it is written, loaded and refused, using real files.
 * A fixture gives each test an empty home folder and points the environment at it, so the path
 * without arguments leads there. Games go through their text form: a record is turned into text,
 * written, loaded into a second record and compared as text again. Files that cannot be loaded
 * must still exist afterwards, either under another name or untouched.
 */
#include "saved_game_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "alloc_counter.h"
#include "kept_game.h"

namespace orvak {
namespace {

namespace fs = std::filesystem;

// Reads the bytes as they are. A file that cannot be opened gives an empty string, so comparing
// with a known text also shows that the file exists.
std::string contentOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A home folder of the test's own, with HOME and XDG_STATE_HOME pointing into it.
class SavedGameFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep runs at the same time apart. The environment is
        // set again for each test because a change lasts as long as the process, and one test sets
        // XDG_STATE_HOME itself.
        home_ = fs::path(::testing::TempDir()) /
                ("orvak_saved_game_file_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_);
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_STATE_HOME");
    }
    void TearDown() override { fs::remove_all(home_); }

    fs::path home_;
    std::unique_ptr<SavedGame> game_ = std::make_unique<SavedGame>();
};

TEST_F(SavedGameFileTest, ThePathFollowsTheStateFolderOrHome) {
    // An absolute state folder is used as given. A relative or absent one falls back to
    // .local/state under the home folder, and without either folder there is no path at all.
    EXPECT_EQ(savedGamePath("/state", "/home/p"), "/state/orvak/game.txt");
    EXPECT_EQ(savedGamePath("relative", "/home/p"), "/home/p/.local/state/orvak/game.txt");
    EXPECT_EQ(savedGamePath("", "/home/p"), "/home/p/.local/state/orvak/game.txt");
    EXPECT_EQ(savedGamePath(nullptr, "/home/p"), "/home/p/.local/state/orvak/game.txt");
    EXPECT_EQ(savedGamePath(nullptr, nullptr), "");
    EXPECT_EQ(savedGamePath(), (home_ / ".local/state/orvak/game.txt").string());
    ::setenv("XDG_STATE_HOME", (home_ / "st").c_str(), 1);
    EXPECT_EQ(savedGamePath(), (home_ / "st/orvak/game.txt").string());
}

// Written into folders not made yet, read back as the game it was.
TEST_F(SavedGameFileTest, AWrittenGameLoads) {
    const std::string path = savedGamePath();
    // A file that is not there is reported as None, not as a refusal.
    EXPECT_EQ(loadSavedGameFile(path, *game_).outcome, SavedGameLoad::Outcome::None);
    game_->begin(true);
    // 0xB4 is row 11, column 4, which is B1, and 0xA4 the square above it, B2. Side and move count
    // are then set by hand to agree with this one Black move.
    ASSERT_TRUE(game_->addMove(squareOf(0xB4), squareOf(0xA4), false, true));
    game_->sideToMove = Orange;
    game_->movesPlayed = 1;
    game_->level = 3;
    const std::string text = savedGameString(*game_);
    const FileWriteResult written = writeSavedGameFile(path, text);
    ASSERT_TRUE(written) << written.reason;
    // The folder made on the way must be open to its owner only. The mask leaves just the ordinary
    // read, write and search rights to compare.
    EXPECT_EQ(fs::status(home_ / ".local/state/orvak").permissions() & fs::perms::all,
              fs::perms::owner_all);
    auto loaded = std::make_unique<SavedGame>();
    const SavedGameLoad load = loadSavedGameFile(path, *loaded);
    ASSERT_EQ(load.outcome, SavedGameLoad::Outcome::Loaded) << load.reason;
    // Comparing the texts covers whatever the saved form holds without naming each field.
    EXPECT_EQ(savedGameString(*loaded), text);
    EXPECT_EQ(contentOf(path), text);
}

// The kept game is written after every move, into folders made the first time; from then on a
// write takes nothing from the heap.
TEST_F(SavedGameFileTest, KeepingAMoveAllocatesNothing) {
    KeptGameFile kept(savedGamePath(), stderr);
    game_->begin(true);
    // This first write makes the folders and may allocate, so it has to come before the counting
    // starts.
    kept.keep(savedGameString(*game_));
    ASSERT_TRUE(game_->addMove(squareOf(0xB4), squareOf(0xA4), false, true));
    // The text is built before counting, since building a string can allocate by itself. Just the
    // call to keep lies between start and stop.
    const std::string text = savedGameString(*game_);
    test_support::startCountingAllocations();
    kept.keep(text);
    test_support::stopCountingAllocations();
    EXPECT_EQ(test_support::countedAllocations(), 0);
    EXPECT_EQ(contentOf(savedGamePath()), text);
}

// A bad file is moved aside under a name not taken, never deleted, with its reason told.
TEST_F(SavedGameFileTest, ABadFileIsMovedAsideAndKept) {
    const std::string path = savedGamePath();
    fs::create_directories(fs::path(path).parent_path());
    // One text for each reason: a version number that is too new, a missing heading, and one byte
    // more than MaxSavedGameBytes.
    const std::string texts[] = {"orvak saved game 7\n", "junk\n",
                                 std::string(MaxSavedGameBytes + 1, 'x')};
    const char* reasons[] = {"newer version", "does not begin", "larger than 256 KiB"};
    const char* asides[] = {".bad", ".bad.1", ".bad.2"};
    // The files set aside in earlier rounds stay there, so each round finds one more name taken:
    // .bad, then .bad.1, then .bad.2.
    for (int i = 0; i < 3; ++i) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // in the file before it is loaded.
        std::ofstream(path, std::ios::binary) << texts[i];
        const SavedGameLoad load = loadSavedGameFile(path, *game_);
        EXPECT_EQ(load.outcome, SavedGameLoad::Outcome::Refused);
        EXPECT_NE(load.reason.find(reasons[i]), std::string::npos) << load.reason;
        EXPECT_NE(load.reason.find("kept as " + path + asides[i]), std::string::npos)
            << load.reason;
        // The reason has to fit on one line.
        EXPECT_EQ(load.reason.find('\n'), std::string::npos);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(contentOf(path + asides[i]), texts[i]);
    }
    // The first file set aside must not have been overwritten by the later ones.
    EXPECT_EQ(contentOf(path + ".bad"), texts[0]);
}

// Something that is no file stays where it is.
TEST_F(SavedGameFileTest, AFolderInItsPlaceIsLeft) {
    const std::string path = savedGamePath();
    // This makes a folder with the very name of the game file. Loading must refuse it without
    // renaming it, so no .bad may appear.
    fs::create_directories(path);
    const SavedGameLoad load = loadSavedGameFile(path, *game_);
    EXPECT_EQ(load.outcome, SavedGameLoad::Outcome::Refused);
    EXPECT_NE(load.reason.find("it is a folder"), std::string::npos) << load.reason;
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

}  // namespace
}  // namespace orvak
