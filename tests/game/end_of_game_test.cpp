// Playing and judging moves on prepared positions: captures of a Chief or a Princess, the
// weak-forces draw, the Princess warning, a side without moves, and the wait after a game.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "game/apply_move.h"
#include "game/commit_move.h"
#include "game/game_loop.h"
#include "input/move_entry.h"
#include "rules/movegen.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

// The second number is the tone's length in milliseconds, as the timing sums below use it.
// WarningTone and NoMovesTone hold the same values, so a test that must tell those two events
// apart has to check the message as well.
constexpr ToneRecord CaptureTone = {880, 100};
constexpr ToneRecord WarningTone = {880, 250};
constexpr ToneRecord WeakForcesTone = {880, 500};
constexpr ToneRecord NoMovesTone = {880, 250};

// Parentheses, not braces: this is the vector constructor that makes five equal copies. Tests
// compare it with the whole tone list, so a sixth tone of another kind fails them too.
const std::vector<ToneRecord> FiveCaptureTones(5, CaptureTone);

// Both sides well armed, Black's Princess on J0 and Orange's Princess on E5, a Black Panthan on
// `blackPanthan` in the E column.
std::string armedBoard(const char* blackPanthan) {
    // Capital letters are Orange's pieces and small ones Black's. Orange has 10 pieces here and
    // Black 11, far above the sizes used for the weak-forces draw, so a quiet move on this board
    // leaves that count out of play.
    return boardText({{"A9", 'C'}, {"E5", 'R'}, {"B8", 'P'},         {"C8", 'P'}, {"D8", 'P'},
                      {"E8", 'P'}, {"F8", 'P'}, {"G8", 'P'},         {"H8", 'P'}, {"J2", 'P'},
                      {"A0", 'c'}, {"J0", 'r'}, {blackPanthan, 'p'}, {"E2", 'p'}, {"B1", 'p'},
                      {"C1", 'p'}, {"D1", 'p'}, {"F1", 'p'},         {"G1", 'p'}, {"H1", 'p'},
                      {"D4", 't'}});
}

// The Panthan on E4 faces the Princess on E5.
const std::string ArmedBoard = armedBoard("E4");
// The Panthan on E3 is a step away from facing her; nobody attacks a Princess.
const std::string CalmBoard = armedBoard("E3");

// Plays single moves straight through commitMove, without key input or a turn loop. The caller
// names the side, so one side may move many times in a row, which the weak-forces tests rely on.
class JudgeTest : public ::testing::Test {
  protected:
    // The game is started first and each test then puts its own position over it.
    void SetUp() override { harness.startGame(); }
    void commit(const char* from, const char* to, Side side) {
        commitMove(harness.game, {sq(from), sq(to)}, side);
    }
    // Declared before `state`, which refers into it: members are initialized in the order they are
    // declared.
    GameHarness harness;
    ProgramState& state = harness.state;
};

// The capture is checked on every trace it leaves: the ended flag, the message, the tones, the
// time spent, the written move and both squares.
TEST_F(JudgeTest, APanthanTakingThePrincessEndsTheGameWithFiveBeeps) {
    harness.setBoard(boardText({{"A9", 'C'},
                                {"E5", 'R'},
                                {"B8", 'P'},
                                {"C8", 'P'},
                                {"D8", 'P'},
                                {"E8", 'P'},
                                {"F8", 'P'},
                                {"A0", 'c'},
                                {"J0", 'r'},
                                {"E4", 'p'},
                                {"B1", 'p'},
                                {"C1", 'p'},
                                {"D1", 'p'},
                                {"F1", 'p'}}));
    // Read after the setup, so the difference holds just the commit: 1000 ms of animation and 5 *
    // (100 + 100) ms of tones and pauses make 2000.
    const long long before = harness.backend.elapsedMs();
    commit("E4", "E5", Black);
    EXPECT_EQ(state.gameEnded, 1);
    EXPECT_EQ(harness.message(), laidOut(" Princess  captured"));
    EXPECT_EQ(harness.tones(), FiveCaptureTones);
    // The animation's second, then five tones of 100 ms each with a pause of 100 ms.
    EXPECT_EQ(harness.backend.elapsedMs() - before, 2000);
    // The move list writes a capture with "x"; a move to an empty square gets "-", as in " 1 A5-B4
    // " further down.
    EXPECT_EQ(harness.panelRow(9), " 1 E4xE5  ");
    EXPECT_EQ(state.movesPlayed, 1);
    EXPECT_EQ(harness.record.position.squares[index(sq("E5"))], pieceOf(Black, Panthan));
    EXPECT_EQ(harness.record.position.squares[index(sq("E4"))], Empty);
}

TEST_F(JudgeTest, WithSoundOffTheCaptureStillPausesFiveTimes) {
    harness.setBoard(ArmedBoard);
    state.soundOn = 0;
    const long long before = harness.backend.elapsedMs();
    commit("E4", "E5", Black);
    EXPECT_EQ(state.gameEnded, 1);
    EXPECT_TRUE(harness.tones().empty());
    // The animation's 1000 ms and five pauses of 100 ms: without sound the tones' own 500 ms drop
    // out of the 2000, but the pauses remain.
    EXPECT_EQ(harness.backend.elapsedMs() - before, 1500);
}

// One capture of a Chief and the text it must bring. `name` becomes the last part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct ChiefCase {
    const char* name;
    std::string board;
    const char* from;
    const char* to;
    Side side;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// type. Without it a failure would print the struct's raw bytes.
void PrintTo(const ChiefCase& c, std::ostream* os) {
    *os << c.name;
}

class ChiefCaptureTest : public ::testing::TestWithParam<ChiefCase> {};

// The parameter class has no fixture members, so each case builds and starts its own harness.
TEST_P(ChiefCaptureTest, EndsTheGameWithItsMessage) {
    const ChiefCase& c = GetParam();
    GameHarness harness;
    harness.startGame();
    harness.setBoard(c.board);
    commitMove(harness.game, {sq(c.from), sq(c.to)}, c.side);
    EXPECT_EQ(harness.state.gameEnded, 1);
    EXPECT_EQ(harness.message(), laidOut(c.message));
    EXPECT_EQ(harness.tones(), FiveCaptureTones);
}

// Who takes the Chief decides the text. A Chief taking a Chief, tried from both sides on one
// board, gives "captures chief"; a 't' from D3 or a 'p' from E4 taking it gives the drawn game.
INSTANTIATE_TEST_SUITE_P(
    Captures, ChiefCaptureTest,
    ::testing::Values(
        ChiefCase{"ChiefTakesChief",
                  boardText({{"E5", 'C'}, {"E9", 'R'}, {"E4", 'c'}, {"E0", 'r'}}), "E4", "E5",
                  Black, "  Chief    captures   chief"},
        ChiefCase{"OrangeChiefTakesChief",
                  boardText({{"E5", 'C'}, {"E9", 'R'}, {"E4", 'c'}, {"E0", 'r'}}), "E5", "E4",
                  Orange, "  Chief    captures   chief"},
        ChiefCase{"ThoatTakesChief",
                  boardText({{"E5", 'C'}, {"E9", 'R'}, {"D3", 't'}, {"A0", 'c'}, {"E0", 'r'}}),
                  "D3", "E5", Black, "  Chief   captured--Game drawn"},
        ChiefCase{"PrincessCaptureWinsOverChiefCapture",
                  boardText({{"E5", 'C'}, {"F9", 'R'}, {"E4", 'p'}, {"A0", 'c'}, {"E0", 'r'}}),
                  "E4", "E5", Black, "  Chief   captured--Game drawn"}),
    [](const ::testing::TestParamInfo<ChiefCase>& info) { return info.param.name; });

// Each side has five pieces, which counts as weak. Every committed move then adds one to
// forcesLowCount: at 10 the game still goes on, and the eleventh move draws it.
TEST_F(JudgeTest, TheEleventhMoveWithBothSidesWeakDraws) {
    harness.setBoard(boardText({{"A9", 'C'},
                                {"E9", 'R'},
                                {"J9", 'T'},
                                {"C8", 'P'},
                                {"D8", 'P'},
                                {"A0", 'c'},
                                {"J0", 'r'},
                                {"B1", 'p'},
                                {"C1", 'p'},
                                {"D1", 'p'}}));
    // The piece shuttles between J9 and J8. Odd moves go down and even ones come back, so after
    // move 10 it is on J9 again, where the eleventh move starts.
    for (int move = 1; move <= 10; ++move) {
        if (move % 2 == 1) {
            commit("J9", "J8", Orange);
        } else {
            commit("J8", "J9", Orange);
        }
        // ASSERT stops at the first wrong count; the later moves would otherwise fail as well and
        // hide where it began.
        ASSERT_EQ(state.forcesLowCount, move);
        ASSERT_EQ(state.gameEnded, 0) << "move " << move;
    }
    // Ten moves without a tone also show that no Princess warning mixed in, so the single tone
    // checked below belongs to the draw.
    EXPECT_TRUE(harness.tones().empty());
    commit("J9", "J8", Orange);
    EXPECT_EQ(state.gameEnded, 1);
    EXPECT_EQ(harness.message(), laidOut("Game drawn --forces   too low"));
    EXPECT_EQ(harness.tones(), std::vector<ToneRecord>{WeakForcesTone});
}

// Both sides must be weak: Orange's six pieces keep the count at 0 although Black has three. With
// the five against five above, this pins the limit between five and six.
TEST_F(JudgeTest, SixPiecesAgainstThreeAreNotCounted) {
    harness.setBoard(boardText({{"A9", 'C'},
                                {"E9", 'R'},
                                {"J9", 'T'},
                                {"C8", 'P'},
                                {"D8", 'P'},
                                {"E8", 'P'},
                                {"A0", 'c'},
                                {"J0", 'r'},
                                {"B1", 'p'}}));
    commit("J9", "J8", Orange);
    EXPECT_EQ(state.forcesLowCount, 0);
    EXPECT_EQ(state.gameEnded, 0);
}

// Orange has six pieces before the move and five after it, against Black's five. A count of 1
// shows that the forces are judged on the position after the capture.
TEST_F(JudgeTest, TheCaptureThatMakesBothSidesWeakIsCounted) {
    harness.setBoard(boardText({{"A9", 'C'},
                                {"E9", 'R'},
                                {"J9", 'T'},
                                {"C8", 'P'},
                                {"D8", 'P'},
                                {"E8", 'P'},
                                {"A0", 'c'},
                                {"J0", 'r'},
                                {"B1", 'p'},
                                {"C1", 'p'},
                                {"E7", 'p'}}));
    commit("E7", "E8", Black);
    EXPECT_EQ(state.forcesLowCount, 1);
}

TEST_F(JudgeTest, APrincessCaptureAmongWeakForcesIsAWin) {
    harness.setBoard(boardText({{"A9", 'C'}, {"E5", 'R'}, {"A0", 'c'}, {"J0", 'r'}, {"E4", 'p'}}));
    // With 10 already counted and both sides weak, this commit would be the eleventh and draw. The
    // expected message shows that the Princess's capture is decided ahead of the weak-forces rule.
    state.forcesLowCount = 10;
    commit("E4", "E5", Black);
    EXPECT_EQ(state.gameEnded, 1);
    EXPECT_EQ(harness.message(), laidOut(" Princess  captured"));
}

// The step to E4 is no capture and stays in Black's half, so it is the warning that ends the
// opening here.
TEST_F(JudgeTest, WarnsOfAnAttackedPrincessUntilAMoveBringsNoWarning) {
    harness.setBoard(CalmBoard);
    commit("E3", "E4", Black);
    EXPECT_EQ(harness.message(), laidOut(" Princess     in      danger"));
    EXPECT_EQ(harness.tones(), std::vector<ToneRecord>{WarningTone});
    EXPECT_EQ(state.openingPhase, 0);

    // Black's Panthan still faces the Princess on E5, yet Orange's move brings no second warning:
    // the mover's own threats are what counts. The message is cleared and the tone count stays at
    // 1.
    commit("B8", "B7", Orange);
    EXPECT_EQ(harness.message(), laidOut(""));
    EXPECT_EQ(state.messageShown, 0);
    EXPECT_EQ(harness.tones().size(), 1u);
}

TEST_F(JudgeTest, WarnsWhicheverSideMoved) {
    harness.setBoard(CalmBoard);
    // From J1 the Orange Panthan faces Black's Princess on J0, so this time the threat comes from
    // Orange.
    commit("J2", "J1", Orange);
    EXPECT_EQ(harness.message(), laidOut(" Princess     in      danger"));
    EXPECT_EQ(state.openingPhase, 0);
    EXPECT_EQ(state.gameEnded, 0);
}

TEST_F(JudgeTest, AQuietMoveKeepsTheOpeningAndClearsTheMessageBox) {
    harness.setBoard(CalmBoard);
    commit("B1", "B2", Black);
    EXPECT_EQ(state.openingPhase, 1);
    EXPECT_EQ(state.messageShown, 0);
    EXPECT_TRUE(harness.tones().empty());
    // The mover's next moves were generated into the record's list.
    MoveList expected{};
    // Generated from the position after the move, with the same side and flag. The two lists are
    // compared by their number of moves, not move by move.
    generateMoves(harness.record.position, Black, expected, true);
    EXPECT_EQ(harness.record.moves.count, expected.count);
}

// Black has only her Princess, in the corner, and Orange stands on every square she could
// reach.
const std::string NoMovesBoard = boardText({{"A3", 'P'},
                                            {"B3", 'P'},
                                            {"C3", 'P'},
                                            {"D3", 'P'},
                                            {"A2", 'P'},
                                            {"B2", 'P'},
                                            {"C2", 'P'},
                                            {"D2", 'P'},
                                            {"A1", 'P'},
                                            {"B1", 'P'},
                                            {"C1", 'P'},
                                            {"D1", 'P'},
                                            {"B0", 'P'},
                                            {"C0", 'P'},
                                            {"D0", 'P'},
                                            {"A0", 'r'},
                                            {"J9", 'C'},
                                            {"I9", 'R'}});

// Plays the blocked position out before each test body, which then looks at what the end of the
// game left behind.
class GameEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.startGame();
        harness.setBoard(NoMovesBoard);
        // No keys are queued: Black is to move, has no move, and playTurns must come back by
        // itself instead of waiting for input.
        playTurns(harness.game);
    }
    GameHarness harness;
};

TEST_F(GameEndTest, ASideWithoutMovesDraws) {
    EXPECT_EQ(harness.state.gameEnded, 1);
    // The game is over but not yet left; leaving it is decided later, in awaitEndOfGame.
    EXPECT_EQ(harness.record.leaveGame, 0);
    EXPECT_EQ(harness.message(), laidOut("Game drawn--no moves"));
    EXPECT_EQ(harness.tones(), std::vector<ToneRecord>{NoMovesTone});
    EXPECT_EQ(harness.state.movesPlayed, 0);
    EXPECT_EQ(harness.record.sideToMove, Orange) << "the turn passes on also without a move";
}

// `left` tells whether the wait is over after the script; when false, the script runs out while
// the wait still goes on. `message` is what the box shows at that point, and an empty text means
// it was cleared.
struct WaitCase {
    const char* script;
    bool left;
    std::uint8_t quit;
    const char* message;
    int rejectTones;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.script;
}

class EndOfGameWaitTest : public ::testing::TestWithParam<WaitCase> {};

// Brings a game to its end without moves, then feeds the script to awaitEndOfGame.
TEST_P(EndOfGameWaitTest, AnswersAsAsked) {
    const WaitCase& c = GetParam();
    GameHarness harness;
    harness.startGame();
    harness.setBoard(NoMovesBoard);
    playTurns(harness.game);
    // Taken before the 5000 ms wait that leads every script, so a clock still running after the
    // game would show in the last check.
    const double clock = harness.state.clockTotal[index(Black)];
    harness.keys(std::string("wait:5000 ") + c.script);
    // runsDry is true when the keys are used up before the call returns, so it must be the
    // opposite of `left`.
    const bool dry = harness.runsDry([&] { awaitEndOfGame(harness.game); });
    EXPECT_EQ(dry, !c.left) << c.script;
    EXPECT_EQ(harness.record.leaveGame, c.left ? 1 : 0);
    EXPECT_EQ(harness.state.quitRequested, c.quit);
    EXPECT_EQ(harness.state.gameEnded, 1);
    EXPECT_EQ(harness.message(), laidOut(c.message));
    // Counts RejectTone alone, because the list already holds the tone of the draw itself.
    EXPECT_EQ(countTone(harness.tones(), RejectTone), c.rejectTones);
    EXPECT_EQ(harness.state.clockTotal[index(Black)], clock) << "the clocks stop with the game";
}

// Answering N or Esc to a question clears the box for good: in "Esc N Esc Y" the result is gone
// before the second Esc, so the message is empty. Just ^Q with Y also sets quitRequested. No name
// function is given, so the cases are numbered; scripts with spaces could not serve as test names.
INSTANTIATE_TEST_SUITE_P(
    KeysAfterAGame, EndOfGameWaitTest,
    ::testing::Values(
        // Esc asks without a prompt: Y starts the next game, and the result stays on show.
        WaitCase{"Esc Y", true, 0, "Game drawn--no moves", 0},
        WaitCase{"Esc y", true, 0, "Game drawn--no moves", 0}, WaitCase{"Esc N", false, 0, "", 0},
        WaitCase{"Esc Esc", false, 0, "", 0}, WaitCase{"Esc N Esc Y", true, 0, "", 0},
        WaitCase{"^N Y", true, 0, "", 0}, WaitCase{"^N", false, 0, "New game?   (Y/N)", 0},
        WaitCase{"^N N", false, 0, "", 0}, WaitCase{"^Q Y", true, 1, "Quit game?  (Y/N)", 0},
        WaitCase{"^Q Esc", false, 0, "", 0},
        WaitCase{"x Enter", false, 0, "Game drawn--no moves", 2},
        WaitCase{"ext:14 ext:27", false, 0, "Game drawn--no moves", 0},
        WaitCase{"ext:1", false, 0, "Game drawn--no moves", 1}));

TEST(PersonsMoveTest, TakingThePrincessByKeysEndsTheGame) {
    GameHarness harness;
    harness.startGame();
    harness.setBoard(ArmedBoard);
    // Both parts are queued at once: playTurns takes the keys of the move and stops at the
    // capture, which leaves "Esc Y" for awaitEndOfGame.
    harness.keys(moveKeys(CursorStart[index(Black)], "E4", "E5") + "Esc Y");
    playTurns(harness.game);
    EXPECT_EQ(harness.state.gameEnded, 1);
    EXPECT_EQ(harness.message(), laidOut(" Princess  captured"));
    EXPECT_EQ(harness.tones(), FiveCaptureTones);
    EXPECT_EQ(harness.panelRow(9), " 1 E4xE5  ");
    awaitEndOfGame(harness.game);
    EXPECT_EQ(harness.record.leaveGame, 1);
    EXPECT_EQ(harness.message(), laidOut(" Princess  captured"));
}

// Orange Panthans stand on every square Black's Princess could reach from the corner J0; the
// Chiefs are on A9 and A5, Orange's Princess on J9.
const std::string BoxedInPrincessBoard = "C8R/10/10/10/c9/10/6PPPP/6PPPP/6PPPP/6PPPr";

TEST(ComputersMoveTest, TheComputerTakesAPrincessItCanAndWins) {
    GameHarness harness;
    harness.startGame();
    // The text lists the rows from 9 down to 0, and a digit stands for that many empty squares:
    // "c9" in fifth place puts Black's Chief on A5, and "6PPPr" puts Panthans on G0 to I0 and the
    // Princess on J0.
    harness.setBoard(BoxedInPrincessBoard);
    // Black's one move; a game still going on after the computer's reply runs out of keys.
    harness.keys(moveKeys(CursorStart[index(Black)], "A5", "B4"));
    EXPECT_FALSE(harness.runsDry([&] { playTurns(harness.game); }));
    EXPECT_EQ(harness.state.gameEnded, 1);
    EXPECT_EQ(harness.state.movesPlayed, 2);
    EXPECT_EQ(harness.message(), laidOut(" Princess  captured"));
    // The position remembers which piece took the Princess, apart from the piece now standing on
    // her square.
    EXPECT_EQ(harness.record.position.princessTakenBy, pieceOf(Orange, Panthan));
    EXPECT_EQ(harness.record.position.squares[index(sq("J0"))], pieceOf(Orange, Panthan));
    EXPECT_EQ(harness.panelRow(9), " 1 A5-B4  ");
    // Orange's reply stands on the next row without a number of its own, as the second half of
    // move 1.
    EXPECT_EQ(harness.panelRow(10), "   I0xJ0  ");
    EXPECT_EQ(countTone(harness.tones(), ComputerMovedTone), 1);
}

TEST(PersonsMoveTest, ThePrincessEscapesOnceAGame) {
    GameHarness harness;
    harness.startGame();
    harness.setBoard(CalmBoard);
    GameRecord& record = harness.record;
    // enterMove is called directly here, so the test itself fills the move list for Black's
    // position first.
    generateMoves(record.position, Black, record.moves, true);
    harness.keys(moveKeys(CursorStart[index(Black)], "J0", "A6"));
    const Turn escape = enterMove(harness.game);
    EXPECT_EQ(escape.end, TurnEnd::Moved);
    EXPECT_EQ(escape.move.from, sq("J0"));
    EXPECT_EQ(escape.move.to, sq("A6"));
    // The Escape is already marked as used when enterMove returns, before commitMove has moved the
    // piece.
    EXPECT_EQ(record.position.escapeUsed[index(Black)], 1);
    EXPECT_EQ(record.position.escapeUsed[index(Orange)], 0);
    EXPECT_EQ(harness.message(), laidOut("  Escape"));
    EXPECT_TRUE(harness.tones().empty());

    commitMove(harness.game, escape.move, Black);
    EXPECT_EQ(record.position.squares[index(sq("A6"))], pieceOf(Black, Princess));
    // The list from before the Escape no longer fits the board, so it is made anew with the
    // Princess on A6 and her Escape used.
    generateMoves(record.position, Black, record.moves, true);
    harness.keys(moveKeys(CursorStart[index(Black)], "A6", "J6"));
    // A6 to J6 is nine columns away and would need a second Escape. It is refused, and enterMove
    // goes on asking for keys until none are left.
    EXPECT_TRUE(harness.runsDry([&] { enterMove(harness.game); }));
    EXPECT_EQ(harness.tones(), std::vector<ToneRecord>{RejectTone});
    EXPECT_EQ(record.position.squares[index(sq("A6"))], pieceOf(Black, Princess));
}

TEST(PersonsMoveTest, EnterOnOwnPiecesCancelsOrIsIgnored) {
    GameHarness harness;
    harness.startGame();
    // Pick up B1, try C1 (own piece: nothing), put B1 back, pick up C1 and move it.
    harness.keys("Right Enter Right Enter Left Enter Right Enter Up Enter");
    // No board is set, so this plays on the starting position, where B1 and C1 both hold Black's
    // pieces.
    generateMoves(harness.record.position, Black, harness.record.moves, true);
    const Turn turn = enterMove(harness.game);
    EXPECT_EQ(turn.move.from, sq("C1"));
    EXPECT_EQ(turn.move.to, sq("C2"));
    // Neither the Enter on another own piece nor putting a piece back counts as a refused move, so
    // no tone sounds.
    EXPECT_TRUE(harness.tones().empty());
}

// A move and the number of moves played before it; `stillOpening` tells whether the opening must
// outlast that move.
struct OpeningCase {
    const char* name;
    std::string board;
    Side side;
    const char* from;
    const char* to;
    std::uint16_t movesPlayed;
    bool stillOpening;
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

class OpeningTest : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningTest, EndsWithCapturesChiefMovesTheFarHalfOrSixteenMoves) {
    const OpeningCase& c = GetParam();
    GameHarness harness;
    harness.startGame();
    harness.setBoard(c.board);
    // The moving side is made the person's, so that playTurn takes the move from the queued keys,
    // also in the cases where Orange moves.
    harness.state.humanSide = c.side;
    harness.state.computerSide = other(c.side);
    harness.record.sideToMove = c.side;
    harness.state.movesPlayed = c.movesPlayed;
    generateMoves(harness.record.position, c.side, harness.record.moves, true);
    harness.keys(moveKeys(CursorStart[index(c.side)], c.from, c.to));
    const Turn turn = playTurn(harness.game);
    // Were another move entered, the checks below would judge the wrong one, so the test stops
    // here.
    ASSERT_EQ(turn.move.from, sq(c.from));
    // Applied, the move ends the opening before it is judged (a judgement of danger would end it
    // as well).
    EXPECT_EQ(moveEndsOpening(harness.state, harness.record.position, turn.move, c.side),
              !c.stillOpening);
    applyMove(harness.state, harness.record, turn.move, c.side);
    // Checked just for moves that end the opening: for the others the phase is covered by
    // moveEndsOpening above.
    if (!c.stillOpening) {
        EXPECT_EQ(harness.state.openingPhase, 0);
    }
}

// The halves meet between rows 4 and 5 of the square names: Black's D4 to D5 and Orange's C5 to C4
// cross over and end the opening, while E2 to E3 and C6 to C5 do not. The same quiet move B1 to B2
// passes with 15 moves played and ends it with 16.
INSTANTIATE_TEST_SUITE_P(
    Moves, OpeningTest,
    ::testing::Values(
        OpeningCase{"QuietMove", ArmedBoard, Black, "B1", "B2", 0, true},
        OpeningCase{"FifteenMovesPlayed", ArmedBoard, Black, "B1", "B2", 15, true},
        OpeningCase{"SixteenMovesPlayed", ArmedBoard, Black, "B1", "B2", 16, false},
        OpeningCase{"Capture", ArmedBoard, Black, "E4", "E5", 0, false},
        OpeningCase{"ChiefMove", ArmedBoard, Black, "A0", "A2", 0, false},
        OpeningCase{"BlackIntoRowSeven", ArmedBoard, Black, "D4", "D5", 0, false},
        OpeningCase{"BlackStaysInItsHalf", ArmedBoard, Black, "E2", "E3", 0, true},
        OpeningCase{"OrangeIntoRowEight",
                    boardText({{"A9", 'C'}, {"E9", 'R'}, {"C5", 'P'}, {"A0", 'c'}, {"J0", 'r'}}),
                    Orange, "C5", "C4", 0, false},
        OpeningCase{"OrangeStaysInRowSeven",
                    boardText({{"A9", 'C'}, {"E9", 'R'}, {"C6", 'P'}, {"A0", 'c'}, {"J0", 'r'}}),
                    Orange, "C6", "C5", 0, true}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvak::testing
