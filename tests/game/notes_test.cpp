// The words the picture does not show: a refused fair Escape, the hint and a game that goes on
// are said in the status outside the screen, after whose move it is, and by the spoken panel,
// while the picture stays as it would be without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "game/game_keeper.h"
#include "game/game_loop.h"
#include "game/spoken_panel.h"
#include "model/square_name.h"
#include "model/texts.h"
#include "replay/script.h"
#include "tests/game/game_harness.h"
#include "tests/game/marks_shown.h"

namespace orvak::testing {
namespace {

// The headless machine, keeping every status shown and every announcement, in order.
class WordsLog final : public HeadlessBackend {
  public:
    void showStatus(std::string_view status) override {
        HeadlessBackend::showStatus(status);
        shown.emplace_back(status);
    }
    void announce(std::string_view words) override { said.emplace_back(words); }
    std::vector<std::string> shown;
    std::vector<std::string> said;
};

// Holds the last text kept.
class LastKept final : public KeptGameStore {
  public:
    void keep(std::string_view text) override { last.assign(text); }
    std::string last;
};

// Stops the run as the computer's first turn begins, as if the program were killed then.
class CutAtComputersTurn final : public GameObserver {
  public:
    void turnStarted(const GameView& /*game*/, Side /*side*/, bool byComputer) override {
        if (byComputer) {
            throw ScriptExhausted();
        }
    }
};

std::string withNote(std::string_view words, std::string_view note) {
    return std::string(words) + " - " + std::string(note);
}

const std::string OnBlack(texts::StatusYourMoveBlack);
const std::string Thinking(texts::StatusThinking);

// The whole program with the spoken panel and a game keeper, until its keys run out.
struct WordsRun {
    explicit WordsRun(const std::function<void(HeadlessBackend&)>& script,
                      const std::function<void(RunOptions&)>& choose = nullptr,
                      bool cutAtComputersTurn = false) {
        script(backend);
        RunOptions options;
        options.fixedSeed = true;
        options.seed = 1;
        options.observers.add(spoken);
        options.observers.add(keeper);
        if (cutAtComputersTurn) {
            options.observers.add(cutter);
        }
        if (choose) {
            choose(options);
        }
        if (options.continued != nullptr) {
            keeper.continueNextGame();
        }
        try {
            runProgram(platform, options);
        } catch (const ScriptExhausted&) {
        }
    }

    WordsLog backend;
    Platform platform{backend};
    SpokenPanel spoken{platform};
    std::unique_ptr<SavedGame> saved = std::make_unique<SavedGame>();
    std::unique_ptr<SavedGameText> text = std::make_unique<SavedGameText>();
    LastKept kept;
    GameKeeper keeper{platform, *saved, *text, kept};
    CutAtComputersTurn cutter;
};

std::function<void(HeadlessBackend&)> keys(std::string script) {
    return [script](HeadlessBackend& backend) { queueKeys(backend, script); };
}

TEST(NotesTest, ARefusedFairEscapeIsSaidUntilTheTurnEnds) {
    const std::string escape = moveKeys(CursorStart[index(Black)], "F0", "E9");
    // Then the Princess put back and picked up again, and moved to C3.
    const WordsRun run(
        keys(escape + moveKeys(sq("E9"), "F0", "F0") + cursorPath(sq("F0"), sq("C3")) + "Enter"),
        [](RunOptions& options) { options.fairEscape = true; });
    const std::string refused(texts::NoteFairEscapeRefused);
    EXPECT_EQ(run.backend.shown,
              (std::vector<std::string>{OnBlack, withNote(OnBlack, refused), Thinking, OnBlack}));
    ASSERT_GE(run.backend.said.size(), 2u);
    EXPECT_EQ(run.backend.said[0], "Your move");
    // Said at once, after the cursor has reached the square refused.
    const auto note = std::find(run.backend.said.begin(), run.backend.said.end(), refused);
    ASSERT_NE(note, run.backend.said.end());
    EXPECT_EQ(*(note - 1), "E9, Orange Princess");
    // The Princess put back and the Thoat's move are no refusal.
    EXPECT_EQ(std::count(run.backend.said.begin(), run.backend.said.end(), refused), 1);
}

// "Hint: G0-H3": the hint's squares as the assist layer marks them.
TEST(NotesTest, TheHintIsSaidAsWellAsMarked) {
    const auto script = [](bool hint) {
        return [hint](HeadlessBackend& backend) {
            queueKeys(backend, "click:E1 click:E2");
            if (hint) {
                backend.queueAssistRequest(AssistRequest::Hint);
            }
            queueKeys(backend, "wait:100");
        };
    };
    const WordsRun asked(script(true));
    const WordsRun plain(script(false));
    const Move hint = marksShown(asked.backend.overlay()).hint;
    ASSERT_NE(hint.from, Square{});
    const std::array<char, 2> from = squareName(hint.from);
    const std::array<char, 2> to = squareName(hint.to);
    const std::string words =
        "Hint: " + std::string(from.data(), 2) + "-" + std::string(to.data(), 2);
    std::vector<std::string> shown = plain.backend.shown;
    shown.push_back(withNote(OnBlack, words));
    EXPECT_EQ(asked.backend.shown, shown);
    // Said with its piece, and what it takes: "Hint: Black Thoat G0 to H2".
    ASSERT_EQ(asked.backend.said.size(), plain.backend.said.size() + 1);
    EXPECT_TRUE(std::equal(plain.backend.said.begin(), plain.backend.said.end(),
                           asked.backend.said.begin()));
    const std::regex spokenHint("Hint: Black [A-Za-z]+ " + std::string(from.data(), 2) +
                                "( to | takes the Orange [A-Za-z]+ on )" +
                                std::string(to.data(), 2));
    EXPECT_TRUE(std::regex_match(asked.backend.said.back(), spokenHint))
        << asked.backend.said.back();
    EXPECT_EQ(asked.platform.videoMemory(), plain.platform.videoMemory());
}

TEST(NotesTest, TheHintIsForItsTurnOnly) {
    const WordsRun run([](HeadlessBackend& backend) {
        backend.queueAssistRequest(AssistRequest::Hint);
        // The computer takes Black's move; the person goes on with Orange.
        queueKeys(backend, "^S");
    });
    ASSERT_EQ(run.backend.shown.size(), 4u);
    EXPECT_EQ(run.backend.shown[0], OnBlack);
    EXPECT_TRUE(run.backend.shown[1].starts_with(OnBlack + " - Hint: ")) << run.backend.shown[1];
    EXPECT_EQ(run.backend.shown[2], Thinking);
    EXPECT_EQ(run.backend.shown[3], texts::StatusYourMoveOrange);
}

struct ContinuedCase {
    const char* name;
    // The machine's words for a game that goes on, as the front end gives them.
    std::string_view note;
    // The first game is cut as the computer begins its answer, which the continued game gives.
    bool computerFirst;
    std::vector<std::string> shown;
};

void PrintTo(const ContinuedCase& c, std::ostream* os) {
    *os << c.name;
}

class ContinuedNoteTest : public ::testing::TestWithParam<ContinuedCase> {};

// Once, through the person's first turn of the game that goes on, and never after it.
TEST_P(ContinuedNoteTest, SaysOnceThatTheKeptGameGoesOnAndHowToStartAfresh) {
    const ContinuedCase& c = GetParam();
    const WordsRun first(keys("click:B1 click:B2"), nullptr, c.computerFirst);
    auto saved = std::make_unique<SavedGame>();
    ASSERT_TRUE(readSavedGame(first.kept.last, *saved)) << first.kept.last;
    ASSERT_FALSE(saved->ended);
    const WordsRun continued(keys("click:C1 click:C2"), [&](RunOptions& options) {
        options.continued = saved.get();
        options.continuedNote = c.note;
    });
    EXPECT_EQ(continued.backend.shown, c.shown);
    const std::vector<std::string>& said = continued.backend.said;
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), c.note);
    EXPECT_EQ(std::count(said.begin(), said.end(), std::string(c.note)), 1);
    // A new game says nothing of the kind.
    EXPECT_EQ(first.backend.shown.front(), OnBlack);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ContinuedNoteTest,
    ::testing::Values(
        ContinuedCase{"Desktop",
                      texts::NoteContinuedCtrlN,
                      false,
                      {withNote(OnBlack, texts::NoteContinuedCtrlN), Thinking, OnBlack}},
        ContinuedCase{"Page",
                      texts::NoteContinuedAltN,
                      false,
                      {withNote(OnBlack, texts::NoteContinuedAltN), Thinking, OnBlack}},
        ContinuedCase{"ComputerFirst",
                      texts::NoteContinuedCtrlN,
                      true,
                      {withNote(Thinking, texts::NoteContinuedCtrlN),
                       withNote(OnBlack, texts::NoteContinuedCtrlN), Thinking, OnBlack}}),
    [](const ::testing::TestParamInfo<ContinuedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvak::testing
