// The desktop's record file opened: what it refuses (a saved game by any of its names, a file
// holding one, a pipe nobody reads) is left as it was, and a first write that fails is found
// at once.
#include "record_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/headless/headless_backend.h"
#include "time_limit.h"

namespace orvak {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class RecordFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("orvak_record_file_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(at("game.txt")) << Game;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string at(const std::string& name) const { return (folder_ / name).string(); }

    static constexpr const char* Game = "orvak saved game 1\nside-to-move b\n";
    fs::path folder_;
};

TEST_F(RecordFileTest, ASavedGameIsNeverReplaced) {
    fs::create_symlink("game.txt", folder_ / "link.txt");
    fs::create_hard_link(folder_ / "game.txt", folder_ / "hard.txt");
    std::ofstream(at("other.txt")) << "orvak saved game 7\njunk";
    struct Case {
        const char* record;
        const char* reason;
    };
    const Case cases[] = {
        {"game.txt", "it is the saved game "},  {"link.txt", "it is the saved game "},
        {"hard.txt", "it is the saved game "},  {"./game.txt", "it is the saved game "},
        {"other.txt", "it holds a saved game"},
    };
    const std::string saved[] = {at("link.txt"), ""};
    for (const Case& c : cases) {
        RecordFile record;
        EXPECT_FALSE(record.open(
            c.record[0] == '.' ? folder_.string() + "/" + c.record : at(c.record), saved))
            << c.record;
        EXPECT_EQ(record.failure().rfind(c.reason, 0), 0u) << c.record << ": " << record.failure();
    }
    EXPECT_EQ(contentOf(at("game.txt")), Game);
    EXPECT_EQ(contentOf(at("other.txt")), "orvak saved game 7\njunk");
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
}

// A record given the name a kept game will have, before there is one, is not left behind to be
// replaced by it.
TEST_F(RecordFileTest, TheKeptGamesNameIsRefusedBeforeItExists) {
    const std::string saved[] = {at("kept.txt")};
    RecordFile record;
    EXPECT_FALSE(record.open(at("kept.txt"), saved));
    EXPECT_FALSE(fs::exists(at("kept.txt")));
}

// Any other file is emptied and takes the record; one that is not there is made.
TEST_F(RecordFileTest, AnotherFileIsEmptiedAndWritten) {
    std::ofstream(at("old.keys")) << "an older record that is much longer\n";
    const std::string saved[] = {at("game.txt")};
    for (const char* name : {"old.keys", "new.keys"}) {
        HeadlessBackend backend;
        SessionRecorder recorder(backend, nullptr);
        recorder.writeHeader("1.0.0", 7, {12, 0, 0, 0});
        RecordFile record;
        ASSERT_TRUE(record.open(at(name), saved)) << record.failure();
        ASSERT_TRUE(record.follow(recorder)) << record.failure();
        EXPECT_EQ(contentOf(at(name)), "# orvak-record 1.0.0 seed=7 time=12:00:00.00\n");
    }
}

// A pipe that nobody reads is refused at once, never waited on; one that is read takes it.
TEST_F(RecordFileTest, APipeIsWrittenOnlyWhenRead) {
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    const test_support::TimeLimit limit;
    RecordFile unread;
    EXPECT_FALSE(unread.open(at("pipe")));
    EXPECT_EQ(unread.failure(), "it is a pipe that nobody reads");
    const int reader = ::open(at("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    RecordFile read;
    EXPECT_TRUE(read.open(at("pipe"))) << read.failure();
    EXPECT_TRUE(fs::is_fifo(folder_ / "pipe"));
    ::close(reader);
}

// A first write that fails (a full disk) is found when the record begins, not at its end.
TEST_F(RecordFileTest, AFailingFirstWriteIsFoundAtOnce) {
    HeadlessBackend backend;
    SessionRecorder recorder(backend, nullptr);
    recorder.writeHeader("1.0.0", 7, {12, 0, 0, 0});
    RecordFile record;
    ASSERT_TRUE(record.open("/dev/full")) << record.failure();
    EXPECT_FALSE(record.follow(recorder));
    EXPECT_EQ(record.failure(), std::strerror(ENOSPC));
}

}  // namespace
}  // namespace orvak
