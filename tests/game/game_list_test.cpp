// The list of games fed by whole games on the headless machine: a game won, lost or drawn is
// listed once at its end with its result and moves, as the keeper kept it last; one left by
// Ctrl-N Y is listed as abandoned with its running clock charged; one quit, stopped from
// outside or left before any move is not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_keeper.h"
#include "game/game_list.h"
#include "game/game_loop.h"
#include "game/saved_game.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replay/script.h"
#include "tests/game/game_harness.h"

namespace orvak {
namespace {

using testing::moveKeys;
using testing::sq;

class KeptNowhere final : public KeptGameStore {
  public:
    void keep(std::string_view /*text*/) override {}
};

struct Listed {
    std::string text;
    ListedResult result;
    int moves;
};

class ListInMemory final : public GameListStore {
  public:
    void add(std::string_view text, ListedResult result, int moves) override {
        games.push_back({std::string(text), result, moves});
    }
    std::vector<Listed> games;
};

// Runs the keys from a new game with a keeper and a lister watching; the keys must end the run
// (Ctrl-Q Y) unless `stopped`, when they run out as if the program were stopped from outside.
std::vector<Listed> listedAfter(const std::string& keys, bool stopped = false) {
    const ParsedScript script = parseScript(keys);
    EXPECT_FALSE(script.error.has_value()) << keys;
    HeadlessBackend backend;
    Platform platform(backend);
    queueScript(backend, script.steps);
    auto saved = std::make_unique<SavedGame>();
    auto text = std::make_unique<SavedGameText>();
    KeptNowhere nowhere;
    GameKeeper keeper(platform, *saved, *text, nowhere);
    ListInMemory list;
    GameLister lister(keeper, list);
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 7;
    options.observers.add(keeper);
    options.observers.add(lister);
    bool ended = false;
    try {
        runProgram(platform, options);
        ended = true;
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(ended, !stopped) << keys;
    return list.games;
}

// The Princess's Escape from F0, where the cursor starts on A1, onto an Orange piece.
std::string escapeOnto(const char* target) {
    return moveKeys(sq("A1"), "F0", target);
}

// The result and moves a game is listed with, and what the saved text holds.
struct Case {
    std::string keys;
    ListedResult result;
    int moves;
    bool ended;
};

TEST(GameList, AGameIsListedOnceAtItsEndOrWhenLeftForANewOne) {
    const std::string aMove = moveKeys(sq("A1"), "B1", "B2");
    const Case cases[] = {
        // Onto Orange's Princess: won at once.
        {escapeOnto("E9") + "^Q y", ListedResult::Won, 1, true},
        // Onto Orange's Chief: a Chief taken by another piece draws.
        {escapeOnto("F9") + "^Q y", ListedResult::Drawn, 1, true},
        // Onto a piece beside Orange's front: the computer takes the Princess at once.
        {escapeOnto("E8") + "^Q y", ListedResult::Lost, 2, true},
        // New game asked for after the end: listed at the end, once.
        {escapeOnto("E9") + "^N y ^Q y", ListedResult::Won, 1, true},
        // A move and its answer, then Ctrl-N Y.
        {aMove + "^N y ^Q y", ListedResult::Abandoned, 2, false},
    };
    for (const Case& c : cases) {
        const std::vector<Listed> listed = listedAfter(c.keys);
        ASSERT_EQ(listed.size(), 1u) << c.keys;
        EXPECT_EQ(listed[0].result, c.result) << c.keys;
        EXPECT_EQ(listed[0].moves, c.moves) << c.keys;
        auto game = std::make_unique<SavedGame>();
        ASSERT_TRUE(readSavedGame(listed[0].text, *game)) << listed[0].text;
        EXPECT_EQ(game->ended, c.ended) << c.keys;
        EXPECT_EQ(game->movesPlayed, c.moves) << c.keys;
    }
}

TEST(GameList, AGameQuitStoppedOrWithoutAMoveIsNotListed) {
    const std::string aMove = moveKeys(sq("A1"), "B1", "B2");
    EXPECT_TRUE(listedAfter(aMove + "^Q y").empty());
    EXPECT_TRUE(listedAfter(aMove, true).empty());
    EXPECT_TRUE(listedAfter("^N y ^N y ^Q y").empty());
    // Two games: one abandoned, one won, in their order.
    const std::vector<Listed> two = listedAfter(aMove + "^N y " + escapeOnto("E9") + "^Q y");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].result, ListedResult::Abandoned);
    EXPECT_EQ(two[1].result, ListedResult::Won);
}

TEST(GameList, ResultNames) {
    EXPECT_EQ(listedResultName(ListedResult::Won), "won");
    EXPECT_EQ(listedResultName(ListedResult::Lost), "lost");
    EXPECT_EQ(listedResultName(ListedResult::Drawn), "drawn");
    EXPECT_EQ(listedResultName(ListedResult::Abandoned), "abandoned");
}

}  // namespace
}  // namespace orvak
