#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/position.h"
#include "model/types.h"

namespace orvak {

// Seconds the computer may think per move, indexed by level 1-9 (entry 0 unused).
inline constexpr std::array<std::int16_t, 10> LevelTimes = {0,   10,  30,  60,   120,
                                                            240, 360, 720, 1200, 32767};

// Where the board cursor starts in the person's turn, by side to move.
inline constexpr std::array<Square, 2> CursorStart = {squareOf(0x4C), squareOf(0xB3)};

// Panel labels: ColourNames is indexed by 1 - side, PlayerNames by 0 for the person, 1 for the
// computer.
inline constexpr std::array<std::string_view, 2> ColourNames = {"Bl", "Or"};
inline constexpr std::array<std::string_view, 2> PlayerNames = {"Plr", "Com"};

// The state of one game, owned by the game loop.
struct GameRecord {
    std::uint8_t leaveGame;
    std::uint8_t timeLeft;
    Square moveTo;
    Square moveFrom;
    double turnStart;
    Side sideToMove;
    MoveList moves;
    Position position;
};

// The one program-wide record: settings that survive from game to game, per-game flags and the
// clocks. Its layout is nobody's business (nothing keeps or copies it as bytes: the saved game
// is text), so it holds only what is read.
struct ProgramState {
    Side humanSide = Black;
    Side computerSide = Orange;
    std::int16_t level = 1;
    std::int16_t thinkTime = 10;
    std::int16_t searchDepth = 2;
    std::int16_t threatScore = 16383;
    std::uint8_t fullThoatMove = 1;
    std::uint8_t soundOn = 1;
    // The fair Escape: the person's Escape may not land on the enemy Princess (off by default).
    std::uint8_t fairEscape = 0;
    // The stronger computer plays instead of the classic one (off by default); the level sets
    // its strength.
    std::uint8_t strongOpponent = 0;
    // Backspace in the person's turn takes back the last move and the computer's answer (off by
    // default).
    std::uint8_t takeBack = 0;
    // The spoken words leave out what the person hears without them ("Your move", the computer
    // thinking); full by default.
    std::uint8_t shortSpeech = 0;
    std::uint8_t boardUpright = 1;
    std::uint8_t quitRequested = 0;
    std::uint8_t gameEnded = 0;
    std::uint8_t openingPhase = 1;
    // Counts every applied move of the game; wider than a byte so a long game never wraps.
    std::uint16_t movesPlayed = 0;
    std::int16_t forcesLowCount = 0;
    std::uint8_t messageShown = 0;
    std::uint8_t recordRow = 9;
    double gameStartTime = 0;
    std::array<double, 2> clockTotal{};
    std::array<double, 2> clockStamp{};
};

}  // namespace orvak
