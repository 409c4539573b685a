#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/game_observer.h"
#include "game/spoken_words.h"
#include "platform/platform.h"

namespace orvak {

// What the panel shows and what the person does, said in words through the platform for a
// screen reader: every cursor step with the square and what stands there, a piece taken in hand
// or put back with where it can go, the board's edge, why a key was turned down, each move with
// its pieces and capture, the warning with whose Princess and by what, the messages and prompts
// with the blanks that lay them out collapsed, the level while it is set, the computer the menu
// chooses, whose turn it is, the hint, how the game ended and the notes the picture does not show.
// The messages that come with a move (a capture, a warning) are said after the move. With the short
// words on, "Your move", the computer thinking and the targets of a piece picked up go unsaid.
//
// It answers questions too, by request of the back end or straight from a front end, at any
// time between the start of a game and its end: the square under the cursor or any square, the
// last move, where one side's pieces or one kind's stand, the targets of the piece held, both
// clocks, whose Escape is unused, and every piece by square.
class SpokenPanel final : public GameObserver {
  public:
    explicit SpokenPanel(Platform& platform) : platform_(platform) {}

    void gameStarted(const GameView& game) override;
    void turnStarted(const GameView& game, Side side, bool byComputer) override;
    void entryChanged(const GameView& game, Square cursor, Square selected) override;
    void cursorBumped(const GameView& game, Square cursor) override;
    void entryRefused(const GameView& game, EntryRefusal why, Square held, Square cursor) override;
    void keyRefused(const GameView& game) override;
    void messageShown(const GameView& game, std::string_view text) override;
    void settingChanged(const GameView& game, Setting setting) override;
    void noteGiven(const GameView& game, std::string_view note) override;
    void moveMade(const GameView& game, const CommittedTurn& turn) override;
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override;
    void questionAsked(const GameView& game, AssistRequest question) override;
    void gameOver(const GameView& game, GameResult result) override;
    void gameLeft(const GameView& game) override;

    // The questions, each said at once (outside a game: "No game in play").
    // The square under the cursor (the one the person's last turn left it on).
    void sayCursor();
    // Any playing square; square 0 (a name that is none, see squareNamed) is turned down.
    void saySquare(Square square);
    void sayLastMove();
    void sayPiecesOf(Side side);
    void sayPiecesOfKind(PieceCode kind);
    // The kind under the cursor, else the kind asked last; then, asked again, the next kind.
    void sayKindUnderCursor();
    void sayNextKind();
    void sayTargets();
    void sayClocks();
    void sayEscapes();
    void sayPosition();

    // Both sides' pieces by square and the side to move, as the game stood after its last move
    // (empty before the first game).
    std::string_view position() const { return position_.view(); }

  private:
    void sayLevel(const ProgramState& state);
    // Said now, or after the move that is being played.
    void sayOrHold(const SpokenLine& words);
    void sayHeld();
    void keepPosition(const GameView& game, Side toMove);
    bool shortWords() const { return state_ != nullptr && state_->shortSpeech != 0; }
    bool inGame() const;

    Platform& platform_;
    // The game being played, from its start until it is left.
    const ProgramState* state_ = nullptr;
    const GameRecord* record_ = nullptr;
    std::int16_t levelSaid_ = 0;
    // From the end of the person's move entry, or the start of the computer's turn, until the
    // move is played: its messages, kept to be said after it.
    bool holding_ = false;
    std::array<SpokenLine, 4> held_{};
    std::size_t heldCount_ = 0;
    // Move entry as last reported: whether it runs, the cursor and the piece held.
    bool entering_ = false;
    Square cursor_{};
    Square selected_{};
    // The side whose move is being played, for the warning that follows it.
    Side mover_ = Black;
    PieceCode kindAsked_ = Thoat;
    SpokenLine lastMove_;
    SpokenAnswer answer_;
    // The attacker's moves, for the warning.
    MoveList moves_{};
    FixedText<1024> position_;
};

}  // namespace orvak
