/*
 * Checks that the computer allocates no memory while it thinks: in a plain search, in whole turns
 * and in the stronger search. A test builds its platform, state and position first, starts the
 * counter, runs the engine code and then expects a count of zero. That order matters, because what
 * is set up before the start stays out of the count. Further checks show that the measured code
 * really did its work.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "display/panel.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "engine/strong_choice.h"
#include "engine/strong_search.h"
#include "engine_fixture.h"
#include "game/clock.h"
#include "game/computer_turn.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "positions.h"
#include "rules/movegen.h"

#include "alloc_counter.h"

namespace orvak {
namespace {

class NoAllocation : public EngineFixture {};

TEST_F(NoAllocation, CompleteSearch) {
    const Position position = testing::openingPosition();
    MoveList moves{};
    generateMoves(position, Orange, moves, true);
    SearchContext search = context();
    std::int16_t start = 1;
    test_support::startCountingAllocations();
    searchComputer(search, 2, moves, position, WonScore, start, Move{});
    EXPECT_EQ(test_support::countedAllocations(), 0);
    // A search that returned at once would also count zero allocations; more than 1000 evaluations
    // show that it really ran.
    EXPECT_GT(search.evaluations, 1000u);
}

TEST(NoAllocationTurn, ComputerTurnsInTheOpeningLaterAndThroughTheEscape) {
    HeadlessBackend backend;
    Platform platform(backend);
    ProgramState state;
    state.soundOn = 0;
    GameRecord record;
    std::memset(&record, 0, sizeof record);
    Game game(platform, state, record);
    platform.setGraphicsMode();
    platform.seedRandom(5);
    resetClocks(platform, state);

    // A Black Panthan takes Orange's Princess whatever Orange's Warrior does.
    const Position attacked = testing::positionWith({{pieceOf(Orange, Chief), 3, 12},
                                                     {Warrior, 5, 5},
                                                     {Princess, 7, 7},
                                                     {pieceOf(Black, Chief), 12, 7},
                                                     {pieceOf(Black, Panthan), 8, 7},
                                                     {pieceOf(Black, Princess), 12, 5}});
    // With only two Warrior moves on offer the Princess can be taken after either, so the turn has
    // to go on to the Escape, which picks its square in a nested turn.
    const MoveList warriorOnly = testing::listOf(
        {{makeSquare(5, 5), makeSquare(5, 3)}, {makeSquare(5, 5), makeSquare(3, 5)}});
    test_support::startCountingAllocations();
    for (const std::uint8_t opening : {1, 0}) {
        state.openingPhase = opening;
        // A turn in the opening cuts the list in record.moves, so position and moves are built
        // afresh and the round with openingPhase 0 starts from a full list.
        setUpPosition(record.position);
        generateMoves(record.position, Orange, record.moves, true);
        computerTurn(game);
    }
    record.position = attacked;
    record.moves = warriorOnly;
    computerTurn(game);
    EXPECT_EQ(test_support::countedAllocations(), 0);
    // Without this check, a turn that settled on a Warrior move would pass with the Escape left
    // unmeasured.
    EXPECT_EQ(record.position.escapeUsed[index(Orange)], 1);
}

TEST(NoAllocationStrong, SearchesAndTurnsOfTheStrongerComputer) {
    // Its table and areas are set up before the counting starts, as before a game.
    StrongSearch& search = sharedStrongSearch();
    HeadlessBackend backend;
    Platform platform(backend);
    ProgramState state;
    state.soundOn = 0;
    GameRecord record;
    std::memset(&record, 0, sizeof record);
    Game game(platform, state, record);
    platform.setGraphicsMode();
    platform.seedRandom(5);
    resetClocks(platform, state);
    PanelChoiceHooks hooks(game);
    std::uint8_t blink = 1;
    test_support::startCountingAllocations();
    StrongQuestion question;
    question.side = Orange;
    const StrongAnswer answer =
        search.search(testing::openingPosition(), question, strongLimits(9), &hooks, blink);
    // Move count and phase go together: 0 moves played with the opening on, 9 with it off.
    for (const std::uint16_t played : {0, 9}) {
        state.openingPhase = played == 0 ? 1 : 0;
        state.movesPlayed = played;
        setUpPosition(record.position);
        generateMoves(record.position, Orange, record.moves, true);
        chooseStrongMove(EngineSettings(state), game.engineWork, record, record.moves, hooks,
                         {9, 0, true});
    }
    EXPECT_EQ(test_support::countedAllocations(), 0);
    // Many more positions than the table has entries.
    EXPECT_EQ(answer.nodes, strongLimits(9).nodes);
}

}  // namespace
}  // namespace orvak
