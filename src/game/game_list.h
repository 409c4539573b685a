#pragma once

#include <cstdint>
#include <string_view>

#include "game/game_keeper.h"
#include "game/game_observer.h"

namespace orvak {

// How a game in the list of games went, for the person: the side the person played at its
// end won or lost, it was drawn, or it was left unfinished for a new one.
enum class ListedResult : std::uint8_t { Won, Lost, Drawn, Abandoned };

// Its word in the list: "won", "lost", "drawn", "abandoned".
std::string_view listedResultName(ListedResult result);

// Where the games that are over go: files in a folder on the desktop, the site's storage on
// the page.
class GameListStore {
  public:
    virtual ~GameListStore() = default;
    // A game that ended or was left: its whole saved text, how it went and its moves.
    virtual void add(std::string_view text, ListedResult result, int moves) = 0;
};

// Hands every game that ends, or is left by a new game, to the list of games, as the keeper
// has kept it last (a game left unfinished with its running clock charged up to then). A game
// in which no move was played is not worth keeping and is not listed. A game that goes on in
// the next run (the program quit or stopped) is the kept game's, not the list's. Added to the
// observers after the keeper, whose text it passes on.
class GameLister final : public GameObserver {
  public:
    GameLister(GameKeeper& keeper, GameListStore& store) : keeper_(keeper), store_(store) {}

    // The game in progress is left for another that has been opened in its place (the page's
    // "Open a saved game"): listed as abandoned, as the keeper kept it last (nothing is written
    // over the game opened), unless it is listed already or has no move.
    void leaveForAnother() { listAbandoned(false); }

    void gameStarted(const GameView& game) override;
    void moveMade(const GameView& game, const CommittedTurn& turn) override;
    void gameOver(const GameView& game, GameResult result) override;
    void gameLeft(const GameView& game) override;

  private:
    // chargeClock: the keeper writes the game again first, its running clock charged.
    void listAbandoned(bool chargeClock);

    GameKeeper& keeper_;
    GameListStore& store_;
    bool inGame_ = false;
    bool listed_ = false;
    int moves_ = 0;
};

}  // namespace orvak
