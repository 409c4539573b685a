// The panel in words: what a screen reader is told as a game runs, and the position by square.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include <string>
#include <string_view>
#include <vector>

#include "game/commit_move.h"
#include "game/game_loop.h"
#include "game/spoken_panel.h"
#include "model/square_name.h"
#include "model/texts.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

// The headless machine, keeping every announcement.
class Listener final : public HeadlessBackend {
  public:
    void announce(std::string_view words) override { said.emplace_back(words); }
    std::vector<std::string> said;
};

TEST(SpokenPanelTest, AShortGameIsToldMoveByMoveWithTheLevelAndThePrompts) {
    Listener backend;
    Platform platform{backend};
    // A move, the computer's answer, the level up twice, then Quit, which ends the program.
    queueKeys(backend, "Right Enter Up Enter ^L + + Enter ^Q Y");
    SpokenPanel spoken(platform);
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 1;
    options.observers.add(spoken);
    ASSERT_EQ(runProgram(platform, options), 0);

    const std::vector<std::string> expected = {
        "Your move",
        "A1, Black Thoat",
        "B1, Black Panthan",
        "Picked up the Panthan on B1; it can reach B2, A2, C2",
        "B2, empty",
        "Black Panthan B1 to B2",
        "The computer is thinking",
        "Orange Flier G9 to D6",
        "Your move",
        "A1, Black Thoat",
        "Level = (+/-)",
        "Level 1",
        "Level 2",
        "Level 3",
        "Quit game? (Y/N)",
        std::string(texts::StatusGameOver),
    };
    EXPECT_EQ(backend.said, expected);
    // The position after the computer's answer: its Flier on D6, the person's Panthan on B2.
    const std::string_view position = spoken.position();
    EXPECT_TRUE(position.starts_with("Orange: Warrior A9, ")) << position;
    for (const std::string_view piece : {" Princess E9,", " Chief F9,", " Flier D6. Black: ",
                                         " Panthan B2,", " Chief E0,", " Princess F0,"}) {
        EXPECT_NE(position.find(piece), std::string_view::npos) << piece << " in " << position;
    }
    EXPECT_EQ(position.find(" G9,"), std::string_view::npos) << position;
    EXPECT_TRUE(position.ends_with(". Black to move.")) << position;
}

// The judgement's message follows the move it judges, then the end of the game.
TEST(SpokenPanelTest, AWonGameIsToldWithItsMoveMessageAndEnd) {
    GameHarness harness;
    Listener backend;
    Platform platform{backend};
    SpokenPanel spoken(platform);
    ObserverList observers;
    observers.add(spoken);
    Game game(harness.platform, harness.state, harness.record, observers);
    newGame(game);
    harness.setBoard(boardText({{"A9", 'C'}, {"E5", 'R'}, {"E4", 'p'}, {"A0", 'c'}, {"J0", 'r'}}));
    // The person's move entry has ended with the move.
    spoken.entryChanged(game.view(), squareOf(0), squareOf(0));
    commitMove(game, {sq("E4"), sq("E5")}, Black);
    EXPECT_EQ(backend.said,
              (std::vector<std::string>{"Black Panthan E4 takes the Orange Princess on E5",
                                        "Princess captured",
                                        std::string(texts::StatusYouTookThePrincess)}));
    EXPECT_EQ(spoken.position(),
              "Orange: Chief A9. Black: Panthan E5, Chief A0, Princess J0. Orange to move.");
}

// The whole program from the opening, seed 1, with the spoken panel, until its keys run out.
struct SpokenRun {
    // The questions are asked after the keys, while the person's turn waits for the next key.
    explicit SpokenRun(std::string_view script, bool shortWords = false,
                       std::initializer_list<AssistRequest> questions = {}) {
        queueKeys(backend, script);
        for (const AssistRequest question : questions) {
            backend.queueAssistRequest(question);
        }
        queueKeys(backend, "wait:100");
        RunOptions options;
        options.fixedSeed = true;
        options.seed = 1;
        options.shortSpeech = shortWords;
        options.observers.add(spoken);
        try {
            runProgram(platform, options);
        } catch (const ScriptExhausted&) {
        }
    }
    // The last `count` lines said.
    std::vector<std::string> last(std::size_t count) const {
        const std::size_t n = std::min(count, backend.said.size());
        return {backend.said.end() - static_cast<std::ptrdiff_t>(n), backend.said.end()};
    }

    Listener backend;
    Platform platform{backend};
    SpokenPanel spoken{platform};
};

struct EntryWordsCase {
    const char* name;
    const char* keys;
    // The last lines said, in order.
    std::vector<std::string> said;
};

void PrintTo(const EntryWordsCase& c, std::ostream* os) {
    *os << c.name;
}

class EntryWordsTest : public ::testing::TestWithParam<EntryWordsCase> {};

// The cursor starts on A1 for Black, under a Thoat.
TEST_P(EntryWordsTest, EveryStepAndRefusalIsSaid) {
    const SpokenRun run(GetParam().keys);
    EXPECT_EQ(run.last(GetParam().said.size()), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    SpokenPanelTest, EntryWordsTest,
    ::testing::Values(
        EntryWordsCase{"StartOfTurn", "", {"Your move", "A1, Black Thoat"}},
        EntryWordsCase{"Steps", "Right Up PgUp", {"B1, Black Panthan", "B2, empty", "C3, empty"}},
        EntryWordsCase{"AcrossTheBoard", "Up Up Up Up Up Up Up", {"A7, empty", "A8, Orange Thoat"}},
        EntryWordsCase{"Edge", "Left", {"A1, Black Thoat", "Edge of the board"}},
        EntryWordsCase{"EdgeDiagonal", "Home End", {"Edge of the board", "Edge of the board"}},
        EntryWordsCase{
            "PickUpAndPutBack",
            "Right Enter Enter",
            {"Picked up the Panthan on B1; it can reach B2, A2, C2", "Put back the Panthan on B1"}},
        EntryWordsCase{
            "HeldSquare", "Right Enter Up Down", {"B2, empty", "B1, Black Panthan, held"}},
        EntryWordsCase{"NothingOfYours", "Up Enter", {"A2, empty", "None of your pieces on A2"}},
        EntryWordsCase{"EnemyPiece",
                       "Up Up Up Up Up Up Up Enter",
                       {"A8, Orange Thoat", "None of your pieces on A8"}},
        EntryWordsCase{"CannotReach",
                       "Right Enter Up Up Up Enter",
                       {"B4, empty", "The Panthan on B1 cannot reach B4"}},
        EntryWordsCase{
            "AnotherPieceWhileOneIsHeld",
            "Right Enter Right Enter",
            {"C1, Black Panthan",
             "The Panthan on B1 is still held: put it back on B1 before taking another"}},
        EntryWordsCase{"NoSuchKey", "^A", {"A1, Black Thoat", "That key does nothing here"}},
        EntryWordsCase{"WithTheSoundOff",
                       "^Z Up Enter",
                       {"Sound off", "A2, empty", "None of your pieces on A2"}},
        EntryWordsCase{"KeyOutsideTheGame", "X", {"A1, Black Thoat", "That key does nothing here"}},
        EntryWordsCase{"KeyOutsideThePrompt",
                       "^L X Esc",
                       {"Level = (+/-)", "Level 1", "That key does nothing here"}},
        EntryWordsCase{"AMoveWithItsPieces",
                       "Right Enter Up Enter",
                       {"B2, empty", "Black Panthan B1 to B2", "The computer is thinking",
                        "Orange Flier G9 to D6", "Your move", "A1, Black Thoat"}}));

// The short words leave out the turn's news the person knows anyway, and the targets.
TEST(SpokenPanelTest, ShortWordsLeaveOutTheTurnsAndTheTargets) {
    const SpokenRun run("Right Enter Up Enter", true);
    EXPECT_EQ(
        run.backend.said,
        (std::vector<std::string>{
            "A1, Black Thoat", "B1, Black Panthan", "Picked up the Panthan on B1", "B2, empty",
            "Black Panthan B1 to B2", "Orange Flier G9 to D6", "A1, Black Thoat"}));
}

// The second Escape is refused with its reason; the first one is said as the game's message.
TEST(SpokenPanelTest, ASpentEscapeIsSaid) {
    const std::string first = moveKeys(CursorStart[index(Black)], "F0", "F5");
    const std::string second = moveKeys(CursorStart[index(Black)], "F5", "J5");
    const SpokenRun run(first + " " + second);
    EXPECT_NE(std::find(run.backend.said.begin(), run.backend.said.end(), "Escape"),
              run.backend.said.end());
    EXPECT_EQ(
        run.last(1),
        (std::vector<std::string>{"The Princess on F5 cannot reach J5: the Escape is spent"}));
}

struct DangerCase {
    const char* name;
    const char* from;
    const char* to;
    Side side;
    std::string said;
};

void PrintTo(const DangerCase& c, std::ostream* os) {
    *os << c.name;
}

class DangerWordsTest : public ::testing::TestWithParam<DangerCase> {};

// Whose Princess, where, and by what, after the move that attacks her.
TEST_P(DangerWordsTest, TheWarningNamesThePrincessAndHerAttackers) {
    GameHarness harness;
    Listener backend;
    Platform platform{backend};
    SpokenPanel spoken(platform);
    ObserverList observers;
    observers.add(spoken);
    Game game(harness.platform, harness.state, harness.record, observers);
    newGame(game);
    // Both sides well armed (the warning is not given among weak forces).
    harness.setBoard(
        boardText({{"A9", 'C'}, {"E5", 'R'}, {"B8", 'P'}, {"C8", 'P'}, {"D8", 'P'}, {"E8", 'P'},
                   {"F8", 'P'}, {"G8", 'P'}, {"H8", 'P'}, {"J2", 'P'}, {"A0", 'c'}, {"J0", 'r'},
                   {"E3", 'p'}, {"E2", 'p'}, {"B1", 'p'}, {"C1", 'p'}, {"D1", 'p'}, {"F1", 'p'},
                   {"G1", 'p'}, {"H1", 'p'}, {"D4", 't'}}));
    spoken.entryChanged(game.view(), squareOf(0), squareOf(0));
    commitMove(game, {sq(GetParam().from), sq(GetParam().to)}, GetParam().side);
    ASSERT_EQ(backend.said.size(), 2u);
    EXPECT_EQ(backend.said[1], GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    SpokenPanelTest, DangerWordsTest,
    ::testing::Values(DangerCase{"ThePersonsMove", "E3", "E4", Black,
                                 "The Orange Princess on E5 is in danger from your Panthan on E4"},
                      DangerCase{"TheComputersMove", "J2", "J1", Orange,
                                 "Your Princess on J0 is in danger from the Panthan on J1"}));

// The questions, asked as the back end's requests, answered on the game as it stands: the person
// holds the Panthan on C1 after one move each.
TEST(SpokenPanelTest, TheQuestionsAreAnswered) {
    const SpokenRun run(
        "Right Enter Up Enter Right Right Enter", false,
        {AssistRequest::AskCursor, squareQuestion(3, 6), AssistRequest::AskLastMove,
         AssistRequest::AskTargets, AssistRequest::AskKind, AssistRequest::AskNextKind,
         AssistRequest::AskEscapes, AssistRequest::AskClocks, AssistRequest::AskOtherPieces});
    const std::vector<std::string> expected = {
        "C1, Black Panthan, held",
        "D6, Orange Flier",
        "Last move: Orange Flier G9 to D6",
        "The Panthan on C1 can reach C2, D2, B1",
        "Panthans: Orange B8, C8, D8, E8, F8, G8, H8, I8. Black B2, C1, D1, E1, F1, G1, H1, I1.",
        "Warriors: Orange A9, J9. Black A0, J0.",
        "Orange Escape unused, Black Escape unused",
        "Clocks: Black 0:00, Orange 0:00",
        "Orange: Warrior A9, Padwar B9, Dwar C9, Flier D9, Princess E9, Chief F9, Dwar H9, Padwar "
        "I9, Warrior J9, Thoat A8, Panthan B8, Panthan C8, Panthan D8, Panthan E8, Panthan F8, "
        "Panthan G8, Panthan H8, Panthan I8, Thoat J8, Flier D6",
    };
    EXPECT_EQ(run.last(expected.size()), expected);
}

// Outside a game the questions say so; a name that is no square is turned down.
TEST(SpokenPanelTest, AQuestionWithoutAGameOrSquareSaysSo) {
    Listener backend;
    Platform platform{backend};
    SpokenPanel spoken(platform);
    spoken.sayCursor();
    spoken.sayPosition();
    EXPECT_EQ(squareNamed("K1"), squareOf(0));
    EXPECT_EQ(squareNamed("e1"), squareNamed("E1"));
    EXPECT_EQ(backend.said, (std::vector<std::string>{"No game in play", "No game in play"}));
}

}  // namespace
}  // namespace orvak::testing
