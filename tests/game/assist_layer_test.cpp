// The assist layer as the back end receives it: the targets of the piece picked up as the lab
// lists that side's moves, the last move, the board's way up and the hint as the lab's search,
// switched by the back end's requests and never changing the game.
#include "game/assist_layer.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lab/lab_interpreter.h"
#include "lab/notation.h"
#include "model/square_name.h"
#include "replay/replay_run.h"
#include "tests/game/game_harness.h"
#include "tests/game/marks_shown.h"

namespace orvak::testing {
namespace {

// The program run from a script, the requests of the assist layer among its keys.
struct AssistRun {
    template <typename Script>
    AssistRun(bool assist, Script script, bool strongOpponent = false, bool takeBack = false) {
        script(backend);
        ReplayOptions options{1, false, assist};
        options.strongOpponent = strongOpponent;
        options.takeBack = takeBack;
        outcome = runReplay(platform, options);
    }
    HeadlessBackend backend;
    Platform platform{backend};
    ReplayOutcome outcome;
    AssistMarks marks() const { return marksShown(backend.overlay()); }
};

std::set<std::string> targetNames(const AssistMarks& marks) {
    std::set<std::string> names;
    for (int i = 0; i < marks.targetCount; ++i) {
        const std::array<char, 2> name = squareName(marks.targets[i]);
        names.insert(std::string(name.data(), name.size()));
    }
    return names;
}

// The targets the lab lists for the Black piece on `from` after the moves `played`.
std::set<std::string> labTargets(const std::string& played, const std::string& from) {
    LabInterpreter lab;
    std::ostringstream out;
    EXPECT_TRUE(lab.execute("start", out));
    if (!played.empty()) {
        EXPECT_TRUE(lab.execute("play " + played, out)) << out.str();
    }
    std::ostringstream answer;
    EXPECT_TRUE(lab.execute("moves b", answer));
    std::istringstream words(answer.str());
    std::string word;
    words >> word >> word;
    std::set<std::string> targets;
    while (words >> word) {
        if (word.substr(0, 3) == from + "-") {
            targets.insert(word.substr(3));
        }
    }
    return targets;
}

std::string labSearch(const std::string& played, const std::string& search = "search b") {
    LabInterpreter lab;
    std::ostringstream out;
    EXPECT_TRUE(lab.execute("start", out));
    EXPECT_TRUE(lab.execute("play " + played, out)) << out.str();
    std::ostringstream answer;
    EXPECT_TRUE(lab.execute(search, answer));
    std::istringstream words(answer.str());
    std::string word;
    std::string move;
    words >> word >> move;
    return move;
}

struct PickCase {
    const char* name;
    // Keys before the piece is picked up: the board turned or not.
    const char* before;
    const char* square;
    bool upright;
};

class AssistPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(AssistPickTest, MarksTheLegalTargetsOfThePiecePickedUp) {
    const PickCase& c = GetParam();
    const AssistRun run(true, [&](HeadlessBackend& backend) {
        queueKeys(backend, std::string(c.before) + " click:" + c.square);
    });
    EXPECT_EQ(targetNames(run.marks()), labTargets("", c.square));
    EXPECT_EQ(run.marks().boardUpright, c.upright);
    EXPECT_TRUE(run.marks().squareNames);
    EXPECT_EQ(run.marks().lastMove, Move{});
}

INSTANTIATE_TEST_SUITE_P(Pieces, AssistPickTest,
                         ::testing::Values(PickCase{"Princess", "", "F0", true},
                                           PickCase{"PrincessTurned", "Tab", "F0", false},
                                           PickCase{"Flier", "", "D0", true},
                                           PickCase{"ThoatTurned", "Tab", "A1", false},
                                           // A piece with nowhere to go has no targets.
                                           PickCase{"ChiefBoxedIn", "", "E0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssistLayerTest, MarksTheLastMoveAndTheTargetsAfterIt) {
    const AssistRun run(
        true, [](HeadlessBackend& backend) { queueKeys(backend, "click:E1 click:E2 click:F0"); });
    const GameRecord& record = run.outcome.record;
    const Move computers{record.moveFrom, record.moveTo};
    ASSERT_NE(computers.from, Square{});
    EXPECT_EQ(run.marks().lastMove, computers);
    const std::string played =
        "E1-E2 " + formatMove(record.position, Orange, computers.from, computers.to);
    EXPECT_EQ(targetNames(run.marks()), labTargets(played, "F0"));
}

// Against the stronger computer the hint is its search, at the game's level.
// After a take back the last move is again the one before the pair, or none at the start.
TEST(AssistLayerTest, ATakeBackMarksTheLastMoveBeforeThePair) {
    const AssistRun onePair(
        true, [](HeadlessBackend& backend) { queueKeys(backend, "click:E1 click:E2 wait:1000"); });
    const AssistRun takenBack(
        true,
        [](HeadlessBackend& backend) {
            queueKeys(backend, "click:E1 click:E2 wait:1000 click:D1 click:D2 wait:1000 key:8");
        },
        false, true);
    ASSERT_NE(onePair.marks().lastMove, Move{});
    EXPECT_EQ(takenBack.marks().lastMove, onePair.marks().lastMove);
    const AssistRun toTheStart(
        true,
        [](HeadlessBackend& backend) { queueKeys(backend, "click:E1 click:E2 wait:1000 key:8"); },
        false, true);
    EXPECT_EQ(toTheStart.marks().lastMove, Move{});
    EXPECT_EQ(toTheStart.outcome.state.movesPlayed, 0);
}

TEST(AssistLayerTest, HintAgainstTheStrongComputerIsItsSearch) {
    const AssistRun asked(
        false,
        [](HeadlessBackend& backend) {
            queueKeys(backend, "click:E1 click:E2");
            backend.queueAssistRequest(AssistRequest::Hint);
            queueKeys(backend, "wait:100");
        },
        true);
    const GameRecord& record = asked.outcome.record;
    const Move hint = asked.marks().hint;
    ASSERT_NE(hint.from, Square{});
    const std::string played =
        "E1-E2 " + formatMove(record.position, Orange, record.moveFrom, record.moveTo);
    EXPECT_EQ(formatMove(record.position, Black, hint.from, hint.to),
              labSearch(played, "strong b 1"));
    EXPECT_NE(labSearch(played, "strong b 1"), labSearch(played));
}

TEST(AssistLayerTest, HintIsTheLabsSearchForThePersonAndChangesNothing) {
    const auto script = [](bool hint) {
        return [hint](HeadlessBackend& backend) {
            queueKeys(backend, "click:E1 click:E2");
            if (hint) {
                backend.queueAssistRequest(AssistRequest::Hint);
            }
            queueKeys(backend, "wait:100");
        };
    };
    const AssistRun asked(false, script(true));
    const AssistRun plain(false, script(false));
    const GameRecord& record = asked.outcome.record;
    const Move hint = asked.marks().hint;
    ASSERT_NE(hint.from, Square{});
    // With the layer off the hint shows alone.
    EXPECT_FALSE(asked.marks().squareNames);
    EXPECT_EQ(asked.marks().targetCount, 0);
    const std::string computers =
        formatMove(record.position, Orange, record.moveFrom, record.moveTo);
    EXPECT_EQ(formatMove(record.position, Black, hint.from, hint.to),
              labSearch("E1-E2 " + computers));
    // The same game, tones and clock with or without it.
    EXPECT_EQ(formatBoard(asked.outcome.record.position),
              formatBoard(plain.outcome.record.position));
    EXPECT_EQ(asked.backend.tones(), plain.backend.tones());
    EXPECT_EQ(asked.backend.elapsedMs(), plain.backend.elapsedMs() + HeadlessBackend::LookMs);
    EXPECT_EQ(plain.marks(), AssistMarks{});
}

// Each request that switches the layer is told once to the watcher; the others are not.
TEST(AssistLayerTest, TellsItsWatcherEachSwitch) {
    struct Switches final : AssistSwitchWatcher {
        void assistSwitched(bool on) override { told.push_back(on); }
        std::vector<bool> told;
    };
    HeadlessBackend backend;
    Platform platform(backend);
    Switches switches;
    AssistLayer layer(platform, false, &switches);
    for (const AssistRequest request :
         {AssistRequest::Toggle, AssistRequest::TurnOn, AssistRequest::Hint, AssistRequest::Toggle,
          AssistRequest::TurnOff, AssistRequest::TurnOn}) {
        layer.assistRequested(request);
    }
    EXPECT_EQ(switches.told, (std::vector<bool>{true, false, true}));
}

TEST(AssistLayerTest, RequestsSwitchItOnAndOff) {
    struct Case {
        bool startOn;
        std::vector<AssistRequest> requests;
        bool shown;
    };
    const Case cases[] = {
        {false, {}, false},
        {true, {}, true},
        {false, {AssistRequest::Toggle}, true},
        {true, {AssistRequest::Toggle}, false},
        {true, {AssistRequest::TurnOff, AssistRequest::TurnOn}, true},
        {false, {AssistRequest::TurnOff}, false},
        {false, {AssistRequest::Toggle, AssistRequest::Toggle}, false},
    };
    for (const Case& c : cases) {
        const AssistRun run(c.startOn, [&](HeadlessBackend& backend) {
            for (const AssistRequest request : c.requests) {
                backend.queueAssistRequest(request);
            }
            queueKeys(backend, "click:F0");
        });
        EXPECT_EQ(run.marks().targetCount > 0, c.shown);
        EXPECT_EQ(run.marks().squareNames, c.shown);
    }
}

}  // namespace
}  // namespace orvak::testing
