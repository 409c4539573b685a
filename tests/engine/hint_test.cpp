// The hint is the lab's `search` for the person's side, on every benchmark position.
#include "engine/hint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lab/lab_interpreter.h"
#include "lab/notation.h"
#include "model/state.h"

namespace orvak {
namespace {

// The lab's answer to `search b` on its held position: the move's text, or "none".
std::string labSearch(LabInterpreter& lab) {
    std::ostringstream out;
    EXPECT_TRUE(lab.execute("search b", out)) << out.str();
    std::istringstream answer(out.str());
    std::string word;
    std::string move;
    answer >> word >> move;
    EXPECT_EQ(word, "search");
    return move;
}

std::vector<std::filesystem::path> benchPositions() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ORVAK_BENCH_POSITIONS)) {
        if (entry.path().extension() == ".lab") {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(Hint, IsTheLabsSearchForThePersonsSideOnEveryBenchPosition) {
    const std::vector<std::filesystem::path> files = benchPositions();
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        for (const bool thoat : {true, false}) {
            LabInterpreter lab;
            std::ifstream script(file);
            std::string line;
            std::ostringstream ignored;
            while (std::getline(script, line)) {
                ASSERT_TRUE(lab.execute(line, ignored)) << file << ": " << line;
            }
            ASSERT_TRUE(lab.execute(thoat ? "thoat on" : "thoat off", ignored));

            // The game's state as a run starts it, the person on Black.
            ProgramState state;
            state.fullThoatMove = thoat ? 1 : 0;
            const Position before = lab.position();
            const Move hint = hintMove(state, lab.position(), Black);
            EXPECT_EQ(formatMove(before, Black, hint.from, hint.to), labSearch(lab))
                << file.filename() << " thoat " << (thoat ? "on" : "off");
            EXPECT_EQ(state.computerSide, Orange);
            EXPECT_EQ(state.humanSide, Black);
        }
    }
}

TEST(Hint, ASideWithoutMovesGetsNoMove) {
    LabInterpreter lab;
    std::ostringstream out;
    // Black's lone Chief boxed in by Orange Panthans in the corner.
    ASSERT_TRUE(lab.execute("setup C9/10/10/10/10/10/10/10/PP8/cP8", out)) << out.str();
    const Move hint = hintMove(ProgramState{}, lab.position(), Black);
    EXPECT_EQ(hint, Move{});
    EXPECT_EQ(labSearch(lab), "none");
}

}  // namespace
}  // namespace orvak
