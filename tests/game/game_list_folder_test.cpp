// The desktop's list of games: files named by date, count, result and moves, added by a rename
// that never replaces (two games of one second, a second copy of the program), listed newest
// first, trimmed to the newest, deleted by name; a full disk is told and loses nothing.
#include "game_list_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "alloc_counter.h"
#include "game/game_loop.h"
#include "kept_game.h"
#include "model/texts.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replay/replay_run.h"
#include "replay/script.h"
#include "saved_game_file.h"
#include "status_note.h"

namespace orvak {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// 2027-01-04 17:44:36 in the test's time zone, the same for every game. Worked out once: mktime
// reads the time zone again at every call, which takes memory from the heap.
std::time_t fixedNow() {
    static const std::time_t now = [] {
        std::tm local{};
        local.tm_year = 127;
        local.tm_mon = 0;
        local.tm_mday = 4;
        local.tm_hour = 17;
        local.tm_min = 44;
        local.tm_sec = 36;
        local.tm_isdst = -1;
        return std::mktime(&local);
    }();
    return now;
}

class GameListFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = fs::path(::testing::TempDir()) /
                ("orvak_game_list_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_);
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_STATE_HOME");
        folder_ = gameListFolder(savedGamePath());
    }
    void TearDown() override {
        std::fclose(errors_);
        fs::remove_all(home_);
    }
    std::string errors() const {
        std::fflush(errors_);
        std::rewind(errors_);
        std::string text;
        for (int c = std::fgetc(errors_); c != EOF; c = std::fgetc(errors_)) {
            text += static_cast<char>(c);
        }
        return text;
    }
    // A game of no move, one move or a move and its answer, at a level.
    std::string gameText(int moves, int level = 1) {
        game_->begin(true);
        if (moves > 0) {
            EXPECT_TRUE(game_->addMove(squareOf(0xB4), squareOf(0xA4), false, true));
        }
        if (moves > 1) {
            EXPECT_TRUE(game_->addMove(squareOf(0x44), squareOf(0x54), false, true));
        }
        game_->sideToMove = moves % 2 == 0 ? Black : Orange;
        game_->movesPlayed = static_cast<std::uint16_t>(moves);
        game_->level = static_cast<std::int16_t>(level);
        return savedGameString(*game_);
    }
    // The games' names, newest first.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const ListedGame& game : listGames(folder_)) {
            all.push_back(game.name);
        }
        return all;
    }
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path home_;
    std::string folder_;
    std::unique_ptr<SavedGame> game_ = std::make_unique<SavedGame>();
    std::FILE* errors_ = std::tmpfile();
};

TEST_F(GameListFolderTest, TheFolderIsBesideTheKeptGame) {
    EXPECT_EQ(folder_, (home_ / ".local/state/orvak/games").string());
    EXPECT_EQ(gameListFolder(""), "");
}

// Games of the same second get counts of their own, never one another's file; each file holds
// its game exactly, and the list reads them newest first with date, result and moves.
TEST_F(GameListFolderTest, GamesOfOneSecondAreNeverWrittenOverAndListNewestFirst) {
    GameListFolder list(folder_, errors_, fixedNow);
    // A second copy of the program, adding to the same folder.
    GameListFolder other(folder_, errors_, fixedNow);
    const std::string won = gameText(1);
    const std::string lost = gameText(2);
    const std::string abandoned = gameText(2, 3);
    list.add(won, ListedResult::Won, 1);
    EXPECT_EQ(list.lastAdded(), "20270104-174436-1-won-1");
    other.add(won, ListedResult::Won, 1);
    EXPECT_EQ(other.lastAdded(), "20270104-174436-2-won-1");
    list.add(lost, ListedResult::Lost, 2);
    EXPECT_EQ(list.lastAdded(), "20270104-174436-2-lost-2");
    other.add(abandoned, ListedResult::Abandoned, 2);
    const std::vector<ListedGame> games = listGames(folder_);
    ASSERT_EQ(games.size(), 4u);
    const char* expected[] = {"20270104-174436-3-abandoned-2", "20270104-174436-2-won-1",
                              "20270104-174436-2-lost-2", "20270104-174436-1-won-1"};
    const std::string* texts[] = {&abandoned, &won, &lost, &won};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(games[i].name, expected[i]);
        EXPECT_EQ(games[i].date, "2027-01-04 17:44:36");
        EXPECT_EQ(contentOf(fs::path(folder_) / (games[i].name + ".txt")), *texts[i]);
        auto read = std::make_unique<SavedGame>();
        EXPECT_TRUE(readSavedGame(*texts[i], *read));
    }
    EXPECT_EQ(games[0].result, ListedResult::Abandoned);
    EXPECT_EQ(games[2].moves, 2);
    // Nothing else is left in the folder: no file of a game being added.
    EXPECT_EQ(filesInFolder(), 4u);
    EXPECT_EQ(errors(), "");
}

// Only the list's own names are games: other files in the folder are left alone.
TEST_F(GameListFolderTest, NamesThatAreNoGamesAreNotListed) {
    fs::create_directories(folder_);
    const char* files[] = {"20270104-174436-1-won-1.txt",
                           "20270104-174436-0-won-1.txt",
                           "20270104-174436-1-won-1",
                           "20270104-17443-1-won-1.txt",
                           "20270104-174436-1-wins-1.txt",
                           "20270104-174436-1-won-x.txt",
                           "20270104-174436-1-won-1-2.txt",
                           ".adding-1.txt",
                           "notes.txt"};
    for (const char* name : files) {
        std::ofstream(fs::path(folder_) / name) << "x";
    }
    EXPECT_EQ(names(), std::vector<std::string>{"20270104-174436-1-won-1"});
    trimGameList(folder_, 0, errors_);
    EXPECT_EQ(filesInFolder(), std::size(files) - 1);
}

// Newest first across days and seconds and counts beyond 9; the oldest beyond the bound go.
TEST_F(GameListFolderTest, TheOldestBeyondTheBoundGo) {
    fs::create_directories(folder_);
    const char* files[] = {"20261231-235959-1-won-3", "20270101-000000-2-lost-4",
                           "20270101-000000-10-drawn-5", "20270101-000001-1-abandoned-6"};
    for (const char* name : files) {
        std::ofstream(fs::path(folder_) / (std::string(name) + ".txt")) << "x";
    }
    EXPECT_EQ(names(), (std::vector<std::string>{files[3], files[2], files[1], files[0]}));
    trimGameList(folder_, 2, errors_);
    EXPECT_EQ(names(), (std::vector<std::string>{files[3], files[2]}));
    EXPECT_EQ(errors(), "");
}

// The real bound: 1,000 games stay, the 1,001st oldest goes.
TEST_F(GameListFolderTest, TheNewestThousandStay) {
    fs::create_directories(folder_);
    for (std::size_t i = 1; i <= MostListedGames + 1; ++i) {
        std::ofstream(fs::path(folder_) / ("20270104-174436-" + std::to_string(i) + "-won-1.txt"))
            << "x";
    }
    EXPECT_EQ(listGames(folder_).size(), MostListedGames + 1);
    trimGameList(folder_, MostListedGames, errors_);
    const std::vector<ListedGame> games = listGames(folder_);
    ASSERT_EQ(games.size(), MostListedGames);
    EXPECT_EQ(games.front().name, "20270104-174436-1001-won-1");
    EXPECT_EQ(games.back().name, "20270104-174436-2-won-1");
}

TEST_F(GameListFolderTest, AGameIsDeletedByItsName) {
    GameListFolder list(folder_, errors_, fixedNow);
    list.add(gameText(1), ListedResult::Won, 1);
    list.add(gameText(2), ListedResult::Lost, 2);
    EXPECT_EQ(deleteListedGame(folder_, "20270104-174436-9-won-1"),
              "no game named '20270104-174436-9-won-1' in " + folder_);
    EXPECT_EQ(deleteListedGame(folder_, "../game"),
              "'../game' is no game's name (orvak --games lists them)");
    EXPECT_EQ(deleteListedGame(folder_, "20270104-174436-1-won-1"), "");
    EXPECT_EQ(deleteListedGame(folder_, "20270104-174436-2-lost-2.txt"), "");
    EXPECT_TRUE(names().empty());
}

// Adding a game takes nothing from the heap once the folder is there.
TEST_F(GameListFolderTest, AddingAGameAllocatesNothing) {
    GameListFolder list(folder_, errors_, fixedNow);
    const std::string text = gameText(1);
    list.add(text, ListedResult::Won, 1);
    test_support::startCountingAllocations();
    list.add(text, ListedResult::Drawn, 1);
    test_support::stopCountingAllocations();
    EXPECT_EQ(test_support::countedAllocations(), 0);
    EXPECT_EQ(list.lastAdded(), "20270104-174436-2-drawn-1");
}

// A full disk while a game is written (the file it is first written into is a link to
// /dev/full): the failure is told on the errors and after the title, the games already listed
// stay as they were and nothing half-written is left; once a game is written again the note goes.
TEST_F(GameListFolderTest, AFullDiskIsToldAndLosesNothing) {
    HeadlessBackend backend;
    StatusNote status(backend);
    GameListFolder list(folder_, errors_, fixedNow);
    list.noteIn(status);
    const std::string first = gameText(1);
    list.add(first, ListedResult::Won, 1);
    const fs::path pending = fs::path(folder_) / (".adding-" + std::to_string(::getpid()) + ".txt");
    fs::create_symlink("/dev/full", pending);
    list.add(gameText(2), ListedResult::Lost, 2);
    EXPECT_EQ(list.lastAdded(), "");
    EXPECT_EQ(errors(), "orvak: cannot add the game to the list in " + folder_ +
                            ": No space left on device\n");
    EXPECT_EQ(status.listNote(), texts::NoteCannotList);
    status.showStatus("ORVAK - your move (Black)");
    EXPECT_EQ(backend.status(),
              std::string("ORVAK - your move (Black)") + std::string(texts::NoteCannotList));
    EXPECT_EQ(names(), std::vector<std::string>{"20270104-174436-1-won-1"});
    EXPECT_EQ(contentOf(fs::path(folder_) / "20270104-174436-1-won-1.txt"), first);
    EXPECT_FALSE(fs::exists(fs::symlink_status(pending)));
    EXPECT_EQ(filesInFolder(), 1u);
    list.add(gameText(2, 3), ListedResult::Abandoned, 2);
    EXPECT_EQ(list.lastAdded(), "20270104-174436-2-abandoned-2");
    EXPECT_EQ(status.listNote(), "");
}

// The kept game that --new or --continue replaces is listed when it is unfinished with a move
// played, and only by the run that keeps its game there.
TEST_F(GameListFolderTest, TheReplacedKeptGameIsListedAsAbandoned) {
    const std::string keptPath = savedGamePath();
    GameListFolder list(folder_, errors_, fixedNow);
    auto scratch = std::make_unique<SavedGame>();
    KeptGameFile keeping(keptPath, errors_);
    KeptGameFile notKeeping(keptPath, errors_);
    notKeeping.keepNothing(texts::NoteAnotherCopyKeeps);
    ASSERT_TRUE(writeSavedGameFile(keptPath, gameText(0)));
    listReplacedGame(keptPath, keeping, list, *scratch);
    EXPECT_TRUE(names().empty());
    const std::string text = gameText(2);
    ASSERT_TRUE(writeSavedGameFile(keptPath, text));
    listReplacedGame(keptPath, notKeeping, list, *scratch);
    EXPECT_TRUE(names().empty());
    listReplacedGame(keptPath, keeping, list, *scratch);
    EXPECT_EQ(names(), std::vector<std::string>{"20270104-174436-1-abandoned-2"});
    EXPECT_EQ(contentOf(fs::path(folder_) / "20270104-174436-1-abandoned-2.txt"), text);
}

// Counts from the set-up of the first game on.
class CountFromTheStart final : public GameObserver {
  public:
    void gameStarted(const GameView& /*game*/) override {
        test_support::startCountingAllocations();
    }
};

// Whole games with the desktop's stores: a won game, an abandoned one and one quit, kept and
// listed in their files, with nothing taken from the heap once the first game is set up.
TEST_F(GameListFolderTest, WholeGamesAreListedWithoutTheHeap) {
    // From the cursor's start on A1: the Princess's Escape from F0 onto E9, and B1-B2.
    const std::string escape =
        "Down Right Right Right Right Right Enter Up Up Up Up Up Up Up Up "
        "Up Left Enter ";
    const std::string aMove = "Right Enter Up Enter ";
    const ParsedScript script = parseScript(escape + "^N y " + aMove + "^N y " + aMove + "^Q y");
    ASSERT_FALSE(script.error.has_value()) << script.error->reason;
    HeadlessBackend backend;
    Platform platform(backend);
    queueScript(backend, script.steps);
    auto saved = std::make_unique<SavedGame>();
    auto text = std::make_unique<SavedGameText>();
    KeptGameFile kept(savedGamePath(), errors_);
    GameKeeper keeper(platform, *saved, *text, kept);
    GameListFolder list(folder_, errors_, fixedNow);
    GameLister lister(keeper, list);
    CountFromTheStart counter;
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 7;
    options.observers.add(counter);
    options.observers.add(keeper);
    options.observers.add(lister);
    EXPECT_EQ(runProgram(platform, options), 0);
    test_support::stopCountingAllocations();
    EXPECT_EQ(test_support::countedAllocations(), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"20270104-174436-2-abandoned-2",
                                                 "20270104-174436-1-won-1"}));
    EXPECT_EQ(errors(), "");
}

}  // namespace
}  // namespace orvak
