#pragma once

#include <string_view>

#include "engine/engine_settings.h"
#include "game/clock.h"
#include "game/game_observer.h"
#include "game/observer_list.h"
#include "game/status_line.h"
#include "input/game_context.h"
#include "input/input_events.h"
#include "model/state.h"
#include "model/texts.h"
#include "platform/platform.h"

namespace orvak {

// Passes what the person's side reports on to the game's observers.
class ObserverEvents final : public InputEvents {
  public:
    ObserverEvents(GameObserver& observer, GameView game) : observer_(observer), game_(game) {}

    void entryChanged(Square cursor, Square selected) override {
        observer_.entryChanged(game_, cursor, selected);
    }
    void messageShown(std::string_view text) override { observer_.messageShown(game_, text); }
    void settingChanged(Setting setting) override { observer_.settingChanged(game_, setting); }
    void noteGiven(std::string_view note) override { observer_.noteGiven(game_, note); }

  private:
    GameObserver& observer_;
    GameView game_;
};

// Who watches a game (the status line always, then the observers the run was given) and its
// clocks. A base of Game, so that it is built before the context that refers to it.
struct GameWatchers {
    GameWatchers(Platform& platform, ProgramState& state, const GameRecord& record,
                 const ObserverList& extra, std::string_view newGameNote)
        : status(platform, newGameNote),
          relay(observers, {state, record, &observers}),
          gameClock(platform, state) {
        observers.add(status);
        observers.add(extra);
    }

    StatusLine status;
    ObserverList observers;
    ObserverEvents relay;
    GameClock gameClock;
};

// One game in play: what the person's side works on, its clocks, and the observers the game
// layer alone tells about turns, results and the game's start and end.
struct Game : GameWatchers, GameContext {
    // The status line names the key for a new game after the words of its end.
    Game(Platform& platform, ProgramState& state, GameRecord& record,
         const ObserverList& extra = {}, std::string_view newGameNote = texts::StatusNewGameCtrlN)
        : GameWatchers(platform, state, record, extra, newGameNote),
          GameContext{platform, state, record, relay, gameClock} {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameView view() { return {state, record, &observers}; }

    // The computer's work areas for this game.
    EngineWork engineWork;
};

}  // namespace orvak
