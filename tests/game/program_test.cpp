// The whole program from key scripts on the headless machine: what the panel, the speaker and
// the game show afterwards.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "game/title.h"
#include "platform/screen_layout.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

constexpr int Rule = 1;  // light green

TEST(ProgramStartTest, DrawsTitleRulesLabelsAndVersionNotice) {
    // With an empty script the run stops at the first wait for a key, so the panel is seen just as
    // the start left it.
    const ProgramRun run("");
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(run.panelRow(1), "  ORVAK   ");
    EXPECT_EQ(run.panelRow(4), " Or  Com  ");
    EXPECT_EQ(run.panelRow(5), " 0:00:00  ");
    EXPECT_EQ(run.panelRow(6), " Bl  Plr  ");
    EXPECT_EQ(run.panelRow(7), " 0:00:00  ");
    EXPECT_EQ(run.message(), laidOut(versionNotice()));
    EXPECT_TRUE(run.tones().empty());

    const VideoMemory& video = run.platform.videoMemory();
    // Each rule must cover x 8 to 67 exactly. The pixels at 7 and 68 are checked too, so a rule
    // that is too long fails as well as one that is too short.
    for (const int line : {19, 59, 163}) {
        EXPECT_NE(pixelAt(video, 7, line), Rule) << "line " << line;
        EXPECT_NE(pixelAt(video, 68, line), Rule) << "line " << line;
        for (int x = 8; x <= 67; ++x) {
            ASSERT_EQ(pixelAt(video, x, line), Rule) << "x " << x << " line " << line;
        }
    }
}

TEST(ProgramStartTest, VersionNoticeFitsTheMessageBoxAndNamesTheVersion) {
    const std::string_view notice = versionNotice();
    // The message box holds three lines of ten characters.
    EXPECT_LE(notice.size(), 30u);
    EXPECT_NE(notice.find(ORVAK_TEST_PROJECT_VERSION), std::string_view::npos) << notice;
    // No word is split across two message lines.
    for (std::size_t end = 10; end < notice.size(); end += 10) {
        // At each line end, either the last character of the line or the first of the next must be
        // a space. "Quit game?  (Y/N)" would pass: character 9 is '?' and character 10 is a space.
        EXPECT_FALSE(notice[end - 1] != ' ' && notice[end] != ' ') << notice;
    }
}

TEST(ProgramStartTest, TheNoticeStaysUntilTheFirstAcceptedKey) {
    // A small a is a rejected key and leaves the notice standing, while Up is accepted and clears
    // it.
    EXPECT_EQ(ProgramRun("a").message(), laidOut(versionNotice()));
    EXPECT_EQ(ProgramRun("a Up").message(), laidOut(""));
}

TEST(ProgramStartTest, MonochromeDisplayIsRefusedWithStatusOne) {
    // The last argument is the display mode found at the start, here the monochrome text mode 7.
    // The Enter in the script is there to stay unread: if the program took a key before refusing,
    // the script would be finished.
    const ProgramRun run("Enter", 1, HeadlessBackend::Noon, 7);
    ASSERT_TRUE(run.outcome.ended);
    EXPECT_EQ(run.outcome.exitCode, NoColourDisplayExit);
    EXPECT_EQ(run.backend.textModeLines(), std::vector<std::string>{" CGA Required"});
    EXPECT_EQ(run.backend.video(), nullptr) << "the graphics mode was set";
    EXPECT_FALSE(run.backend.scriptFinished()) << "a key was read";
}

TEST(ProgramStartTest, ColourTextModePassesTheCheck) {
    const ProgramRun run("", 1, HeadlessBackend::Noon, 3);
    EXPECT_TRUE(run.waiting());
    EXPECT_TRUE(run.backend.graphicsModeOn());
    EXPECT_TRUE(run.backend.textModeLines().empty());
}

TEST(ProgramEndTest, ConfirmedQuitEndsWithZeroInTextMode) {
    // Both the capital and the small letter count as yes.
    for (const char* script : {"^Q Y", "^Q y"}) {
        const ProgramRun run(script);
        ASSERT_TRUE(run.outcome.ended) << script;
        EXPECT_EQ(run.outcome.exitCode, 0);
        EXPECT_FALSE(run.backend.graphicsModeOn());
        // The message can still be read after the return to text mode, and the answer Y does not
        // clear it.
        EXPECT_EQ(run.message(), laidOut("Quit game?  (Y/N)")) << "the question stays";
    }
}

TEST(ProgramEndTest, QuitAfterMovesEndsTheRunToo) {
    // From the cursor's start on A1 these keys go to B1, pick up the Panthan, go to B2 and put it
    // down. The computer answers before the next key is read, hence two moves played.
    const ProgramRun run("Right Enter Up Enter ^Q Y");
    ASSERT_TRUE(run.outcome.ended);
    EXPECT_EQ(run.outcome.exitCode, 0);
    EXPECT_EQ(run.outcome.state.movesPlayed, 2);
}

// The script is what follows a first move and its answer. The message is the text expected to be
// left in the box, and rejectTones the number of reject tones heard over the whole run.
struct PromptCase {
    const char* script;
    const char* message;
    int rejectTones;
};

// GoogleTest finds this by the argument's type and uses it to name the case in a failure. Without
// it the struct would be printed as raw bytes.
void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.script;
}

class PromptInGameTest : public ::testing::TestWithParam<PromptCase> {};

// Questions that are not answered Y leave the game as it was, apart from the message lines.
TEST_P(PromptInGameTest, LeavesTheGameGoingOn) {
    const PromptCase& c = GetParam();
    const ProgramRun run(std::string("Right Enter Up Enter ") + c.script);
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(run.message(), laidOut(c.message));
    EXPECT_EQ(run.outcome.state.movesPlayed, 2);
    // The first move still stands in the move list, so the game was neither restarted nor altered.
    EXPECT_EQ(run.panelRow(9), " 1 B1-B2  ");
    EXPECT_EQ(countTone(run.tones(), RejectTone), c.rejectTones);
}

// A wrong key such as x sounds the reject tone and leaves the question open. Code 89 is the letter
// Y, but as an extended key it is no yes: it closes the question with one reject tone and the game
// goes on.
INSTANTIATE_TEST_SUITE_P(EveryAnswerButYes, PromptInGameTest,
                         ::testing::Values(PromptCase{"^N", "New game?   (Y/N)", 0},
                                           PromptCase{"^Q", "Quit game?  (Y/N)", 0},
                                           PromptCase{"^N N", "", 0}, PromptCase{"^N n", "", 0},
                                           PromptCase{"^N Esc", "", 0}, PromptCase{"^Q N", "", 0},
                                           PromptCase{"^Q Esc", "", 0},
                                           PromptCase{"^N x", "New game?   (Y/N)", 1},
                                           PromptCase{"^N ext:89", "", 1},
                                           PromptCase{"^Q ext:89", "", 1}));

TEST(PromptInGameTest, NewGameConfirmedStartsAfreshAtOnce) {
    const ProgramRun run("Right Enter Up Enter ^N Y");
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(run.outcome.state.movesPlayed, 0);
    // Ranks run from 9 at the top to 0, separated by slashes. Capitals are Orange, small letters
    // Black, and a number counts empty squares, so "10" is an empty rank.
    EXPECT_EQ(run.board(), "WADFRCFDAW/TPPPPPPPPT/10/10/10/10/10/10/tppppppppt/wadfcrfdaw");
    EXPECT_EQ(run.panelRow(9), "          ");
    EXPECT_EQ(run.panelRow(10), "          ");
    EXPECT_EQ(run.message(), laidOut(""));
}

TEST(FirstMoveTest, IsRecordedAndAnsweredByTheComputer) {
    const ProgramRun run("Right Enter Up Enter");
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(run.panelRow(9), " 1 B1-B2  ");
    // The answer stands on the row below with the number columns blank. In a line such as "
    // G9-D6  " the character at 5 is the '-' or, for a capture, the 'x'.
    const std::string answer = run.panelRow(10);
    EXPECT_EQ(answer.substr(0, 3), "   ");
    EXPECT_TRUE(answer[5] == '-' || answer[5] == 'x') << answer;
    // The list holds one tone, the computer's, so the person's own accepted move is silent.
    EXPECT_EQ(run.tones(), std::vector<ToneRecord>{ComputerMovedTone});
    EXPECT_EQ(run.outcome.state.movesPlayed, 2);
    EXPECT_EQ(run.outcome.record.sideToMove, Black);
    // Orange moved one piece: the Black half is as the person left it.
    const std::string board = run.board();
    // The first 21 characters are Orange's two home ranks with the slash between them. An Orange
    // first move has to leave one of them, so the text must differ.
    EXPECT_NE(board.substr(0, 21), "WADFRCFDAW/TPPPPPPPPT");
    // The last 25 characters are ranks 2, 1 and 0 after B1-B2: "1p8" has the Panthan on B2 and
    // "t1pppppppt" the gap it left on B1.
    EXPECT_EQ(board.substr(board.size() - 25), "1p8/t1pppppppt/wadfcrfdaw");
}

// The person takes Orange with the move and plays the Thoat from A8 to A7.
TEST(FirstMoveTest, AnOrangeFirstMoveIsWrittenAsNumberOneAndItsSquares) {
    // After ^C the person plays Orange, so the keys are worked out from Orange's cursor start and
    // not from A1.
    const ProgramRun run("^C " + moveKeys(CursorStart[index(Orange)], "A8", "A7"));
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(run.panelRow(9), " 1 A8-A7  ");
    EXPECT_EQ(run.panelRow(10).substr(0, 3), "   ");
    // Number 1 goes to whichever side moves first. The computer has answered for Black, which
    // makes two moves and gives the turn back to Orange.
    EXPECT_EQ(run.outcome.state.movesPlayed, 2);
    EXPECT_EQ(run.outcome.record.sideToMove, Orange);
}

// One run of a side command and the state expected after it. toMove is the side whose turn it is
// once the computer has made its moves, and computerMoves is counted from its tones, so it checks
// movesPlayed from another source.
struct SideCase {
    const char* script;
    std::uint32_t seed;
    Side human;
    Side toMove;
    int movesPlayed;
    int computerMoves;
    const char* topLabel;
    const char* bottomLabel;
    const char* message;
};

void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.script << " seed " << c.seed;
}

class SideCommandTest : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideCommandTest, SetsSidesTurnAndLabels) {
    const SideCase& c = GetParam();
    const ProgramRun run(c.script, c.seed);
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(run.outcome.state.humanSide, c.human);
    // The two sides must stay opposites whichever command changed them.
    EXPECT_EQ(run.outcome.state.computerSide, other(c.human));
    EXPECT_EQ(run.outcome.record.sideToMove, c.toMove);
    EXPECT_EQ(run.outcome.state.movesPlayed, c.movesPlayed);
    EXPECT_EQ(run.panelRow(4), c.topLabel);
    EXPECT_EQ(run.panelRow(6), c.bottomLabel);
    EXPECT_EQ(run.message(), laidOut(c.message));
    EXPECT_EQ(countTone(run.tones(), ComputerMovedTone), c.computerMoves);
}

// The seeds 1 and 3 serve because the draw of ^F gives the first move to the person with one and
// to the computer with the other. If random numbers are drawn in another order or number before
// the command, these seeds have to be picked again. ^S differs from ^C in that the side to move
// passes to the computer, which plays at once.
INSTANTIATE_TEST_SUITE_P(ColourSidesAndFirstMove, SideCommandTest,
                         ::testing::Values(
                             // The person takes Orange and is to move; the message stays.
                             SideCase{"^C", 1, Orange, Orange, 0, 0, " Or  Plr  ", " Bl  Com  ",
                                      "  Change    color     w/move"},
                             // Twice: the colour comes back, and nobody has moved.
                             SideCase{"^C ^C", 1, Black, Black, 0, 0, " Or  Com  ", " Bl  Plr  ",
                                      "  Change    color     w/move"},
                             // The computer takes Black and moves it at once.
                             SideCase{"^S", 1, Orange, Orange, 1, 1, " Or  Plr  ", " Bl  Com  ",
                                      ""},
                             // Chance gives the person the first move ...
                             SideCase{"^F", 1, Black, Black, 0, 0, " Or  Com  ", " Bl  Plr  ",
                                      "   You       move      first"},
                             // ... or the computer, which then moves Orange.
                             SideCase{"^F", 3, Black, Black, 1, 1, " Or  Com  ", " Bl  Plr  ", ""},
                             // Pressed again while nobody has moved, it draws again.
                             SideCase{"^F ^F", 1, Black, Black, 0, 0, " Or  Com  ", " Bl  Plr  ",
                                      "   You       move      first"},
                             // After the first move it does nothing at all.
                             SideCase{"Right Enter Up Enter ^F", 3, Black, Black, 2, 1,
                                      " Or  Com  ", " Bl  Plr  ", ""}));

TEST(SideCommandTest, ComputerFirstMovesAnOrangePiece) {
    const ProgramRun run("^F", 3);
    ASSERT_EQ(run.outcome.state.movesPlayed, 1);
    const std::string line = run.panelRow(9);
    EXPECT_EQ(line.substr(0, 3), " 1 ");
    // Character 4 is the rank of the square moved from. Orange starts on ranks 8 and 9, so another
    // digit would mean that a Black piece was moved.
    EXPECT_TRUE(line[4] == '8' || line[4] == '9') << line;
    const std::string board = run.board();
    EXPECT_NE(board.substr(0, 21), "WADFRCFDAW/TPPPPPPPPT");
    // The last 24 characters are ranks 2 to 0, which must still be as in the opening.
    EXPECT_EQ(board.substr(board.size() - 24), "10/tppppppppt/wadfcrfdaw");
}

TEST(InvertBoardTest, TurnsLabelsAndCursorKeys) {
    const ProgramRun run("Tab");
    EXPECT_EQ(run.panelRow(4), " Bl  Plr  ");
    EXPECT_EQ(run.panelRow(6), " Or  Com  ");
    EXPECT_EQ(run.message(), laidOut(""));
    EXPECT_TRUE(run.tones().empty());
    EXPECT_EQ(run.outcome.state.boardUpright, 0);

    // Inverted, Up leads from the Thoat on A1 to the Warrior on A0, which Enter picks up.
    EXPECT_TRUE(ProgramRun("Tab Up Enter").tones().empty());
    EXPECT_EQ(ProgramRun("Up Enter").tones(), std::vector<ToneRecord>{RejectTone});
    EXPECT_EQ(ProgramRun("Tab Tab").outcome.state.boardUpright, 1);
}

struct LevelCase {
    const char* script;
    int level;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.script;
}

class LevelCommandTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelCommandTest, SetsLevelAndThinkTime) {
    const ProgramRun run(GetParam().script);
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(run.outcome.state.level, GetParam().level);
    // The think time follows from the level through the table, so the two must change together.
    // Level 2, for example, gives 30.
    EXPECT_EQ(run.outcome.state.thinkTime, LevelTimes[GetParam().level]);
    EXPECT_EQ(run.message(), laidOut(""));
    // One tone is expected however often + or - was pressed, so these keys are silent even at the
    // limits. The prompt opens silently too, as ^L x gives just the reject tone; this tone belongs
    // to leaving the prompt.
    EXPECT_EQ(run.tones(), std::vector<ToneRecord>{(ToneRecord{880, 100})});
}

// The level starts at 1 and stays within 1 to 9: eleven presses of + stop at 9 and - at 1 changes
// nothing. Esc keeps the level reached and does not restore the old one: + + - goes 2, 3, 2 and
// stays 2. Code 43 is the plus sign, yet as an extended key it does not raise the level.
INSTANTIATE_TEST_SUITE_P(PlusMinusEnterEsc, LevelCommandTest,
                         ::testing::Values(LevelCase{"^L Enter", 1}, LevelCase{"^L + + Enter", 3},
                                           LevelCase{"^L + + - Esc", 2},
                                           LevelCase{"^L - - Enter", 1},
                                           LevelCase{"^L + + + + + + + + + + + Enter", 9},
                                           LevelCase{"^L ext:43 Enter", 1},
                                           // Extended keys with the codes of Enter and Esc
                                           // end the prompt too.
                                           LevelCase{"^L + ext:13", 2},
                                           LevelCase{"^L + + ext:27", 3}));

TEST(LevelCommandTest, ShowsThePromptWithTheLevel) {
    const ProgramRun run("^L + +");
    // The shown level follows each key while the prompt is still open, here from 1 to 3 after two
    // presses.
    EXPECT_EQ(run.panelRow(22), "Level = 3 ");
    EXPECT_EQ(run.panelRow(23), "  (+/-)   ");
    EXPECT_EQ(ProgramRun("^L x").tones(), std::vector<ToneRecord>{RejectTone});
}

TEST(ThoatCommandTest, SwitchesTheFullMoveForTheCurrentTurn) {
    // The Thoat on A1 steps straight up to A2 only with the full move.
    const std::string thoatStep = "Enter Up Enter";
    const ProgramRun full(thoatStep);
    EXPECT_EQ(full.panelRow(9), " 1 A1-A2  ");

    const ProgramRun off("^T " + thoatStep);
    ASSERT_TRUE(off.waiting());
    EXPECT_EQ(off.outcome.state.fullThoatMove, 0);
    EXPECT_EQ(off.outcome.state.movesPlayed, 0);
    // A single tone means that the pick-up on A1 was accepted and just the step to A2 refused. Had
    // the pick-up failed, the second Enter on the empty A2 would have sounded another.
    EXPECT_EQ(off.tones(), std::vector<ToneRecord>{RejectTone});

    EXPECT_EQ(ProgramRun("^T").message(), laidOut("Full thoat move off"));
    EXPECT_EQ(ProgramRun("^T ^T").message(), laidOut("Full thoat move on"));
}

TEST(SoundCommandTest, SilencesEveryTone) {
    EXPECT_EQ(ProgramRun("^Z").message(), laidOut("Sound off"));
    EXPECT_EQ(ProgramRun("^Z ^Z").message(), laidOut("Sound on"));
    // The first Enter falls on the empty square A2 and would sound the reject tone. Down and Right
    // then lead to B1 for a valid move, whose answer would sound the computer's tone. Both have to
    // stay silent.
    const ProgramRun off("^Z Up Enter Down Right Enter Up Enter");
    EXPECT_EQ(off.outcome.state.soundOn, 0);
    EXPECT_EQ(off.outcome.state.movesPlayed, 2);
    EXPECT_TRUE(off.tones().empty());
    // The tone after switching off and on again shows that the setting, and not the script, caused
    // the silence.
    EXPECT_EQ(ProgramRun("^Z ^Z Up Enter").tones(), std::vector<ToneRecord>{RejectTone});
}

TEST(CommandKeyTest, KeysWithoutACommandAreRejected) {
    // ^A and ^P are read in a turn but mean nothing; G is scan code 71's letter; a is not
    // read at all; an extended Enter is no cursor key.
    for (const char* key : {"^A", "^P", "G", "q", "a", "ext:13", "ext:1", "key:200"}) {
        const ProgramRun run(key);
        EXPECT_EQ(run.tones(), std::vector<ToneRecord>{RejectTone}) << key;
        EXPECT_EQ(run.outcome.state.movesPlayed, 0) << key;
    }
    // The letters of the cursor-pad codes as extended keys move the cursor like the pad.
    EXPECT_EQ(ProgramRun("ext:109 Enter ext:104 Enter").panelRow(9), " 1 B1-B2  ");
}

TEST(NewGameTest, KeepsSettingsAndResetsSidesAndBoard) {
    // Each setting is moved off its default before the new game. Level, think time, sound and the
    // Thoat's move must survive, while the sides, the side to move and the board's direction go
    // back. ^C leaves the person to move, so no computer move comes in between.
    const ProgramRun run("^L + Enter ^Z ^T ^C Tab ^N Y");
    ASSERT_TRUE(run.waiting());
    const ProgramState& state = run.outcome.state;
    EXPECT_EQ(state.level, 2);
    EXPECT_EQ(state.thinkTime, 30);
    EXPECT_EQ(state.soundOn, 0);
    EXPECT_EQ(state.fullThoatMove, 0);
    EXPECT_EQ(state.humanSide, Black);
    EXPECT_EQ(state.boardUpright, 1);
    EXPECT_EQ(run.outcome.record.sideToMove, Black);
    EXPECT_EQ(run.panelRow(4), " Or  Com  ");
    EXPECT_EQ(run.panelRow(6), " Bl  Plr  ");
}

TEST(ClockTest, ThePersonsClockRunsWhileWaitingAndAcrossMidnight) {
    // Twenty seconds from 23:59:50 end at 00:00:10. Counted in seconds of the day that is from
    // 86390 to 10, so a plain difference would be negative and the clock has to allow for the
    // change of day.
    ProgramRun run("wait:20000", 1, TimeOfDay{23, 59, 50, 0});
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(run.panelRow(7), " 0:00:20  ");
    // The other side's clock must stand still while the person thinks.
    EXPECT_EQ(run.panelRow(5), " 0:00:00  ");
    EXPECT_NEAR(run.outcome.state.clockTotal[index(Black)], 20.0, 0.05);
    const TimeOfDay end = run.backend.timeOfDay();
    EXPECT_EQ(end.hour, 0);
    EXPECT_EQ(end.minute, 0);
    EXPECT_EQ(end.second, 10);
}

TEST(ClockTest, ShowsMinutesAndHoursOfThinking) {
    // 3727000 milliseconds are 3727 seconds: 3600 + 2 * 60 + 7, shown as 1:02:07.
    const ProgramRun run("wait:3727000", 1);
    EXPECT_EQ(run.panelRow(7), " 1:02:07  ");
}

}  // namespace
}  // namespace orvak::testing
