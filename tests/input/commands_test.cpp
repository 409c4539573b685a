/*
 * Feeds single keys to handleCommand and checks what each does to the move entry, the program
 * state, the move list, the side panel and the tones. GameHarness supplies the game, and Black's
 * moves are generated before a key is handled, because a chosen move is reported as an index into
 * that list. The fixture serves the tests of Tab and Ctrl-T, while the Enter cases build a fresh
 * harness for each row of a table.
 */
#include "input/commands.h"

#include <gtest/gtest.h>

#include <ostream>

#include "input/keys.h"
#include "rules/movegen.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

class CommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.startGame();
        // The last argument asks for the Thoat's full move, matching the switch at the start of a
        // game. A list made with false would already be the short one, and the first Ctrl-T would
        // seem to change nothing.
        generateMoves(harness.record.position, Black, harness.record.moves, true);
        entry.cursor = CursorStart[index(Black)];
    }
    GameHarness harness;
    MoveEntry entry;
};

TEST_F(CommandTest, InvertingRedrawsTheClocksWithoutChargingThem) {
    ProgramState& state = harness.state;
    // Five seconds pass without a look at the keyboard: nobody's time has been charged yet.
    harness.backend.delayMs(5000);
    handleCommand(harness.game, entry, KeyTab);
    EXPECT_EQ(state.boardUpright, 0);
    EXPECT_EQ(state.clockTotal[index(Black)], 0.0);
    EXPECT_EQ(state.clockTotal[index(Orange)], 0.0);
    // Inverting puts Black's name and clock on rows 4 and 5, above Orange's on 6 and 7.
    EXPECT_EQ(harness.panelRow(4), " Bl  Plr  ");
    EXPECT_EQ(harness.panelRow(5), " 0:00:00  ");
    EXPECT_EQ(harness.panelRow(6), " Or  Com  ");
    EXPECT_EQ(harness.panelRow(7), " 0:00:00  ");
    EXPECT_EQ(state.messageShown, 0);
    EXPECT_FALSE(entry.moveChosen);
}

TEST_F(CommandTest, TheThoatSwitchChangesTheMovesOfThisTurn) {
    MoveList withoutFull{};
    generateMoves(harness.record.position, Black, withoutFull, false);
    // Unless some move needs the full Thoat move, the counts below would agree whatever the switch
    // did.
    ASSERT_LT(withoutFull.count, harness.record.moves.count);
    handleCommand(harness.game, entry, KeyCtrlT);
    EXPECT_EQ(harness.state.fullThoatMove, 0);
    EXPECT_EQ(harness.record.moves.count, withoutFull.count);
    handleCommand(harness.game, entry, KeyCtrlT);
    EXPECT_EQ(harness.state.fullThoatMove, 1);
    EXPECT_GT(harness.record.moves.count, withoutFull.count);
}

struct EnterCase {
    const char* name;
    const char* selected;  // "" for none
    const char* cursor;
    const char* selectedAfter;
    bool moveChosen;
    bool rejected;
};

void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterTest : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterTest, PicksUpPutsDownOrRejects) {
    const EnterCase& c = GetParam();
    GameHarness harness;
    harness.startGame();
    generateMoves(harness.record.position, Black, harness.record.moves, true);
    MoveEntry entry;
    entry.selected = *c.selected != '\0' ? sq(c.selected) : squareOf(0);
    entry.cursor = sq(c.cursor);
    handleCommand(harness.game, entry, KeyEnter);
    EXPECT_EQ(entry.selected, *c.selectedAfter != '\0' ? sq(c.selectedAfter) : squareOf(0));
    EXPECT_EQ(entry.moveChosen, c.moveChosen);
    EXPECT_EQ(entry.found, c.moveChosen);
    // A rejection is known by its tone, so a sound in an accepted case fails too.
    EXPECT_EQ(harness.tones().empty(), !c.rejected);
    if (c.moveChosen) {
        EXPECT_EQ(harness.record.moves.from[entry.moveIndex], sq(c.selected));
        EXPECT_EQ(harness.record.moves.to[entry.moveIndex], sq(c.cursor));
    }
}

// With B1 picked up, Enter on C1 keeps B1 in silence, and Enter on B5 keeps it but sounds a tone.
// Enter on B2 chooses the move, and B1 stays selected then as well.
INSTANTIATE_TEST_SUITE_P(
    OpeningPosition, EnterTest,
    ::testing::Values(EnterCase{"PicksUpOwnPiece", "", "B1", "B1", false, false},
                      EnterCase{"RejectsEmptySquare", "", "B2", "", false, true},
                      EnterCase{"RejectsEnemyPiece", "", "B8", "", false, true},
                      EnterCase{"CancelsOnTheSameSquare", "B1", "B1", "", false, false},
                      EnterCase{"IgnoresAnotherOwnPiece", "B1", "C1", "B1", false, false},
                      EnterCase{"MakesALegalMove", "B1", "B2", "B1", true, false},
                      EnterCase{"RejectsAnIllegalTarget", "B1", "B5", "B1", false, true}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvak::testing
