/*
 * Checks the static evaluation in two ways. The first tests compare single parts, such as square
 * values, decided games, move count, material and threats, with figures written out here or summed
 * independently by moveAndMaterialTerms. The later ones use evaluate itself as the reference and
 * require the incremental route, prepareAfterMove or prepareAfterReply followed by
 * evaluateAfterMove, to give the same score for the same position. Scores are from the computer's
 * point of view, so most tests run with the computer on each side in turn.
 */
#include "engine/evaluate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "engine_fixture.h"
#include "positions.h"
#include "rules/make_move.h"
#include "rules/movegen.h"

namespace orvak {
namespace {

using testing::openingPosition;
using testing::Placed;
using testing::positionWith;

// The move count and material terms alone, summed without any range limit.
std::int32_t moveAndMaterialTerms(ProgramState& state, const Position& position, Side side) {
    // Gives the threat tests their baseline. The side examined is the one about to be answered, so
    // the moves counted are those of its opponent. The 32-bit sum lets a caller see how far a
    // total lies beyond the 16-bit range before evaluate limits it.
    MoveList moves;
    // The count is subtracted whichever side the computer plays; only the material below changes
    // sign with computerSide.
    std::int32_t f = -generateMoves(position, other(side), moves, state.fullThoatMove != 0);
    for (int s = 0; s < 2; ++s) {
        std::int32_t sum = 0;
        // Piece lists start at entry 1, so pieceCount is also the index of the last entry.
        for (int i = 1; i <= position.pieceCount[s]; ++i) {
            const Square square = position.pieces[s][i];
            sum += pieceValue[index(position.squares[index(square)])] +
                   pieceSquareValue(position, square);
        }
        f += s == index(state.computerSide) ? sum : -sum;
    }
    return f;
}

// Empty squares show the bare ring values: 5 on the edge rows and columns 3 and 12, then 10, 15,
// 18 and 20 in the centre. A Panthan or Dwar gets twice the ring value, so a Dwar on (9,9) gets 2
// * 18 = 36. A Princess gets 100 - 100 * ring, so on (4,4) she gets 100 - 1000 = -900, which makes
// the centre the costliest place for her. The other kinds listed get the plain ring value.
TEST(PieceSquareValue, RingsAndKinds) {
    struct Case {
        PieceCode code;
        int row;
        int column;
        int expected;
    };
    const Case cases[] = {
        {Empty, 3, 3, 5},
        {Empty, 4, 7, 10},
        {Empty, 10, 8, 15},
        {Empty, 6, 9, 18},
        {Empty, 7, 8, 20},
        {Empty, 8, 12, 5},
        {Panthan, 3, 3, 10},
        {pieceOf(Black, Dwar), 9, 9, 36},
        {Dwar, 7, 7, 40},
        {Warrior, 7, 7, 20},
        {Thoat, 11, 5, 10},
        {Princess, 7, 8, -1900},
        {pieceOf(Black, Princess), 12, 8, -400},
        {Princess, 4, 4, -900},
        {Chief, 5, 7, 15},
    };
    for (const Case& c : cases) {
        Position position = positionWith({});
        // The piece is put on the board only and not in a piece list, so the expected value has to
        // come from the square's contents.
        position.squares[index(makeSquare(c.row, c.column))] = c.code;
        EXPECT_EQ(pieceSquareValue(position, makeSquare(c.row, c.column)), c.expected)
            << "code " << int(c.code) << " at " << c.row << "," << c.column;
    }
}

TEST(PieceSquareValue, CornerPanthanAndMiddlePrincessWorth) {
    Position position = positionWith({{Panthan, 3, 12}, {Princess, 8, 7}});
    EXPECT_EQ(pieceValue[index(Panthan)] + pieceSquareValue(position, makeSquare(3, 12)), 110);
    // The ring penalty outweighs much of her base value: 5000 + 100 - 2000 leaves 3100 in the
    // centre.
    EXPECT_EQ(pieceValue[index(Princess)] + pieceSquareValue(position, makeSquare(8, 7)),
              5000 + 100 - 100 * 20);
}

TEST(PieceSquareValue, BorderSquaresOutsideTheTableAreRead) {
    const Position position = positionWith({});
    for (int square = 0; square < 256; ++square) {
        if (position.squares[square] == Border) {
            // 5 is the value of the outermost playing ring, so a Border square may not score below
            // it.
            EXPECT_GE(pieceSquareValue(position, static_cast<Square>(square)), 5);
        }
    }
}

// One finished game: the piece that made each capture, with Empty meaning that no such capture
// took place, and the score due for the given computer side.
struct DecidedCase {
    PieceCode chiefTakenBy;
    PieceCode princessTakenBy;
    Side computerSide;
    std::int16_t expected;
};

class DecidedGame : public EngineFixture, public ::testing::WithParamInterface<DecidedCase> {};

// A finished game has a fixed score, so the opening board left in place must not influence it, and
// neither may the side examined; both sides are tried against the same expected value.
TEST_P(DecidedGame, ScoresWithoutGeneratingMoves) {
    const DecidedCase& c = GetParam();
    setSides(c.computerSide);
    Position position = openingPosition();
    position.chiefTakenBy = c.chiefTakenBy;
    position.princessTakenBy = c.princessTakenBy;
    // 99 is a marker: generating moves into the shared list would replace the count.
    work.scratchMoves.count = 99;
    for (Side side : {Orange, Black}) {
        EXPECT_EQ(evaluate(state, position, side), c.expected);
    }
    EXPECT_EQ(work.scratchMoves.count, 99);
}

constexpr PieceCode OrangeChief = pieceOf(Orange, Chief);
constexpr PieceCode BlackChief = pieceOf(Black, Chief);

// A Chief taken by the enemy Chief wins for the capturer's side, while a Chief taken by any other
// kind is a draw, scored 0. A captured Princess wins for the capturer whatever its kind. Won or
// lost then depends on whether the capturer belongs to the computer.
INSTANTIATE_TEST_SUITE_P(
    Evaluation, DecidedGame,
    ::testing::Values(DecidedCase{OrangeChief, Empty, Orange, WonScore},
                      DecidedCase{BlackChief, Empty, Orange, LostScore},
                      DecidedCase{OrangeChief, Empty, Black, LostScore},
                      DecidedCase{BlackChief, Empty, Black, WonScore},
                      DecidedCase{Thoat, Empty, Orange, 0},
                      DecidedCase{pieceOf(Black, Panthan), Empty, Orange, 0},
                      // The Chief rule alone decides when both slots are set.
                      DecidedCase{Thoat, pieceOf(Black, Princess), Orange, 0},
                      DecidedCase{BlackChief, Princess, Orange, LostScore},
                      DecidedCase{OrangeChief, Princess, Black, LostScore},
                      // The Princess rule looks at the capturer's side, not its kind.
                      DecidedCase{Empty, BlackChief, Orange, LostScore},
                      DecidedCase{Empty, Panthan, Orange, WonScore},
                      DecidedCase{Empty, Princess, Black, LostScore},
                      DecidedCase{Empty, pieceOf(Black, Flier), Black, WonScore}));

class Evaluation : public EngineFixture {};

// In the opening the material of the two sides cancels out and no threat counts, so only the move
// count is left. Examining the human side makes the computer's moves the ones counted.
TEST_F(Evaluation, OpeningIsMinusTheComputersMoveCount) {
    for (Side computer : {Orange, Black}) {
        for (const bool fullThoat : {true, false}) {
            setSides(computer);
            state.fullThoatMove = fullThoat ? 1 : 0;
            const Position position = openingPosition();
            MoveList moves;
            const int count = generateMoves(position, computer, moves, fullThoat);
            // The moves are counted without a work copy or list: the shared work areas keep
            // what they held.
            Position untouched;
            // A non-zero fill makes even a write of zeros to the scratch position show up in the
            // memcmp below.
            std::memset(&untouched, 0x5A, sizeof untouched);
            work.scratchPosition = untouched;
            work.scratchMoves.count = 99;
            EXPECT_EQ(evaluate(state, position, state.humanSide), -count);
            EXPECT_EQ(work.scratchMoves.count, 99);
            EXPECT_EQ(std::memcmp(&work.scratchPosition, &untouched, sizeof untouched), 0);
        }
    }
}

// Orange's Chief on (7,7) with Black attackers around it; Orange examined, Black's moves counted.
struct ChiefThreatCase {
    // Only the first blackCount entries of black are placed. negations is the number of ordinary
    // pieces attacking the Chief, each of which flips the sign of the running total.
    const char* name;
    Placed black[4];
    int blackCount;
    int negations;
    int chiefTerm;  // 1: the Chief's threat before the negation, -1: after it, 0: none
};

// The order of the attackers changes the result, because a negation also flips whatever was added
// before it. With a base of m and a threat of t, a Chief met before the Panthan gives -(m + t),
// while one met after it gives -m + t. Two ordinary attackers cancel each other and leave m.
TEST_F(Evaluation, ThreatsToTheChiefNegateAndAddInWalkOrder) {
    const Placed orangeChief{OrangeChief, 7, 7};
    const Placed orangePrincess{Princess, 3, 12};
    const Placed blackPrincess{pieceOf(Black, Princess), 12, 4};
    const Placed panthanBelow{pieceOf(Black, Panthan), 8, 7};
    const Placed panthanBeside{pieceOf(Black, Panthan), 7, 8};
    const Placed blackChiefNear{BlackChief, 5, 5};
    const Placed blackChiefFar{BlackChief, 12, 3};
    const ChiefThreatCase cases[] = {
        {"none", {blackChiefFar, blackPrincess}, 2, 0, 0},
        {"one ordinary", {blackChiefFar, panthanBelow, blackPrincess}, 3, 1, 0},
        {"two ordinary", {blackChiefFar, panthanBelow, panthanBeside, blackPrincess}, 4, 2, 0},
        // The walk runs from the last move: the Panthan, listed after the Chief, comes first.
        {"chief listed first", {blackChiefNear, panthanBelow, blackPrincess}, 3, 1, -1},
        {"chief listed last", {panthanBelow, blackChiefNear, blackPrincess}, 3, 1, 1},
    };
    for (const Side computer : {Orange, Black}) {
        setSides(computer);
        // Orange is the side under threat, so the term counts in favour of a Black computer and
        // against an Orange one.
        const std::int32_t threat = computer == Black ? state.threatScore : -state.threatScore;
        for (const ChiefThreatCase& c : cases) {
            Position position = positionWith({orangeChief, orangePrincess});
            for (int k = 0; k < c.blackCount; ++k) {
                const Placed& piece = c.black[k];
                position.squares[index(makeSquare(piece.row, piece.column))] = piece.code;
                // Black's pieces are appended in the order of the case table, since list order
                // decides the order of the generated moves and so of the walk. The count is raised
                // first because entry 0 is not used.
                position.pieces[index(Black)][++position.pieceCount[index(Black)]] =
                    makeSquare(piece.row, piece.column);
            }
            std::int32_t expected = moveAndMaterialTerms(state, position, Orange);
            // These three steps replay the walk: a Chief term met early goes in before the sign
            // flips, a late one after them.
            if (c.chiefTerm == 1) {
                expected += threat;
            }
            for (int n = 0; n < c.negations; ++n) {
                expected = -expected;
            }
            if (c.chiefTerm == -1) {
                expected += threat;
            }
            EXPECT_EQ(evaluate(state, position, Orange), expected)
                << c.name << ", computer " << int(computer);
        }
    }
}

// Unlike attacks on the Chief, attacks on the Princess neither negate the total nor add up: three
// attackers bring the same single threat term as one.
TEST_F(Evaluation, ThePrincessThreatCountsOnceHoweverManyAttack) {
    const int attackerCounts[] = {0, 1, 3};
    for (const Side computer : {Orange, Black}) {
        setSides(computer);
        const std::int32_t threat = computer == Black ? state.threatScore : -state.threatScore;
        for (const int attackers : attackerCounts) {
            Position position = positionWith({{OrangeChief, 3, 12}, {Princess, 7, 7}});
            const Placed black[] = {{BlackChief, 12, 3},
                                    {pieceOf(Black, Panthan), 8, 7},
                                    {pieceOf(Black, Panthan), 7, 8},
                                    {pieceOf(Black, Panthan), 7, 6},
                                    {pieceOf(Black, Princess), 12, 5}};
            // The Chief and Princess at entries 0 and 4 are placed in every round. With one
            // attacker, entry 1 stands and entries 2 and 3 are skipped.
            for (int k = 0; k < 5; ++k) {
                const Placed& piece = black[k];
                // Entries 1-3 are the attackers; the first `attackers` of them stand.
                if (kindOf(piece.code) == Panthan && k > attackers) {
                    continue;
                }
                position.squares[index(makeSquare(piece.row, piece.column))] = piece.code;
                position.pieces[index(Black)][++position.pieceCount[index(Black)]] =
                    makeSquare(piece.row, piece.column);
            }
            // The baseline is worked out again for each count, because every added Panthan also
            // changes Black's material and moves.
            const std::int32_t expected =
                moveAndMaterialTerms(state, position, Orange) + (attackers > 0 ? threat : 0);
            EXPECT_EQ(evaluate(state, position, Orange), expected)
                << attackers << " attackers, computer " << int(computer);
        }
    }
}

// Orange with all its forces, its Chief attacking Black's lone Chief and a Panthan attacking
// Black's Princess: two threat terms on a lead of thousands pass the 16-bit range.
Position overwhelmingOrange() {
    return positionWith({{OrangeChief, 7, 4}, {Warrior, 3, 3},
                         {Padwar, 3, 4},      {Dwar, 3, 5},
                         {Flier, 3, 6},       {Flier, 3, 9},
                         {Dwar, 3, 10},       {Padwar, 3, 11},
                         {Warrior, 3, 12},    {Thoat, 4, 3},
                         {Thoat, 4, 12},      {Panthan, 4, 4},
                         {Panthan, 4, 5},     {Panthan, 4, 6},
                         {Panthan, 4, 7},     {Panthan, 4, 8},
                         {Panthan, 4, 9},     {Panthan, 4, 10},
                         {Panthan, 9, 10},    {Princess, 3, 8},
                         {BlackChief, 7, 7},  {pieceOf(Black, Princess), 10, 10}});
}

// Wrapping would reverse the verdict: 33000 stored in 16 bits becomes -32536, turning a winning
// total into a losing one. Limiting the sum keeps it at WonScore or LostScore.
TEST_F(Evaluation, SumsPastTheSixteenBitRangeAreClampedNotWrapped) {
    const Position position = overwhelmingOrange();

    setSides(Orange);
    // Black is examined and Orange's moves are counted, so the attacks on Black's Chief and
    // Princess each add one threat in the computer's favour.
    const std::int32_t lead =
        moveAndMaterialTerms(state, position, Black) + 2 * std::int32_t{state.threatScore};
    // Without this check the test could pass the wrong way, on a total that never left the 16-bit
    // range.
    ASSERT_GT(lead, 32767);
    EXPECT_EQ(evaluate(state, position, Black), WonScore);

    setSides(Black);
    // This is not simply the negative of lead: material and threats change sign with the computer
    // side, but the move count is subtracted in both cases.
    const std::int32_t deficit =
        moveAndMaterialTerms(state, position, Black) - 2 * std::int32_t{state.threatScore};
    ASSERT_LT(deficit, -32767);
    EXPECT_EQ(evaluate(state, position, Black), LostScore);
}

// evaluateAfterMove against evaluate after every move of the mover, for both computer sides.
void expectEvaluatedAfterEveryMove(ProgramState& state, const Position& position, Side mover) {
    // An ASSERT here leaves only this helper, so callers have to test HasFatalFailure before going
    // on. On return the state is left with Black as the computer side.
    MoveList moves;
    generateMoves(position, mover, moves, state.fullThoatMove != 0);
    for (const Side computer : {Orange, Black}) {
        state.computerSide = computer;
        state.humanSide = other(computer);
        AfterMoveEvaluation shared;
        // Prepared once from the position before the move and then used for all of the mover's
        // moves. It is prepared again for each computer side, since the sign of the material
        // depends on it.
        prepareAfterMove(state, position, mover, shared);
        for (int i = 1; i <= moves.count; ++i) {
            Position next = position;
            makeMove(moves.from[i], moves.to[i], mover, next);
            // After the move the opponent is the side examined, so evaluate counts the mover's
            // moves in the new position.
            ASSERT_EQ(evaluateAfterMove(state, shared, position, next, moves.from[i], moves.to[i]),
                      evaluate(state, next, other(mover)))
                << "move " << i << ", computer " << index(computer);
        }
    }
}

// What prepareAfterReply carries over a reply against prepareAfterMove on the position after
// it, and the evaluations after the mover's moves there against evaluate.
void expectPreparedAfterEveryReply(ProgramState& state, const Position& position, Side mover) {
    // Covers two plies: a reply by the other side, then a move by the mover. The computer side is
    // taken as the state holds it.
    MoveList replies;
    generateMoves(position, other(mover), replies, state.fullThoatMove != 0);
    AfterMoveEvaluation earlier;
    prepareAfterMove(state, position, mover, earlier);
    for (int i = 1; i <= replies.count; ++i) {
        Position next = position;
        makeMove(replies.from[i], replies.to[i], other(mover), next);
        AfterMoveEvaluation shared;
        // The carried data starts from the preparation made before the reply, and the fresh one
        // ignores it; both must agree on material, carries and the whole of listed.
        prepareAfterReply(state, earlier, next, replies.from[i], replies.to[i], shared);
        AfterMoveEvaluation fresh;
        prepareAfterMove(state, next, mover, fresh);
        ASSERT_EQ(shared.material, fresh.material) << "reply " << i;
        ASSERT_EQ(shared.carries, fresh.carries) << "reply " << i;
        ASSERT_EQ(std::memcmp(shared.listed, fresh.listed, sizeof fresh.listed), 0)
            << "reply " << i;
        MoveList moves;
        generateMoves(next, mover, moves, state.fullThoatMove != 0);
        // Samples every seventh move to limit the work inside the reply loop: of 20 moves, numbers
        // 1, 8 and 15 are tried.
        for (int k = 1; k <= moves.count; k += 7) {
            Position after = next;
            makeMove(moves.from[k], moves.to[k], mover, after);
            ASSERT_EQ(evaluateAfterMove(state, shared, next, after, moves.from[k], moves.to[k]),
                      evaluate(state, after, other(mover)))
                << "reply " << i << ", move " << k;
        }
    }
}

// The games vary the starting side, and games 0, 3, 6 and 9 run without the full Thoat move. Even
// plies get the check after each move, and every sixth ply also gets the more costly check over
// the replies.
TEST_F(Evaluation, AfterAMoveAsFromScratchThroughRandomGames) {
    std::mt19937 random(2718);
    int positions = 0;
    for (int game = 0; game < 10; ++game) {
        Position position = openingPosition();
        Side side = static_cast<Side>(game % 2);
        state.fullThoatMove = static_cast<std::uint8_t>(game % 3 != 0);
        for (int ply = 0; ply < 150; ++ply) {
            if (ply % 2 == 0) {
                expectEvaluatedAfterEveryMove(state, position, side);
                if (ply % 6 == 0) {
                    expectPreparedAfterEveryReply(state, position, side);
                }
                // A failed ASSERT in a helper does not end the test body, so the loop has to stop
                // here itself; the message gives the place to replay.
                if (HasFatalFailure()) {
                    FAIL() << "game " << game << " ply " << ply;
                }
                ++positions;
            }
            MoveList moves;
            const int count = generateMoves(position, side, moves, state.fullThoatMove != 0);
            if (count == 0) {
                break;
            }
            testing::playRandomMove(position, side, moves, random);
        }
    }
    // Ten games of 75 checked plies give at most 750 positions; this guards against games that end
    // so early that little was compared.
    EXPECT_GT(positions, 300);
}

// A middle game of random play, Black first.
Position randomMiddleGame(std::uint32_t seed, int plies) {
    // The seed fixes the game for a given standard library, but uniform_int_distribution may pick
    // differently in another one, so callers should not rely on an exact position.
    std::mt19937 random(seed);
    Position position = openingPosition();
    Side side = Black;
    for (int ply = 0; ply < plies; ++ply) {
        MoveList moves;
        const int count = generateMoves(position, side, moves, true);
        if (count == 0) {
            break;
        }
        const int pick = std::uniform_int_distribution<int>(1, count)(random);
        Position next = position;
        makeMove(moves.from[pick], moves.to[pick], side, next);
        // A move that takes a Chief or Princess is dropped, because a decided game would get a
        // fixed score and hide the terms being compared. The turn still passes, so the other side
        // plays next from the unchanged position.
        if (next.chiefTakenBy == Empty && next.princessTakenBy == Empty) {
            position = next;
        }
        side = other(side);
    }
    return position;
}

// Lists that do not match the board, entry by entry: a square listed twice, a listed square
// holding the other side's piece, a piece on the board that no list holds.
TEST_F(Evaluation, AfterAMoveAsFromScratchWhereTheListsDoNotMatchTheBoard) {
    const Position base = randomMiddleGame(99, 40);
    for (const Side side : {Orange, Black}) {
        const int count = base.pieceCount[index(side)];
        // Makes sure the random game left enough pieces for the altered lists to mean something.
        ASSERT_GT(count, 5);
        for (int i = 1; i <= count; ++i) {
            Position twice = base;
            // Entry i takes the square of the next entry, and the last wraps round to the first:
            // with 12 entries, entry 12 gets that of entry 1. The piece formerly at entry i stays
            // on the board unlisted.
            twice.pieces[index(side)][i] = base.pieces[index(side)][i % count + 1];
            Position foreign = base;
            // The square now listed holds the opponent's first piece, so code that trusts the
            // list's side rather than the board would count it wrongly.
            foreign.pieces[index(side)][i] = base.pieces[index(other(side))][1];
            Position unlisted = base;
            // Closes the gap by moving the later entries down one place, which keeps the list
            // contiguous from 1 while the board still holds the removed piece.
            for (int k = i; k < count; ++k) {
                unlisted.pieces[index(side)][k] = base.pieces[index(side)][k + 1];
            }
            --unlisted.pieceCount[index(side)];
            for (const Position& position : {twice, foreign, unlisted}) {
                // Each altered list is tried both as the mover's own and as the opponent's, since
                // the incremental route treats the two sides differently.
                for (const Side mover : {Orange, Black}) {
                    expectEvaluatedAfterEveryMove(state, position, mover);
                    if (HasFatalFailure()) {
                        FAIL() << "side " << index(side) << " entry " << i;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvak
