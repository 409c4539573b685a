#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/game_keeper.h"
#include "game/game_observer.h"
#include "game/saved_game.h"

namespace orvak {

// The page's game in progress in the site's storage, through the page's kept-game script: it
// writes only while this tab holds the kept game, tells the person of every write that fails,
// and keeps the newest text for the menu's "Save the game to a file" whether written or not.
class KeptInStorage final : public KeptGameStore {
  public:
    void keep(std::string_view text) override;
    void keepingStopped() override;
};

// The kept game, when there is one that can go on (into `game`, its text read into `text`);
// otherwise false, with `notice` saying why when there is one that cannot: it is set aside under
// the first free name of orvak.game.bad, .bad.1 ... .bad.999, or, when that cannot be done,
// stays where it is and nothing is kept from then on.
bool findKeptGame(SavedGame& game, SavedGameText& text, std::string& notice);

// Tells once, at the person's first turn, what the start did with the kept game: the words
// given (empty: none) and the page's own about a game just opened or taken back, in the status
// line below the game's own words (until the person has moved) and to the spoken panel.
class StartNotice final : public GameObserver {
  public:
    explicit StartNotice(std::string words) : words_(std::move(words)) {}
    void turnStarted(const GameView& game, Side side, bool byComputer) override;

  private:
    std::string words_;
    bool told_ = false;
};

}  // namespace orvak
