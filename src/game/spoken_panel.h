#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/fixed_text.h"
#include "game/game_observer.h"
#include "platform/platform.h"

namespace orvak {

// One thing said: longer than any message, move or status line.
using SpokenLine = FixedText<160>;

// What the panel shows, said in words through the platform for a screen reader: each move as
// the record writes it with its side ("Black E1-E2"), the messages and prompts with the blanks
// that lay them out collapsed, the level while it is set, whose turn it is and how the game
// ended, and the notes the picture does not show (a refused Escape, a hint, a game that goes
// on). The messages that come with a move (an Escape, a capture, a warning) are said after
// the move. It keeps the position in words too, piece by square, for whoever asks for it.
class SpokenPanel final : public GameObserver {
  public:
    explicit SpokenPanel(Platform& platform) : platform_(platform) {}

    void gameStarted(const GameView& game) override;
    void turnStarted(const GameView& game, Side side, bool byComputer) override;
    void entryChanged(const GameView& game, Square cursor, Square selected) override;
    void messageShown(const GameView& game, std::string_view text) override;
    void settingChanged(const GameView& game, Setting setting) override;
    void noteGiven(const GameView& game, std::string_view note) override;
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override;
    void gameOver(const GameView& game, GameResult result) override;
    void gameLeft(const GameView& game) override;

    // Both sides' pieces by square and the side to move, as the game stood after its last move
    // (empty before the first game).
    std::string_view position() const { return position_.view(); }

  private:
    void sayLevel(const ProgramState& state);
    // Said now, or after the move that is being played.
    void sayOrHold(const SpokenLine& words);
    void sayHeld();
    void keepPosition(const GameView& game, Side toMove);

    Platform& platform_;
    std::int16_t levelSaid_ = 0;
    // From the end of the person's move entry, or the start of the computer's turn, until the
    // move is played: its messages, kept to be said after it.
    bool holding_ = false;
    std::array<SpokenLine, 4> held_{};
    std::size_t heldCount_ = 0;
    FixedText<1024> position_;
};

}  // namespace orvak
