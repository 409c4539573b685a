#include "game/computer_turn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/panel.h"
#include "game/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "positions.h"
#include "rules/escape.h"
#include "rules/make_move.h"
#include "rules/movegen.h"
#include "rules/threats.h"

namespace orvak {
namespace {

using testing::listOf;
using testing::openingPosition;
using testing::positionWith;

constexpr PieceCode OrangeChief = pieceOf(Orange, Chief);
constexpr PieceCode BlackChief = pieceOf(Black, Chief);
constexpr PieceCode BlackPrincess = pieceOf(Black, Princess);
constexpr PieceCode BlackPanthan = pieceOf(Black, Panthan);

const ToneRecord TurnEnd{220, 500};
const ToneRecord NoMove{800, 250};

// The computer plays Orange on a headless machine, past the opening unless told otherwise.
class MoveChoice : public ::testing::Test {
  protected:
    MoveChoice() {
        std::memset(&record, 0, sizeof record);
        platform.setGraphicsMode();
        platform.seedRandom(1234);
        state.level = 9;
        state.thinkTime = LevelTimes[9];
        state.openingPhase = 0;
        state.movesPlayed = 20;
        resetClocks(platform, state);
        record.turnStart = clockSeconds(platform, state);
        platform.writeCellChar(5, 2, 'x');
    }

    void setPosition(const Position& position) {
        record.position = position;
        generateMoves(record.position, state.computerSide, record.moves, state.fullThoatMove != 0);
    }

    // The computer's turn; its move goes to the record as the game puts it there.
    void play() {
        choice = computerTurn(game);
        record.moveFrom = choice.move.from;
        record.moveTo = choice.move.to;
    }

    // The three message lines, 30 characters.
    std::string message() const {
        std::string text;
        for (int row = 22; row <= 24; ++row) {
            for (int column = 1; column <= 10; ++column) {
                text += platform.readCellChar(column, row);
            }
        }
        return text;
    }
    static std::string shown(const std::string& text) {
        return text + std::string(30 - text.size(), ' ');
    }

    // The search writes the thinking mark over the 'x' that each test starts with.
    bool searched() const { return platform.readCellChar(5, 2) != 'x'; }

    HeadlessBackend backend;
    Platform platform{backend};
    ProgramState state;
    GameRecord record;
    Game game{platform, state, record};
    ComputerChoice choice{};
};

// Orange's Princess on (7,7) is taken by a Black Panthan whatever Orange's Warrior does; the
// other pieces are placed by each test.
Position princessUnderAttack(std::initializer_list<testing::Placed> extra = {}) {
    Position position = positionWith({{OrangeChief, 3, 12}, {Warrior, 5, 5}});
    const auto place = [&position](const testing::Placed& piece) {
        const Square square = makeSquare(piece.row, piece.column);
        const Side side = isOrangePiece(piece.code) ? Orange : Black;
        position.squares[index(square)] = piece.code;
        position.pieces[index(side)][++position.pieceCount[index(side)]] = square;
    };
    for (const testing::Placed& piece : extra) {
        if (isOrangePiece(piece.code)) {
            place(piece);
        }
    }
    place({Princess, 7, 7});
    place({BlackChief, 12, 7});
    place({BlackPanthan, 8, 7});
    for (const testing::Placed& piece : extra) {
        if (isBlackPiece(piece.code)) {
            place(piece);
        }
    }
    place({BlackPrincess, 12, 5});
    return position;
}

// Only the Warrior's moves are offered, so every choice leaves the Princess to be taken.
MoveList warriorMoves() {
    const Square warrior = makeSquare(5, 5);
    return listOf(
        {{warrior, makeSquare(5, 3)}, {warrior, makeSquare(3, 5)}, {warrior, makeSquare(7, 5)}});
}

// Whether the person can answer the move by taking Orange's Princess or Chief.
bool unsafeFor(const Position& position, Square from, Square to) {
    Position after = position;
    makeMove(from, to, Orange, after);
    MoveList replies;
    generateMoves(after, Black, replies, true);
    return princessInDanger(replies, Orange, after) || chiefMeetsChief(replies, Orange, after);
}

TEST_F(MoveChoice, ChiefTakesChiefAtOnceInTheOpeningToo) {
    for (const std::uint8_t opening : {0, 1}) {
        state.openingPhase = opening;
        setPosition(positionWith({{OrangeChief, 7, 5},
                                  {Warrior, 3, 3},
                                  {Thoat, 9, 6},
                                  {Princess, 3, 11},
                                  {BlackChief, 7, 7},
                                  {BlackPrincess, 12, 10}}));
        ASSERT_GT(record.moves.count, 2);
        play();
        EXPECT_EQ(record.moveFrom, makeSquare(7, 5));
        EXPECT_EQ(record.moveTo, makeSquare(7, 7));
        EXPECT_EQ(record.moves.count, 1);
        EXPECT_FALSE(searched());
    }
    EXPECT_EQ(backend.tones(), (std::vector<ToneRecord>{TurnEnd, TurnEnd}));
}

// Black's Princess in the corner (12,12) with Orange Panthans on every square she could reach,
// three of them able to take her, and both Chiefs far apart. She cannot be saved, so every quiet
// move that keeps her boxed in scores 32767 as well, and the search, which tries a capture of a
// Princess last, would settle on the first of them.
Position boxedInPrincess() {
    Position position = positionWith({{OrangeChief, 3, 3}, {BlackChief, 7, 3}});
    const auto place = [&position](PieceCode code, int row, int column) {
        const Square square = makeSquare(row, column);
        const Side side = isOrangePiece(code) ? Orange : Black;
        position.squares[index(square)] = code;
        position.pieces[index(side)][++position.pieceCount[index(side)]] = square;
    };
    for (int row = 9; row <= 12; ++row) {
        for (int column = 9; column <= 12; ++column) {
            if (row != 12 || column != 12) {
                place(Panthan, row, column);
            }
        }
    }
    place(Princess, 3, 12);
    place(BlackPrincess, 12, 12);
    return position;
}

TEST_F(MoveChoice, ThePersonsPrincessIsTakenAtOnceInTheOpeningToo) {
    for (const std::uint8_t opening : {0, 1}) {
        state.openingPhase = opening;
        setPosition(boxedInPrincess());
        ASSERT_GT(record.moves.count, 2);
        play();
        // Of the three captures the last in the list is kept: the Panthan on (12,11).
        EXPECT_EQ(record.moveFrom, makeSquare(12, 11)) << "opening " << int{opening};
        EXPECT_EQ(record.moveTo, makeSquare(12, 12)) << "opening " << int{opening};
        EXPECT_EQ(record.moves.count, 1);
        EXPECT_FALSE(searched());
    }
    EXPECT_EQ(backend.tones(), (std::vector<ToneRecord>{TurnEnd, TurnEnd}));
}

TEST_F(MoveChoice, AChiefCaptureStillGoesBeforeAPrincessCapture) {
    // Orange's Chief on (7,5) can take Black's on (7,7); a Thoat on (10,11) can take Black's
    // Princess on (12,12). Either wins; the Chief's capture stays the one played.
    setPosition(positionWith({{OrangeChief, 7, 5},
                              {Thoat, 10, 11},
                              {Princess, 3, 11},
                              {BlackChief, 7, 7},
                              {BlackPrincess, 12, 12}}));
    play();
    EXPECT_EQ(record.moveFrom, makeSquare(7, 5));
    EXPECT_EQ(record.moveTo, makeSquare(7, 7));
    EXPECT_FALSE(searched());
}

TEST_F(MoveChoice, ASingleMoveIsPlayedWithoutSearchOrCheck) {
    record.position = princessUnderAttack();
    record.moves = listOf({{makeSquare(5, 5), makeSquare(7, 5)}});
    play();
    EXPECT_EQ(record.moveFrom, makeSquare(5, 5));
    EXPECT_EQ(record.moveTo, makeSquare(7, 5));
    EXPECT_FALSE(searched());
    EXPECT_EQ(record.position.escapeUsed[index(Orange)], 0);
    EXPECT_EQ(state.messageShown, 0);
    EXPECT_EQ(backend.tones(), (std::vector<ToneRecord>{TurnEnd}));
}

TEST_F(MoveChoice, ASafeBestMoveIsPlayed) {
    setPosition(princessUnderAttack());
    play();
    EXPECT_TRUE(searched());
    EXPECT_EQ(record.position.escapeUsed[index(Orange)], 0);
    EXPECT_EQ(state.messageShown, 0);
    EXPECT_FALSE(unsafeFor(record.position, record.moveFrom, record.moveTo));
    EXPECT_EQ(backend.tones(), (std::vector<ToneRecord>{TurnEnd}));
}

TEST_F(MoveChoice, OnceTheTimeIsOverTheTurnWalksDownToASafeEntry) {
    setPosition(princessUnderAttack());
    state.thinkTime = LevelTimes[1];
    record.turnStart = clockSeconds(platform, state) - 100;
    play();
    EXPECT_EQ(record.timeLeft, 0);
    EXPECT_FALSE(unsafeFor(record.position, record.moveFrom, record.moveTo));
    EXPECT_EQ(record.position.escapeUsed[index(Orange)], 0);
    EXPECT_EQ(state.messageShown, 0);
}

TEST_F(MoveChoice, AnUnsafeChoiceFallsBackOnTheEscape) {
    record.position = princessUnderAttack();
    record.moves = warriorMoves();
    play();
    EXPECT_EQ(message(), shown("  Escape"));
    EXPECT_EQ(record.position.escapeUsed[index(Orange)], 1);
    EXPECT_EQ(record.moveFrom, makeSquare(7, 7));
    EXPECT_GT(std::abs(rowOf(record.moveTo) - 7), 3);
    EXPECT_GT(std::abs(columnOf(record.moveTo) - 7), 3);
    EXPECT_EQ(record.position.squares[index(record.moveTo)], Empty);
    // The nested turn and the turn that failed each end with the tone and charge the clock.
    EXPECT_EQ(backend.tones(), (std::vector<ToneRecord>{TurnEnd, TurnEnd}));
    EXPECT_NEAR(state.clockTotal[index(Orange)], 0.5, 0.011);
    EXPECT_NE(choice.outcome, ChoiceOutcome::NoMove);
}

TEST_F(MoveChoice, EscapeListHoldsEveryFarEmptySquareInRandomOrder) {
    record.position = princessUnderAttack();
    record.moves = warriorMoves();
    play();
    // The list handed to the nested turn is the turn's own list.
    const MoveList& escape = record.moves;
    int expected = 0;
    for (int row = 3; row <= 12; ++row) {
        for (int column = 3; column <= 12; ++column) {
            expected += record.position.squares[index(makeSquare(row, column))] == Empty &&
                        std::abs(row - 7) > 3 && std::abs(column - 7) > 3;
        }
    }
    EXPECT_EQ(escape.count, expected);
    for (int i = 1; i <= escape.count; ++i) {
        EXPECT_EQ(escape.from[i], makeSquare(7, 7));
    }
}

// The fair Escape binds only the person: the computer's Escape lands on empty squares, so its
// turn plays the same move from the same list with the setting on.
TEST(MoveChoiceFairEscape, ChangesNothingOfTheComputersEscape) {
    struct Turn : MoveChoice {
        void TestBody() override {}
        using MoveChoice::backend;
        using MoveChoice::play;
        using MoveChoice::record;
        using MoveChoice::state;
    };
    Turn plain;
    Turn fair;
    fair.state.fairEscape = 1;
    for (Turn* turn : {&plain, &fair}) {
        turn->record.position = princessUnderAttack();
        turn->record.moves = warriorMoves();
        turn->play();
    }
    EXPECT_EQ(fair.record.position.escapeUsed[index(Orange)], 1);
    EXPECT_EQ(fair.record.moveFrom, plain.record.moveFrom);
    EXPECT_EQ(fair.record.moveTo, plain.record.moveTo);
    EXPECT_EQ(fair.backend.tones(), plain.backend.tones());
    const MoveList& escapes = plain.record.moves;
    ASSERT_EQ(fair.record.moves.count, escapes.count);
    for (int i = 1; i <= escapes.count; ++i) {
        EXPECT_EQ(fair.record.moves.to[i], escapes.to[i]);
        EXPECT_TRUE(escapeTargetAllowed(plain.record.position.squares[index(escapes.to[i])], true));
    }
}

TEST_F(MoveChoice, WithTheEscapeUsedTheTrappedPrincessTakesTheChief) {
    // An Orange Thoat can take Black's Chief on (12,7).
    record.position = princessUnderAttack({{Thoat, 10, 6}});
    record.position.escapeUsed[index(Orange)] = 1;
    record.moves = warriorMoves();
    play();
    EXPECT_EQ(message(), shown(" Princess  trapped"));
    EXPECT_EQ(record.moveFrom, makeSquare(10, 6));
    EXPECT_EQ(record.moveTo, makeSquare(12, 7));
    EXPECT_EQ(backend.tones(), (std::vector<ToneRecord>{TurnEnd, TurnEnd}));
}

TEST_F(MoveChoice, WithTheEscapeUsedAndNoCaptureTheUnsafeMoveStands) {
    record.position = princessUnderAttack();
    record.position.escapeUsed[index(Orange)] = 1;
    record.moves = warriorMoves();
    play();
    EXPECT_EQ(message(), shown(" Princess  trapped"));
    EXPECT_EQ(record.moveFrom, makeSquare(5, 5));
    EXPECT_EQ(backend.tones(), (std::vector<ToneRecord>{TurnEnd}));
    EXPECT_NE(choice.outcome, ChoiceOutcome::NoMove);
}

TEST_F(MoveChoice, AnEscapeWithNowhereToGoEndsTheGameDrawn) {
    // Every square more than three rows and columns from (7,7) is taken.
    record.position = princessUnderAttack({{Thoat, 3, 3},
                                           {Thoat, 3, 11},
                                           {pieceOf(Black, Warrior), 11, 3},
                                           {pieceOf(Black, Warrior), 11, 11},
                                           {pieceOf(Black, Warrior), 11, 12},
                                           {pieceOf(Black, Padwar), 12, 3},
                                           {pieceOf(Black, Padwar), 12, 11},
                                           {pieceOf(Black, Padwar), 12, 12}});
    record.moves = warriorMoves();
    play();
    EXPECT_EQ(record.moves.count, 0);
    EXPECT_EQ(choice.outcome, ChoiceOutcome::NoMove);
    EXPECT_EQ(message(), shown("Game drawn--no moves"));
    EXPECT_EQ(backend.tones(), (std::vector<ToneRecord>{NoMove, TurnEnd, TurnEnd}));
    // The nested turn leaves the unsafe choice as it was.
    EXPECT_EQ(record.moveFrom, makeSquare(5, 5));
}

TEST_F(MoveChoice, TheOpeningChoiceNeverMovesThePrincess) {
    state.openingPhase = 1;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        platform.seedRandom(seed);
        state.movesPlayed = static_cast<std::uint16_t>(seed % 4);
        setPosition(openingPosition());
        const Square princess = record.position.pieces[index(Orange)][20];
        play();
        EXPECT_NE(record.moveFrom, princess) << "seed " << seed;
        for (int i = 1; i <= record.moves.count; ++i) {
            EXPECT_NE(record.moves.from[i], princess) << "seed " << seed;
        }
        EXPECT_TRUE(searched());
        platform.writeCellChar(5, 2, 'x');
    }
}

// The opening's list after its cuts, from `candidates` moves besides the Princess's.
struct OpeningCase {
    int candidates;
    std::uint16_t movesPlayed;
    int minimum;
    int maximum;
};

class OpeningCuts : public MoveChoice, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningCuts, KeepsAShareOfTheCandidates) {
    const OpeningCase& c = GetParam();
    state.openingPhase = 1;
    state.movesPlayed = c.movesPlayed;
    record.position = openingPosition();
    MoveList all;
    generateMoves(record.position, Orange, all, true);
    const Square princess = record.position.pieces[index(Orange)][20];
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        platform.seedRandom(seed);
        MoveList& list = record.moves;
        list.count = 0;
        // The Princess's moves, then the others, repeated where more are wanted.
        for (int i = 1; i <= all.count; ++i) {
            if (all.from[i] == princess) {
                list.append(all.from[i], all.to[i]);
            }
        }
        for (int n = 0; n < c.candidates; ++n) {
            int i = 1 + n % all.count;
            while (all.from[i] == princess) {
                i = 1 + i % all.count;
            }
            list.append(all.from[i], all.to[i]);
        }
        play();
        EXPECT_GE(list.count, c.minimum) << "seed " << seed;
        EXPECT_LE(list.count, c.maximum) << "seed " << seed;
        EXPECT_NE(record.moveFrom, princess);
    }
}

INSTANTIATE_TEST_SUITE_P(MoveChoice, OpeningCuts,
                         ::testing::Values(OpeningCase{30, 0, 5, 5}, OpeningCase{30, 1, 5, 5},
                                           OpeningCase{30, 2, 15, 15}, OpeningCase{30, 9, 15, 15},
                                           // 41 or more are first cut to 36-40.
                                           OpeningCase{45, 0, 6, 6}, OpeningCase{45, 5, 18, 20},
                                           // A cut to nothing keeps the first move.
                                           OpeningCase{4, 0, 1, 1}, OpeningCase{1, 3, 1, 1}));

TEST_F(MoveChoice, AnOpeningListOfPrincessMovesOnlyKeepsThem) {
    state.openingPhase = 1;
    record.position = openingPosition();
    const Square princess = record.position.pieces[index(Orange)][20];
    record.moves = listOf(
        {{princess, makeSquare(5, 6)}, {princess, makeSquare(5, 7)}, {princess, makeSquare(6, 8)}});
    play();
    EXPECT_EQ(record.moves.count, 1);
    EXPECT_EQ(record.moveFrom, princess);
    EXPECT_EQ(record.moveTo, record.moves.to[1]);
}

TEST_F(MoveChoice, ShuffleRunsKeepsMovesWithinTheirRuns) {
    setPosition(openingPosition());
    const MoveList before = record.moves;
    bool changed = false;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        platform.seedRandom(seed);
        MoveList list = before;
        PanelChoiceHooks hooks(game);
        shuffleRuns(record.position, list, hooks);
        for (int i = 1; i <= list.count; ++i) {
            EXPECT_EQ(record.position.squares[index(list.from[i])],
                      record.position.squares[index(before.from[i])])
                << "entry " << i;
            changed = changed || list.from[i] != before.from[i] || list.to[i] != before.to[i];
        }
    }
    EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace orvak
