/*
 * Checks replaceFile on real files: what is written, what is reported on failure, and what is left
 * in the folder afterwards. The fixture gives each test a fresh folder, and listing that folder
 * shows whether a temporary file stayed behind.
 */
#include "docs/replace_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orvak::docs {
namespace {

namespace fs = std::filesystem;

class ReplaceFile : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("orvak-replace-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left, since the folder name is the
        // same on every run.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string contents(const fs::path& path) {
        // Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty
        // string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        // Lists one level only and in no fixed order, so an expectation of several names would
        // need sorting first.
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder;
    // The 0 and 255 show up any handling of the data as text.
    const std::vector<std::uint8_t> bytes = {'n', 'e', 'w', 0, 255};
};

TEST_F(ReplaceFile, WritesANewFileAndReplacesAnOldOne) {
    const fs::path path = folder / "a.png";
    std::string error;
    ASSERT_TRUE(replaceFile(path.string(), bytes, error)) << error;
    // The length is given because the string would otherwise end at the embedded zero.
    EXPECT_EQ(contents(path), std::string("new\0\xff", 5));
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the next call. Being longer than five bytes, it would leave a visible tail if merely
    // overwritten.
    std::ofstream(path) << "an old and much longer content";
    ASSERT_TRUE(replaceFile(path.string(), bytes, error)) << error;
    EXPECT_EQ(contents(path), std::string("new\0\xff", 5));
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"a.png"});
}

TEST_F(ReplaceFile, MissingFolderFailsWithTheReason) {
    std::string error;
    EXPECT_FALSE(replaceFile((folder / "none" / "a.png").string(), bytes, error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

// Nothing can be renamed over a folder: the folder stays and no new file is left beside it.
TEST_F(ReplaceFile, FailureLeavesTheTargetAndNoNewFile) {
    const fs::path path = folder / "taken";
    // The inner folder makes the target a folder that is not empty, and its survival shows that
    // nothing was removed.
    fs::create_directories(path / "inside");
    std::string error;
    EXPECT_FALSE(replaceFile(path.string(), bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"taken"});
}

}  // namespace
}  // namespace orvak::docs
