#include "platform/safe_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "time_limit.h"

namespace orvak {
namespace {

namespace fs = std::filesystem;

// A fresh folder of the test's own.
class SafeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("orvak_safe_file_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string at(const std::string& name) const { return (folder_ / name).string(); }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder_;
};

std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Lets a file grow to `bytes` only, with the signal that would stop the process ignored, so that
// a longer write fails as on a full disk; restores both when it goes.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SafeFileTest, WritesANewFileWithTheUsualPermissions) {
    const mode_t mask = ::umask(0022);
    const FileWriteResult result = writeFileSafely(at("new.txt"), std::string_view("hello\n"));
    ::umask(mask);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_TRUE(result.reason.empty());
    EXPECT_EQ(contentOf(at("new.txt")), "hello\n");
    EXPECT_EQ(modeOf(at("new.txt")), 0644u);
    EXPECT_EQ(names(), (std::vector<std::string>{"new.txt"}));
}

TEST_F(SafeFileTest, ReplacesAFileWholeAndKeepsItsPermissions) {
    put(at("old.txt"), "a longer old content that must not survive in part\n");
    ::chmod(at("old.txt").c_str(), 0640);
    const std::vector<std::uint8_t> bytes = {'n', 'e', 'w', 0, 255};
    ASSERT_TRUE(writeFileSafely(at("old.txt"), bytes));
    EXPECT_EQ(contentOf(at("old.txt")), std::string("new\0\xFF", 5));
    EXPECT_EQ(modeOf(at("old.txt")), 0640u);
    EXPECT_EQ(names(), (std::vector<std::string>{"old.txt"}));
}

TEST_F(SafeFileTest, ALinkIsFollowedAndKept) {
    put(at("target.txt"), "old");
    fs::create_symlink("target.txt", folder_ / "link.txt");
    ASSERT_TRUE(writeFileSafely(at("link.txt"), std::string_view("new")));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
    EXPECT_EQ(contentOf(at("target.txt")), "new");
    EXPECT_EQ(names(), (std::vector<std::string>{"link.txt", "target.txt"}));
}

// A link to a file not made yet is written through, as a shell redirect would.
TEST_F(SafeFileTest, ADanglingLinkIsWrittenThroughAndKept) {
    fs::create_directory(folder_ / "sub");
    fs::create_symlink("sub/later.txt", folder_ / "link.txt");
    ASSERT_TRUE(writeFileSafely(at("link.txt"), std::string_view("new")));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
    EXPECT_EQ(contentOf(at("sub/later.txt")), "new");
    EXPECT_EQ(names(), (std::vector<std::string>{"link.txt", "sub"}));
}

// The umask decides a new file's mode and is the same afterwards.
TEST_F(SafeFileTest, ANewFileTakesTheUmaskAndLeavesIt) {
    const struct {
        mode_t mask;
        mode_t mode;
    } cases[] = {{0022, 0644}, {0077, 0600}, {0002, 0664}};
    const mode_t saved = ::umask(0);
    for (const auto& c : cases) {
        const std::string path = at("new" + std::to_string(c.mask) + ".txt");
        ::umask(c.mask);
        ASSERT_TRUE(writeFileSafely(path, std::string_view("x")));
        EXPECT_EQ(::umask(c.mask), c.mask);
        EXPECT_EQ(modeOf(path), c.mode) << std::oct << c.mask;
    }
    ::umask(saved);
}

// Root (who can give files away) keeps a replaced file's owner and group.
TEST_F(SafeFileTest, AReplacedFileKeepsItsOwnerAndGroup) {
    put(at("owned.txt"), "old");
    const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 4322 : ::getegid();
    ASSERT_EQ(::chown(at("owned.txt").c_str(), owner, group), 0);
    ASSERT_TRUE(writeFileSafely(at("owned.txt"), std::string_view("new")));
    struct stat status {};
    ASSERT_EQ(::stat(at("owned.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(contentOf(at("owned.txt")), "new");
}

// The number of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// A new file left by a process that is gone is removed by the next write of that name; one of a
// process still running, or beside another name, is left to its owner.
TEST_F(SafeFileTest, AStaleNewFileIsRemovedByTheNextWrite) {
    const std::string stale = ".game.txt.orvak-tmp-" + std::to_string(endedProcess());
    const std::string running = ".game.txt.orvak-tmp-" + std::to_string(::getppid());
    const std::string other = ".other.txt.orvak-tmp-" + std::to_string(endedProcess());
    for (const std::string& name : {stale, running, other}) {
        put(at(name), "part");
    }
    ASSERT_TRUE(writeFileSafely(at("game.txt"), std::string_view("new")));
    std::vector<std::string> expected = {running, other, "game.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
}

// A write that fails part of the way leaves the old file as it was and nothing beside it.
TEST_F(SafeFileTest, AFailedWriteLeavesTheOldFileAndNoOther) {
    const std::string old(100, 'o');
    put(at("picture.png"), old);
    const std::vector<std::uint8_t> big(64 * 1024, 'n');
    FileWriteResult result;
    {
        const FileSizeLimit limit(4096);
        result = writeFileSafely(at("picture.png"), big);
    }
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason.find("File too large"), std::string::npos) << result.reason;
    EXPECT_EQ(contentOf(at("picture.png")), old);
    EXPECT_EQ(names(), (std::vector<std::string>{"picture.png"}));
}

TEST_F(SafeFileTest, AFailedNewFileLeavesNothing) {
    const std::vector<std::uint8_t> big(64 * 1024, 'n');
    FileWriteResult result;
    {
        const FileSizeLimit limit(4096);
        result = writeFileSafely(at("new.png"), big);
    }
    EXPECT_FALSE(result);
    EXPECT_TRUE(names().empty());
}

struct RefusedCase {
    const char* what;
    // Makes the target in the folder and gives its path.
    std::string (*make)(const fs::path& folder);
    const char* reason;
};

std::string makeFolder(const fs::path& folder) {
    fs::create_directory(folder / "sub");
    return (folder / "sub").string();
}
std::string missingFolder(const fs::path& folder) {
    return (folder / "missing" / "x.png").string();
}
std::string emptyName(const fs::path&) {
    return "";
}
std::string underAFile(const fs::path& folder) {
    put((folder / "plain").string(), "x");
    return (folder / "plain" / "x.png").string();
}

class SafeFileRefusalTest : public SafeFileTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SafeFileRefusalTest, NamesWhyAndTouchesNothing) {
    const RefusedCase& c = GetParam();
    const std::string path = c.make(folder_);
    const std::vector<std::string> before = names();
    const FileWriteResult result = writeFileSafely(path, std::string_view("data"));
    EXPECT_FALSE(result) << c.what;
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.what << ": " << result.reason;
    EXPECT_EQ(names(), before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SafeFileRefusalTest,
    ::testing::Values(RefusedCase{"a folder", makeFolder, "it is a folder"},
                      RefusedCase{"a missing folder", missingFolder, "No such file or directory"},
                      RefusedCase{"no name", emptyName, "no file name"},
                      RefusedCase{"a path through a file", underAFile, "Not a directory"}));

// Devices cannot be replaced by renaming: they are written straight and never removed.
TEST_F(SafeFileTest, DevicesAreWrittenStraightAndKept) {
    EXPECT_TRUE(writeFileSafely("/dev/null", std::string_view("data")));
    fs::create_symlink("/dev/full", folder_ / "full");
    const FileWriteResult full = writeFileSafely(at("full"), std::string_view("data"));
    EXPECT_FALSE(full);
    EXPECT_NE(full.reason.find("No space left on device"), std::string::npos) << full.reason;
    EXPECT_TRUE(fs::is_symlink(folder_ / "full"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(names(), (std::vector<std::string>{"full"}));
}

// A pipe that nobody reads is refused at once, never waited on, and left where it is.
TEST_F(SafeFileTest, APipeNobodyReadsIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    FileWriteResult result;
    {
        const test_support::TimeLimit limit;
        result = writeFileSafely(at("pipe"), std::string_view("data"));
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "it is a pipe that nobody reads");
    EXPECT_TRUE(fs::is_fifo(folder_ / "pipe"));
    EXPECT_EQ(names(), (std::vector<std::string>{"pipe"}));
}

// A file its permissions keep from being written stays so; root may write anything.
TEST_F(SafeFileTest, AWriteProtectedFileIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes any file";
    }
    put(at("kept.txt"), "old");
    ::chmod(at("kept.txt").c_str(), 0444);
    const FileWriteResult result = writeFileSafely(at("kept.txt"), std::string_view("new"));
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason.find("Permission denied"), std::string::npos) << result.reason;
    EXPECT_EQ(contentOf(at("kept.txt")), "old");
}

}  // namespace
}  // namespace orvak
