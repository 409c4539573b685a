#pragma once

#include <string_view>

#include "engine/engine_settings.h"
#include "game/clock.h"
#include "game/game_observer.h"
#include "game/observer_list.h"
#include "game/saved_game.h"
#include "game/status_line.h"
#include "game/take_back.h"
#include "game/turn_history.h"
#include "input/game_context.h"
#include "input/input_events.h"
#include "model/state.h"
#include "model/texts.h"
#include "platform/platform.h"

namespace orvak {

// Passes what the person's side reports on to the game's observers. A setting that ends the
// turn without a move, or switches the Thoat's full move, is a step of the game's history before
// anyone hears of it, and the history knows the message shown.
class ObserverEvents final : public InputEvents {
  public:
    ObserverEvents(GameObserver& observer, TurnHistory& history, GameView game)
        : observer_(observer), history_(history), game_(game) {}

    void entryChanged(Square cursor, Square selected) override {
        observer_.entryChanged(game_, cursor, selected);
    }
    void cursorBumped(Square cursor) override { observer_.cursorBumped(game_, cursor); }
    void entryRefused(EntryRefusal why, Square held, Square cursor) override {
        observer_.entryRefused(game_, why, held, cursor);
    }
    void keyRefused() override { observer_.keyRefused(game_); }
    void messageShown(std::string_view text) override {
        history_.messageShown(savedMessageIndex(text));
        observer_.messageShown(game_, text);
    }
    void settingChanged(Setting setting) override;
    void noteGiven(std::string_view note) override { observer_.noteGiven(game_, note); }

  private:
    GameObserver& observer_;
    TurnHistory& history_;
    GameView game_;
};

inline void ObserverEvents::settingChanged(Setting setting) {
    if (setting == Setting::Colour || setting == Setting::ComputerFirst) {
        history_.addPass(game_.record.sideToMove, setting == Setting::Colour
                                                      ? HistoryEntry::PassReason::ChangeOfColour
                                                      : HistoryEntry::PassReason::ComputerFirst);
    } else if (setting == Setting::FullThoatMove) {
        history_.addThoatSwitch(game_.state.fullThoatMove != 0);
    }
    observer_.settingChanged(game_, setting);
}

// Who watches a game (the status line always, then the observers the run was given) and its
// clocks. A base of Game, so that it is built before the context that refers to it.
struct GameWatchers {
    GameWatchers(Platform& platform, ProgramState& state, const GameRecord& record,
                 const ObserverList& extra, std::string_view newGameNote)
        : status(platform, newGameNote),
          relay(observers, history, {state, record, history, &observers}),
          gameClock(platform, state),
          turnPairs(history, state, record) {
        observers.add(status);
        observers.add(extra);
    }

    StatusLine status;
    ObserverList observers;
    // The game's steps from its set-up.
    TurnHistory history;
    ObserverEvents relay;
    GameClock gameClock;
    TurnPairCheck turnPairs;
};

// One game in play: what the person's side works on, its clocks, and the observers the game
// layer alone tells about turns, results and the game's start and end.
struct Game : GameWatchers, GameContext {
    // The status line names the key for a new game after the words of its end.
    Game(Platform& platform, ProgramState& state, GameRecord& record,
         const ObserverList& extra = {}, std::string_view newGameNote = texts::StatusNewGameCtrlN)
        : GameWatchers(platform, state, record, extra, newGameNote),
          GameContext{platform, state, record, relay, gameClock, turnPairs} {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameView view() { return {state, record, history, &observers}; }

    // The computer's work areas for this game.
    EngineWork engineWork;
};

}  // namespace orvak
