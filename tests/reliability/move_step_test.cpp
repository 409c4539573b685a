/*
 * Tests checkMoveStep, which compares the positions before and after a move and returns an empty
 * text when the step is consistent. A case makes one move on a copy of the opening position, then
 * may alter either position by hand. The table pairs sound steps with steps spoilt in one detail,
 * so a refusal points to the rule that detail breaks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/position.h"
#include "rules/invariants.h"
#include "rules/make_move.h"

namespace orvak {
namespace {

// A move of the opening position made with makeMove, then spoilt (or not) by `change`.
struct StepCase {
    const char* name;
    Square from;
    Square to;
    Side side;
    // Runs after makeMove and may alter `before` too, for states the opening position does not
    // have.
    std::function<void(Position& before, Position& after)> change;
    bool accepted;
};

// Squares of the opening position; the steps are bookkeeping, they need not be legal moves.
constexpr Square OrangePanthan = squareOf(0x47);
constexpr Square OrangePrincess = squareOf(0x37);
constexpr Square EmptySquare = squareOf(0x67);
constexpr Square BlackPanthan = squareOf(0xB7);

class MoveStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(MoveStepTest, JudgesTheStep) {
    const StepCase& step = GetParam();
    Position before{};
    setUpPosition(before);
    // Both positions start equal, so whatever differs later comes from makeMove or from `change`.
    Position after = before;
    makeMove(step.from, step.to, step.side, after);
    step.change(before, after);
    // The starting position must still be valid after `change`; otherwise a refusal could come
    // from a bad start rather than from the step.
    ASSERT_EQ(checkPosition(before), "");
    EXPECT_EQ(checkMoveStep(before, step.from, step.to, step.side, after).empty(), step.accepted)
        << checkMoveStep(before, step.from, step.to, step.side, after);
}

// For cases that judge makeMove's own result.
void unchanged(Position&, Position&) {}

// Several refused cases are near twins of accepted ones: Orange's move may set Orange's flag but
// not Black's, and a chief's capture passes until chiefTakenBy is emptied. Square 0x66 in
// AnotherSquareChanged is neither end of the move from 0x47 to 0x67.
INSTANTIATE_TEST_SUITE_P(
    Steps, MoveStepTest,
    ::testing::Values(
        StepCase{"PlainMove", OrangePanthan, EmptySquare, Orange, unchanged, true},
        StepCase{"Capture", OrangePanthan, BlackPanthan, Orange, unchanged, true},
        StepCase{"PrincessLongMoveSetsHerFlag", OrangePrincess, squareOf(0x77), Orange, unchanged,
                 true},
        // The computer's fallback sets the flag, then its nested turn may play another piece.
        StepCase{"OwnFlagSetWithAnotherPiece", OrangePanthan, EmptySquare, Orange,
                 [](Position&, Position& after) { after.escapeUsed[index(Orange)] = 1; }, true},
        StepCase{"OtherSidesFlagSet", OrangePanthan, EmptySquare, Orange,
                 [](Position&, Position& after) { after.escapeUsed[index(Black)] = 1; }, false},
        StepCase{"FlagCleared", OrangePanthan, EmptySquare, Orange,
                 [](Position& before, Position& after) {
                     // `after` was copied before this runs, so both flags are written here to form
                     // a step from 1 to 0.
                     before.escapeUsed[index(Orange)] = 1;
                     after.escapeUsed[index(Orange)] = 0;
                 },
                 false},
        StepCase{"ChiefCaptureFillsItsSlot", OrangePanthan, squareOf(0xC7), Orange, unchanged,
                 true},
        StepCase{"ChiefCaptureWithoutItsSlot", OrangePanthan, squareOf(0xC7), Orange,
                 [](Position&, Position& after) { after.chiefTakenBy = Empty; }, false},
        StepCase{"CaptureNotCounted", OrangePanthan, BlackPanthan, Orange,
                 [](Position&, Position& after) { ++after.pieceCount[index(Black)]; }, false},
        StepCase{"AnotherSquareChanged", OrangePanthan, EmptySquare, Orange,
                 [](Position&, Position& after) { after.squares[0x66] = pieceOf(Black, Thoat); },
                 false},
        StepCase{"PieceLeftBehind", OrangePanthan, EmptySquare, Orange,
                 [](Position& before, Position& after) {
                     // `before` still has the piece on its starting square, so copying it back
                     // leaves the same piece on both 0x47 and 0x67.
                     after.squares[index(OrangePanthan)] = before.squares[index(OrangePanthan)];
                 },
                 false},
        StepCase{"CaptureSlotWithoutCapture", OrangePanthan, EmptySquare, Orange,
                 [](Position&, Position& after) { after.chiefTakenBy = pieceOf(Orange, Panthan); },
                 false},
        StepCase{"MoveOfTheOtherSide", OrangePanthan, EmptySquare, Black, unchanged, false}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvak
