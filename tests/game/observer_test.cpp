// What the game tells its observers: every observer of a run sees the same events in the order
// they happen, from the game's start to its end, with the turns, the results, the settings, the
// messages and move entry.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/commit_move.h"
#include "game/game.h"
#include "game/game_loop.h"
#include "lab/notation.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

std::string nameOf(Square square) {
    return squareText(square);
}

// Writes every event down as a line of text.
class EventLog final : public GameObserver {
  public:
    void gameStarted(const GameView&) override { add("started"); }
    // The side to move and whether the computer plays it go into one line, so the expected lists
    // check both at once, as in "turn Orange computer".
    void turnStarted(const GameView&, Side side, bool byComputer) override {
        add(std::string("turn ") + (side == Black ? "Black" : "Orange") +
            (byComputer ? " computer" : " person"));
    }
    // Square 0 stands for no square and is written "-". "entry B1 -" is a cursor on B1 with
    // nothing picked up, and "entry - -" is the entry when neither square is set.
    void entryChanged(const GameView&, Square cursor, Square selected) override {
        add("entry " + (cursor == squareOf(0) ? "-" : nameOf(cursor)) + " " +
            (selected == squareOf(0) ? "-" : nameOf(selected)));
    }
    void messageShown(const GameView&, std::string_view text) override {
        add("message '" + std::string(text) + "'");
    }
    void settingChanged(const GameView&, Setting setting) override {
        add("setting " + std::to_string(static_cast<int>(setting)));
    }
    // The suffix appears when the mover is no longer the side to move in the record. Expected
    // lines without it therefore prove that observers hear of a turn before the record passes the
    // move to the other side.
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override {
        add("committed " + std::to_string(turn.number) + " " + nameOf(turn.move.from) +
            (turn.captured != Empty ? "x" : "-") + nameOf(turn.move.to) +
            (turn.byComputer ? " computer" : " person") +
            (turn.side == game.record.sideToMove ? "" : " (not the side to move)"));
    }
    // The winner is looked at only when the result is not a draw. The kind of ending is logged as
    // its number, so renumbering that enum changes the expected text.
    void gameOver(const GameView&, GameResult result) override {
        add("over " + std::to_string(static_cast<int>(result.end)) +
            (result.drawn() ? " drawn" : (result.winner == Black ? " Black" : " Orange")));
    }
    void gameLeft(const GameView&) override { add("left"); }

    std::vector<std::string> events;

  private:
    void add(std::string event) { events.push_back(std::move(event)); }
};

TEST(ObserverTest, EveryObserverSeesTheWholeGameInOrder) {
    HeadlessBackend backend;
    Platform platform{backend};
    // Sound off, the board turned and back, a move, the computer's answer, then Quit.
    queueKeys(backend, "^Z Tab Tab Right Enter Up Enter ^Q Y");
    EventLog first;
    EventLog second;
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 1;
    options.observers.add(first);
    options.observers.add(second);
    ASSERT_EQ(runProgram(platform, options), 0);

    EXPECT_EQ(first.events, second.events);
    const std::vector<std::string> expected = {
        "started",
        "turn Black person",
        "entry A1 -",
        // The title's notice is cleared by the first key.
        "message ''",
        "message 'Sound off'",
        "setting 2",
        "message ''",
        "message '  Invert    board'",
        "message ''",
        "setting 5",
        "message '  Invert    board'",
        "message ''",
        "setting 5",
        "entry B1 -",
        "entry B1 B1",
        "entry B2 B1",
        "entry - -",
        "message ''",
        "committed 1 B1-B2 person",
        "turn Orange computer",
        "message ''",
        "committed 2 G9-D6 computer",
        "turn Black person",
        "entry A1 -",
        "message 'Quit game?  (Y/N)'",
        "entry - -",
        "left",
    };
    EXPECT_EQ(first.events, expected);
}

TEST(ObserverTest, AWinningMoveIsCommittedThenTheGameIsOver) {
    GameHarness harness;
    EventLog log;
    ObserverList observers;
    observers.add(log);
    Game game(harness.platform, harness.state, harness.record, observers);
    newGame(game);
    // The pieces are placed after newGame so that the commit sees just these five. Capitals are
    // Orange and small letters Black: the Panthan on E4 takes the Princess on E5.
    harness.setBoard(boardText({{"A9", 'C'}, {"E5", 'R'}, {"E4", 'p'}, {"A0", 'c'}, {"J0", 'r'}}));
    commitMove(game, {sq("E4"), sq("E5")}, Black);
    // The capture message comes first, then the commit, then the result. No turn starts for Orange
    // after that.
    EXPECT_EQ(log.events, (std::vector<std::string>{"message ' Princess  captured'",
                                                    "committed 1 E4xE5 person", "over 0 Black"}));
}

// Counts the games it saw start.
class StartCounter final : public GameObserver {
  public:
    void gameStarted(const GameView&) override { ++starts; }
    int starts = 0;
};

// Quits at the first key: one game started and left.
int runQuittingAtOnce(std::vector<StartCounter>& counters) {
    HeadlessBackend backend;
    Platform platform{backend};
    queueKeys(backend, "^Q Y");
    RunOptions options;
    options.fixedSeed = true;
    for (StartCounter& counter : counters) {
        options.observers.add(counter);
    }
    return runProgram(platform, options);
}

TEST(ObserverTest, AListHoldsItsCapacity) {
    ObserverList list;
    EventLog log;
    for (std::size_t i = 0; i < ObserverList::Capacity; ++i) {
        list.add(log);
    }
    EXPECT_EQ(list.size(), ObserverList::Capacity);
}

// The game's status line and assist layer come first, so a run's own observers may fill all
// but two of the slots, and every one of them hears the game.
TEST(ObserverTest, EveryObserverOfAFullRunHearsTheGame) {
    std::vector<StartCounter> counters(ObserverList::Capacity - 2);
    ASSERT_EQ(runQuittingAtOnce(counters), 0);
    for (const StartCounter& counter : counters) {
        EXPECT_EQ(counter.starts, 1);
    }
}

TEST(ObserverDeathTest, OneObserverMoreThanFitStopsTheProgramWithAMessage) {
    ObserverList list;
    EventLog log;
    for (std::size_t i = 0; i < ObserverList::Capacity; ++i) {
        list.add(log);
    }
    EXPECT_DEATH(list.add(log), "more observers than a game can tell");
}

TEST(ObserverDeathTest, ARunWithOneObserverTooManyStopsWithAMessage) {
    std::vector<StartCounter> counters(ObserverList::Capacity - 1);
    EXPECT_DEATH(runQuittingAtOnce(counters), "more observers than a game can tell");
}

}  // namespace
}  // namespace orvak::testing
