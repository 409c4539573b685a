#pragma once

#include <array>
#include <string_view>

#include "game/saved_game.h"
#include "game/turn_history.h"
#include "model/state.h"
#include "model/types.h"
#include "platform/platform.h"

namespace orvak {

// A game stepped through move by move. Moment 0 is the set-up; moment k is the game as it stood
// once its k-th move had been played and the turn after it began (for the last move of a game
// that is over, once the move had been shown): the picture of that moment is the one the game
// showed then, without its tones. Pictures are drawn again from the steps whenever one is asked
// for, on a machine of its own, so nothing is stored and nothing is allocated.
// Holds a history of its own for a kept game: too large for the stack.
class GameReview {
  public:
    GameReview();
    GameReview(const GameReview&) = delete;
    GameReview& operator=(const GameReview&) = delete;

    // The game in play on `live`: its history, and from `state` the person's side now and, when
    // the game is over, its clocks and the board's way up. The picture `live` shows now gives
    // the panel's frame that every moment shares.
    void beginPlayed(const TurnHistory& history, const ProgramState& state, bool ended,
                     const Platform& live);
    // A game kept as a saved text and checked by readSavedGame. Its text holds no clocks nor
    // messages of earlier moments: every moment shows the clocks it was kept with, and the
    // message its moves' verdicts left (its last moment, the message it was kept with). So do
    // the moves a game in play went on from, when it went on from a kept game.
    void beginKept(const SavedGame& saved, const VideoMemory& frame);

    int moves() const { return moves_; }
    int shown() const { return shown_; }
    // Shows another moment (clamped to 0..moves()).
    void show(int moment);

    // Move k (1..moves()) as the record writes it, "A9-A8" or "C4xD5".
    std::array<char, 5> moveName(int move) const;

    // The picture of the moment shown, drawn again.
    const VideoMemory& picture();

  private:
    // The step of the history that moment k's move is (-1 for moment 0).
    int moveStep(int moment) const { return moment == 0 ? -1 : moveSteps_[moment - 1]; }
    // What the turn after moment k began with, and whether that is known (not a move of a kept
    // game, which holds no clocks nor message of its own).
    const TurnStart& startAfter(int moment) const;
    bool startKnown(int moment) const;
    // The person's side at moment k, from the side now back through the changes of colour.
    Side humanSideAt(int moment) const;
    void countMoves();

    const TurnHistory* history_ = nullptr;
    // Filled from a kept game.
    TurnHistory kept_;
    std::array<int, MaxHistoryEntries> moveSteps_{};
    int moves_ = 0;
    int shown_ = 0;
    // Whether each step holds how its turn began (a game in play) or not (a kept game).
    bool exactStarts_ = true;
    TurnStart final_{};
    Side humanSideNow_ = Black;
    VideoMemory frame_{};
};

// The one review of a run, in static storage.
GameReview& sharedReview();

// A front end's part in a review: the kept game it asks to review (AssistRequest::ReviewKept),
// the moment it asks for (AssistRequest::ReviewGoTo), and what it hears of the review, to show
// the moves beside the picture.
class ReviewPort {
  public:
    // Checked by readSavedGame; null for none.
    virtual const SavedGame* keptGame() = 0;
    virtual int momentAsked() = 0;
    // A moment is shown (the first as the review begins).
    virtual void reviewShown(const GameReview& review) = 0;
    virtual void reviewLeft() = 0;

  protected:
    ~ReviewPort() = default;
};

// Steps through `review` on `platform` until Esc, from its last moment: Home, Left, Right and End
// show the first, the one before, the one after and the last; each picture takes the game's place
// in the video memory, while the status line names the moment and its keys and a frame over the
// picture marks it as a review. The game's picture and overlay are put back after. Other keys
// do nothing, silently; the back end's requests go to the platform's handler as ever (which may
// show another moment: `port` is told of each moment shown).
void runReview(Platform& platform, GameReview& review, ReviewPort* port);

}  // namespace orvak
