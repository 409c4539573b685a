#include "saved_game_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "alloc_counter.h"
#include "kept_game.h"
#include "model/texts.h"
#include "platform/headless/headless_backend.h"
#include "status_note.h"
#include "time_limit.h"

// A file system without hard links (vfat) refuses link(); one without a rename that never
// replaces refuses renameat2() with RENAME_NOREPLACE too. This program's own definitions stand
// in for the system's, and do what it does unless a test asks for the refusal.
namespace {
bool refuseLinks = false;
bool refuseNoReplace = false;
}  // namespace

extern "C" int link(const char* from, const char* to) noexcept {
    if (refuseLinks) {
        errno = EPERM;
        return -1;
    }
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept {
    if (refuseNoReplace && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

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
        home_ = fs::path(::testing::TempDir()) /
                ("orvak_saved_game_file_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_);
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_STATE_HOME");
    }
    void TearDown() override {
        std::fclose(errors_);
        fs::remove_all(home_);
    }

    // Everything written on the error stream so far.
    std::string errors() const {
        std::fflush(errors_);
        std::rewind(errors_);
        std::string text;
        for (int c = std::fgetc(errors_); c != EOF; c = std::fgetc(errors_)) {
            text += static_cast<char>(c);
        }
        return text;
    }
    // The text of a new game with the person's first move made.
    std::string oneMove() {
        game_->begin(true);
        EXPECT_TRUE(game_->addMove(squareOf(0xB4), squareOf(0xA4), false, true));
        game_->sideToMove = Orange;
        game_->movesPlayed = 1;
        return savedGameString(*game_);
    }

    fs::path home_;
    std::unique_ptr<SavedGame> game_ = std::make_unique<SavedGame>();
    std::FILE* errors_ = std::tmpfile();
    HeadlessBackend backend_;
    StatusNote status_{backend_};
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

// Where the file system has no hard links, a bad file is moved aside by a rename that never
// replaces a name taken; where it has neither, the file stays and nothing is kept over it.
TEST_F(SavedGameFileTest, WithoutHardLinksABadFileIsStillMovedAside) {
    const std::string path = savedGamePath();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path + ".bad") << "older";
    std::ofstream(path) << "junk\n";
    refuseLinks = true;
    const SavedGameLoad renamed = loadSavedGameFile(path, *game_);
    EXPECT_FALSE(renamed.stays);
    EXPECT_NE(renamed.reason.find("kept as " + path + ".bad.1"), std::string::npos)
        << renamed.reason;
    EXPECT_EQ(contentOf(path + ".bad"), "older");
    EXPECT_EQ(contentOf(path + ".bad.1"), "junk\n");
    EXPECT_FALSE(fs::exists(path));

    std::ofstream(path) << "junk again\n";
    refuseNoReplace = true;
    KeptGameLock lock;
    KeptGameFile kept(path, errors_);
    EXPECT_EQ(startKeeping(path, true, lock, kept, *game_, errors_), ContinueFrom::Refused);
    kept.keep(oneMove());
    refuseLinks = false;
    refuseNoReplace = false;
    EXPECT_FALSE(kept.keeping());
    EXPECT_EQ(contentOf(path), "junk again\n");
    EXPECT_FALSE(fs::exists(path + ".bad.2"));
    const std::string said = errors();
    EXPECT_NE(said.find("could not be moved aside and stays where it is"), std::string::npos)
        << said;
}

// A refused game that cannot be moved aside, or cannot be read, stays: the new game is not
// kept over it, and the person is told so on the error stream and after the window's title.
TEST_F(SavedGameFileTest, ARefusedGameThatStaysIsNotKeptOver) {
    const std::string path = savedGamePath();
    struct Case {
        const char* what;
        void (*put)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"every .bad name taken",
         [](const std::string& at) {
             std::ofstream(at, std::ios::binary) << "junk\n";
             std::ofstream(at + ".bad") << "older";
             for (int i = 1; i < 1000; ++i) {
                 std::ofstream(at + ".bad." + std::to_string(i)) << "older";
             }
         },
         "could not be moved aside and stays where it is"},
        {"a pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "cannot be read: not a regular file"},
        {"a folder", [](const std::string& at) { fs::create_directories(at); },
         "cannot be read: it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home_);
        fs::create_directories(fs::path(path).parent_path());
        c.put(path);
        std::rewind(errors_);
        ASSERT_EQ(::ftruncate(::fileno(errors_), 0), 0);
        const auto before = fs::status(path).type();
        const std::string content = fs::is_regular_file(path) ? contentOf(path) : "";
        KeptGameLock lock;
        KeptGameFile kept(path, errors_);
        kept.noteIn(status_);
        {
            const test_support::TimeLimit limit;
            EXPECT_EQ(startKeeping(path, true, lock, kept, *game_, errors_), ContinueFrom::Refused);
            kept.keep(oneMove());
            kept.keep(oneMove());
        }
        EXPECT_FALSE(kept.keeping());
        EXPECT_EQ(fs::status(path).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(contentOf(path), content);
        }
        const std::string said = errors();
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_NE(said.find("not kept until that file is moved away or removed"), std::string::npos)
            << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(backend_.status(),
                  std::string(texts::StatusName) + std::string(texts::NoteKeptGameInTheWay));
    }
}

// A file the person may write but not read is not the program's to replace: it is not read, so
// it cannot be known to be a game that may go. Root reads any file, so a child process that
// has given up root tries it.
TEST_F(SavedGameFileTest, AFileThatCannotBeReadIsNotKeptOver) {
    const std::string path = savedGamePath();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "mine";
    ::chmod(path.c_str(), 0200);
    if (::geteuid() == 0) {
        fs::permissions(home_, fs::perms::all);
        for (fs::path folder = fs::path(path).parent_path(); folder != home_;
             folder = folder.parent_path()) {
            fs::permissions(folder, fs::perms::all);
        }
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(3);
            }
            KeptGameLock lock;
            KeptGameFile kept(path, errors_);
            const ContinueFrom from = startKeeping(path, true, lock, kept, *game_, errors_);
            kept.keep(oneMove());
            std::_Exit(from == ContinueFrom::Refused && !kept.keeping() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(contentOf(path), "mine");
}

// Two copies with the same state folder: the second finds the lock taken, does not even read
// the first one's game, keeps nothing over it and says so, once. The lock goes with its holder.
TEST_F(SavedGameFileTest, ASecondCopyKeepsNothing) {
    const std::string path = savedGamePath();
    auto first = std::make_unique<KeptGameLock>();
    KeptGameFile firstFile(path, errors_);
    EXPECT_EQ(startKeeping(path, true, *first, firstFile, *game_, errors_), ContinueFrom::NewGame);
    EXPECT_TRUE(firstFile.keeping());
    const std::string firstGame = oneMove();
    firstFile.keep(firstGame);
    EXPECT_EQ(errors(), "");

    KeptGameLock second;
    KeptGameFile secondFile(path, errors_);
    secondFile.noteIn(status_);
    auto seen = std::make_unique<SavedGame>();
    EXPECT_EQ(startKeeping(path, true, second, secondFile, *seen, errors_), ContinueFrom::NewGame);
    EXPECT_FALSE(secondFile.keeping());
    game_->begin(true);
    secondFile.keep(savedGameString(*game_));
    EXPECT_EQ(contentOf(path), firstGame);
    EXPECT_EQ(errors(),
              "orvak: another orvak is keeping its game in " + path + "; this game is not kept\n");
    EXPECT_EQ(backend_.status(),
              std::string(texts::StatusName) + std::string(texts::NoteAnotherCopyKeeps));

    first.reset();
    KeptGameLock third;
    KeptGameFile thirdFile(path, errors_);
    EXPECT_EQ(startKeeping(path, true, third, thirdFile, *seen, errors_), ContinueFrom::SavedGame);
    EXPECT_TRUE(thirdFile.keeping());
    EXPECT_EQ(savedGameString(*seen), firstGame);
}

// A failure to keep the game is told when it begins, again when it comes back after the game
// was kept, and the title says so while it lasts.
TEST_F(SavedGameFileTest, AFailureIsToldEachTimeItBegins) {
    const std::string path = savedGamePath();
    const fs::path folder = fs::path(path).parent_path();
    KeptGameFile kept(path, errors_);
    kept.noteIn(status_);
    status_.showStatus(texts::StatusYourMoveBlack);
    const std::string text = oneMove();
    const std::string failing = "orvak: cannot keep the game in " + path + ": ";
    const std::string again = "orvak: the game is kept again in " + path + "\n";
    const std::string note =
        std::string(texts::StatusYourMoveBlack) + std::string(texts::NoteCannotKeep);
    // A file where the folder should be.
    fs::create_directories(folder.parent_path());
    std::ofstream(folder.string()) << "";
    kept.keep(text);
    kept.keep(text);
    std::string said = errors();
    EXPECT_EQ(said.rfind(failing, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(backend_.status(), note);

    fs::remove(folder);
    kept.keep(text);
    EXPECT_EQ(contentOf(path), text);
    said = errors();
    EXPECT_NE(said.find(again), std::string::npos) << said;
    EXPECT_EQ(backend_.status(), texts::StatusYourMoveBlack);

    fs::remove_all(folder);
    std::ofstream(folder.string()) << "";
    kept.keep(text);
    kept.keep(text);
    said = errors();
    EXPECT_EQ(said.find(failing, said.find(again)), said.find(again) + again.size()) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
    EXPECT_EQ(backend_.status(), note);
}

// With neither HOME nor XDG_STATE_HOME there is nowhere to keep the game: said once.
TEST_F(SavedGameFileTest, NowhereToKeepIsSaidOnce) {
    KeptGameLock lock;
    KeptGameFile kept("", errors_);
    kept.noteIn(status_);
    EXPECT_EQ(startKeeping("", true, lock, kept, *game_, errors_), ContinueFrom::NewGame);
    kept.keep(oneMove());
    kept.keep(oneMove());
    EXPECT_EQ(errors(), "orvak: neither HOME nor XDG_STATE_HOME is set: the game is not kept\n");
    EXPECT_EQ(backend_.status(),
              std::string(texts::StatusName) + std::string(texts::NoteNowhereToKeep));
}

}  // namespace
}  // namespace orvak
