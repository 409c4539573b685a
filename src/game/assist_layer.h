#pragma once

#include "display/assist_marks.h"
#include "game/game_observer.h"
#include "platform/assist_switch.h"
#include "platform/overlay.h"
#include "platform/platform.h"

namespace orvak {

// The assist layer, for learning the game: while it is on, the back end draws over its picture
// the squares the piece in hand can move to, the two squares of the last move and the square
// names along the board's edges, and on request the hint, the move the computer would play in
// the person's place (shown on request even while the layer is off, and told in words as the
// record writes it, "Hint: G0-H3", to whoever watches the game). It follows the game as an
// observer and changes nothing of it; the marks go to the back end, never into the video memory.
class AssistLayer final : public GameObserver, public AssistRequestHandler {
  public:
    // `watcher`, when given, hears every switch a request makes.
    AssistLayer(Platform& platform, bool on, AssistSwitchWatcher* watcher = nullptr)
        : platform_(platform), on_(on), watcher_(watcher) {}

    bool on() const { return on_; }

    void gameStarted(const GameView& game) override;
    void turnStarted(const GameView& game, Side side, bool byComputer) override;
    void entryChanged(const GameView& game, Square cursor, Square selected) override;
    void settingChanged(const GameView& game, Setting setting) override;
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override;
    void turnsTakenBack(const GameView& game) override;
    void gameOver(const GameView& game, GameResult result) override;
    void gameLeft(const GameView& game) override;

    // Toggle, on, off, or a hint: the hint only while the person is to move, shown until the
    // turn ends even with the layer off.
    void assistRequested(AssistRequest request) override;

  private:
    // The marks of the game now, or none while the layer is off or no game runs.
    void show();
    void tellHint();

    Platform& platform_;
    bool on_;
    AssistSwitchWatcher* watcher_;
    // The game being played, from its start until it is left.
    const ProgramState* state_ = nullptr;
    const GameRecord* record_ = nullptr;
    const TurnHistory* history_ = nullptr;
    GameObserver* watchers_ = nullptr;
    bool personToMove_ = false;
    Square selected_{};
    Move lastMove_{};
    Move hint_{};
    AssistMarks shown_{};
    // The shapes of the marks shown, handed to the back end.
    Overlay overlay_{};
};

// Hands `handler` (the assist layer, or whoever passes its requests on) the requests of the back
// end for as long as it lives.
class AssistRequestsTaken {
  public:
    AssistRequestsTaken(Platform& platform, AssistRequestHandler& handler) : platform_(platform) {
        platform_.setAssistRequestHandler(&handler);
    }
    ~AssistRequestsTaken() { platform_.setAssistRequestHandler(nullptr); }
    AssistRequestsTaken(const AssistRequestsTaken&) = delete;
    AssistRequestsTaken& operator=(const AssistRequestsTaken&) = delete;

  private:
    Platform& platform_;
};

}  // namespace orvak
