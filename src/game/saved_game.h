#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/turn_history.h"
#include "model/state.h"
#include "model/types.h"

namespace orvak {

// A game in progress as a short text that lets it go on exactly where it stood: the moves from
// the opening set-up, the settings, the clocks, the random generator's state and the message
// the panel showed. The format is described in docs/saved-game.md.

// One step of the game as it went, from the opening set-up.
struct SavedTurn {
    enum class Kind : std::uint8_t {
        // A move of the side to move (from, to; captured when it took a piece).
        Move,
        // A turn that passed without a move (the computer moving first, a change of colour
        // with the move): the other side is to move.
        Pass,
        // The Thoat's full move is switched on or off for the moves that follow.
        ThoatOn,
        ThoatOff,
    };
    Kind kind;
    Square from;
    Square to;
    bool captured;
};

// The most steps a saved game holds: those of the game's history, which it is written from (two
// passes in a row cancel and a Thoat switch is kept only when it changes the setting, so never
// more); the text of so many steps always fits MaxSavedGameBytes.
inline constexpr int MaxSavedTurns = MaxHistoryEntries;
// The most take backs a saved game counts; more are counted as this many.
inline constexpr int MaxTakenBack = 65535;
// The longest text of a saved game, also the largest file that is read as one.
inline constexpr std::size_t MaxSavedGameBytes = 256 * 1024;
// The version this program writes and the newest it reads. Format 1 wrote the clocks as
// decimal seconds; format 2 writes them as whole hundredths.
inline constexpr int SavedGameVersion = 2;
// More than any clock of a real game shows (99 hours), in hundredths of a second.
inline constexpr std::int64_t MaxClockHundredths = 100'000'000'000;

// The messages the panel may be showing, by their names in the saved text; entry 0 is none.
struct SavedMessage {
    std::string_view name;
    std::string_view text;
};
std::span<const SavedMessage> savedMessages();
// The entry of savedMessages() whose text is `text`; 0 (none) for any other.
int savedMessageIndex(std::string_view text);

// Everything a saved game holds. Fields after `turns` are worked out from the turns when a text
// is read; a writer fills them from the game as it stands.
struct SavedGame {
    Side sideToMove = Black;
    Side humanSide = Black;
    Side computerSide = Orange;
    std::int16_t level = 1;
    // The Thoat setting when the game began; the turns switch it from there.
    bool thoatAtStart = true;
    // The setting now (it may have been switched after the last move).
    bool fullThoatMove = true;
    bool soundOn = true;
    bool boardUpright = true;
    std::array<std::uint8_t, 2> escapeUsed{};
    std::int16_t forcesLowCount = 0;
    bool openingPhase = true;
    std::uint16_t movesPlayed = 0;
    // Each side's clock in hundredths of a second, indexed by side.
    std::array<std::int64_t, 2> clockHundredths{};
    std::uint64_t randomState = 0;
    // An entry of savedMessages().
    int message = 0;
    // The stronger computer played: the optional line "opponent strong" after the message.
    bool strongOpponent = false;
    // How many times a turn pair was taken back: the optional line "taken-back N" after the
    // message; without it none was. The turns hold only the moves that stand.
    int takenBack = 0;
    int turnCount = 0;
    std::array<SavedTurn, MaxSavedTurns> turns{};
    // Worked out from the turns: the game has ended (a decisive capture, a draw, no moves).
    bool ended = false;
    // Worked out from the turns when read: the position they leave (its Escape flags included)
    // and the last move's squares, so that going on with the game plays them no more.
    Position position{};
    Square lastFrom{};
    Square lastTo{};

    // The Thoat setting the turns end with (the one the next move is made with unless switched).
    bool thoatOfTurns = true;

    // The steps of a game as it goes, from a new game with the Thoat setting it starts with.
    // A move records a Thoat switch before it when the setting it was made with differs; two
    // passes in a row cancel. False, changing nothing, when the game is too long to keep.
    void begin(bool fullThoatMoveNow);
    bool addMove(Square from, Square to, bool captured, bool fullThoatMoveThen);
    bool addPass();
};

// A clock's total as the saved game keeps it: the total is a sum of readings in whole
// hundredths, so rounding it to the hundredth gives exactly that sum.
std::int64_t clockHundredths(double total);

// Takes every field but the turns from the game as it stands: `nextToMove` is the side whose
// turn comes next, `message` an entry of savedMessages().
void takeGameFields(SavedGame& game, const ProgramState& state, const GameRecord& record,
                    Side nextToMove, std::uint64_t randomState, int message);

// The text of a saved game, made without the heap: MaxSavedGameBytes always hold it.
using SavedGameText = std::array<char, MaxSavedGameBytes>;
// Writes `game` into `text`; returns its length.
std::size_t writeSavedGame(const SavedGame& game, SavedGameText& text);
std::string savedGameString(const SavedGame& game);

// Why a text is no saved game this program can go on with, in one line; empty when it is one.
struct SavedGameCheck {
    std::string reason;
    explicit operator bool() const { return reason.empty(); }
};
// Reads and checks a saved game: every move is made through the rules from the opening set-up
// and must be legal for the side to move then (or the Princess's Escape while she has it),
// and every field must agree with the moves. On failure `game` is left unspecified.
SavedGameCheck readSavedGame(std::string_view text, SavedGame& game);

// Puts a game checked by readSavedGame into the program's state and the game's record, drawing
// nothing and playing no move again: the position after the moves, the side to move, the settings,
// the flags and counts and the clocks' totals (their whole hundredths). The clocks go on from
// `nowSeconds` (the time of day in seconds, as the clock reads it): the game's start and both
// stamps are set so that nothing is charged for the time the game was put down. The random state
// and the panel (record, labels, message) are left to the caller, who draws them.
void restoreSavedGame(const SavedGame& game, double nowSeconds, ProgramState& state,
                      GameRecord& record);

}  // namespace orvak
