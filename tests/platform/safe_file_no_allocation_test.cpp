#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "alloc_counter.h"
#include "platform/safe_file.h"

namespace orvak {
namespace {

namespace fs = std::filesystem;

// Every move of a game replaces its kept file, so a successful write of an existing file, named
// straight or through a link, takes nothing from the heap.
TEST(SafeFileNoAllocationTest, ReplacingAFileAllocatesNothing) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("orvak_safe_file_heap_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = (folder / "kept.txt").string();
    const std::string link = (folder / "link.txt").string();
    fs::create_symlink("kept.txt", link);
    ASSERT_TRUE(writeFileSafely(file, std::string_view("first\n")));
    writeFileSafely((folder / "neighbour.txt").string(), std::string_view("beside\n"));
    for (const std::string& path : {file, link}) {
        test_support::startCountingAllocations();
        const FileWriteResult result = writeFileSafely(path, std::string_view("next move\n"));
        test_support::stopCountingAllocations();
        EXPECT_TRUE(result) << result.reason;
        EXPECT_EQ(test_support::countedAllocations(), 0) << path;
    }
    fs::remove_all(folder);
}

// A name longer than any path the system takes is refused with a reason that says so.
TEST(SafeFileNoAllocationTest, ATooLongPathIsAClearFailure) {
    const std::string path = ::testing::TempDir() + "/" + std::string(5000, 'a');
    const FileWriteResult result = writeFileSafely(path, std::string_view("x"));
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "the path is too long");
}

}  // namespace
}  // namespace orvak
