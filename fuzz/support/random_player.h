#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

#include "game_watch.h"
#include "platform/platform.h"

namespace orvak::reliability {

// The ways a game can end: the program's own six, and the two of the player leaving a game.
enum class GameEnd {
    PrincessCaptured,
    ChiefCapturesChief,
    ChiefCaptured,
    ForcesTooLow,
    NoMoves,
    ComputerWithoutMove,
    // The player confirmed New game or Quit in the middle of a game that had gone on too long.
    LeftLongGame,
    // The run ended before the game did.
    Unfinished,
};
inline constexpr int GameEndCount = 8;

// The name of a way a game ended, for reports.
std::string_view gameEndName(GameEnd end);

// A person who plays at random: at each turn a random legal move typed with the cursor keys and
// Enter (mostly one that does not lose at once, in every other game mostly a capture), now and then
// the Princess's Escape, an Esc, a rejected key, a wait or a command (sound, Thoat move, invert,
// level, New game or Quit answered No, computer first, colours or sides changed). After each game
// it checks how the game ended, then starts the next one with New game, and after the last one
// quits.
class RandomPlayer : public GameWatch, public KeySource {
  public:
    RandomPlayer(WatchedBackend& backend, const Platform& platform, std::uint32_t seed, int games);

    void typeMore(HeadlessBackend& backend) override;
    void gameStarted(const GameView& game) override;
    void gameLeft(const GameView& game) override;

    // How many games ended which way.
    const std::array<int, GameEndCount>& endings() const { return endings_; }

    // A game this long is left with New game (or Quit, the last one).
    static constexpr int LongGameMoves = 400;
    // How often the player looks for a move that does not lose its Princess or Chief at once,
    // and how many moves it tries.
    static constexpr int CarefulPercent = 80;
    static constexpr int CarefulTries = 12;

  private:
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    void judgeEnd();
    void leaveGame(HeadlessBackend& backend);
    bool risky(Square from, Square to) const;
    void typeLegalMove(HeadlessBackend& backend);
    bool typeEscape(HeadlessBackend& backend);
    void typeCommand(HeadlessBackend& backend);
    std::string message() const;
    void expectMessage(std::string_view text);

    const Platform& platform_;
    std::mt19937 random_;
    int games_;
    bool ended_ = false;
    bool leaving_ = false;
    bool greedy_ = false;
    std::array<int, GameEndCount> endings_{};
};

}  // namespace orvak::reliability
