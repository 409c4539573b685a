#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/game_loop.h"
#include "game/game_observer.h"
#include "model/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replay/script.h"

namespace orvak {

// How a replay starts: a fixed seed for the random generator, or the seed from the time of day.
struct ReplayOptions {
    std::optional<std::uint32_t> seed;
    bool fairEscape = false;
    // The assist layer on from the start (it changes nothing of the game or the report).
    bool assist = false;
    // The stronger computer plays.
    bool strongOpponent = false;
    // Backspace takes back the last turn pair.
    bool takeBack = false;
};

// How a replay stopped and the game as it stood then.
struct ReplayOutcome {
    // True when the program ended by itself (with exitCode), false when it waited for a key
    // the script did not have.
    bool ended = false;
    int exitCode = 0;
    // The last game the program left; before any game the opening position with the start
    // settings.
    ProgramState state;
    GameRecord record{};
};

// Keeps a copy of each game as the program leaves it in the outcome.
class GameCopy final : public GameObserver {
  public:
    explicit GameCopy(ReplayOutcome& outcome) : outcome_(outcome) {}
    void gameLeft(const GameView& game) override {
        outcome_.state = game.state;
        outcome_.record = game.record;
    }

  private:
    ReplayOutcome& outcome_;
};

// Hands the script's steps to the back end's keyboard, in order, each wait to pass whole in one
// look (HeadlessBackend::setWaitsPassWhole).
void queueScript(HeadlessBackend& backend, const std::vector<ScriptStep>& steps);

// The whole program on the headless machine until it ends or the keys run out.
ReplayOutcome runReplay(Platform& platform, const ReplayOptions& options);

// The report: how the run ended, the time of day, the panel's text, the tones and the game;
// a last line names the fair Escape when it was on.
std::string formatReport(const ReplayOutcome& outcome, HeadlessBackend& backend,
                         const Platform& platform);

}  // namespace orvak
