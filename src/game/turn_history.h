#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/types.h"

namespace orvak {

// What a turn began with that the steps before it do not tell: the clocks' totals in hundredths
// (indexed by side), the random generator's state, the Escapes used (the Escape is a move like
// any other in the steps), the thinking mark's blink and the message shown, an entry of
// savedMessages(), the thinking mark as the panel shows it (a new game finds the last game's)
// and the board's way up. With the steps before it played again from the set-up, it is the game
// as that turn found it.
struct TurnStart {
    std::array<std::int64_t, 2> clockHundredths{};
    std::uint64_t randomState = 0;
    std::array<std::uint8_t, 2> escapeUsed{};
    std::uint8_t message = 0;
    // The computer's thinking mark: the next it shows, and so the one it left on the panel.
    std::uint8_t thinkBlink = 1;
    // The thinking mark as the panel shows it, and the board's way up.
    char thinkingMark = ' ';
    bool boardUpright = true;
};

// One step of a game as it went, from its set-up.
struct HistoryEntry {
    enum class Kind : std::uint8_t {
        // A move of `side` (from, to; captured when it took a piece).
        Move,
        // `side`'s turn passed without a move, for `reason` (a change of colour with the move, the
        // computer moving first): the other side is to move.
        Pass,
        // The Thoat's full move switched on or off for the moves that follow.
        ThoatOn,
        ThoatOff,
    };
    // Why a turn passed without a move.
    enum class PassReason : std::uint8_t {
        ChangeOfColour,
        ComputerFirst,
        // Read from a kept game, which does not say why.
        Kept,
    };
    Kind kind;
    Side side;
    Square from;
    Square to;
    bool captured;
    PassReason reason;
    // The turn the step was taken in, as it began.
    TurnStart start;
};

// The most steps a game's history holds: more than a real game's moves and switches, and so many
// that the saved game written from it (which drops Thoat switches that change nothing and two
// passes in a row) always fits its text.
inline constexpr int MaxHistoryEntries = 20000;

// The game's turns in order, kept in place so that nothing is allocated while a game runs. A
// step that finds the history full is not kept, and the history says so from then on.
class TurnHistory {
  public:
    // A new game with the Thoat setting it starts with and the side that moves first.
    void begin(bool fullThoatMove, Side firstToMove);
    void addMove(Side side, Square from, Square to, bool captured);
    void addPass(Side side, HistoryEntry::PassReason reason);
    void addThoatSwitch(bool on);
    // The steps from `step` on are gone, as if they had never been taken: the side to move is
    // that of the first of them, the message the one its turn began with.
    void takeBackTo(int step);
    // The steps so far hold no TurnStart (a kept game's, read back): none of them can be taken
    // back.
    void startsUnknown() { firstStartKnown_ = size_; }
    // The first step whose TurnStart is known.
    int firstStartKnown() const { return firstStartKnown_; }
    // A turn begins as `start` says; the steps that follow are taken in it.
    void turnStarted(const TurnStart& start) { start_ = start; }
    // The message box shows the entry `message` of savedMessages().
    void messageShown(int message) { message_ = static_cast<std::uint8_t>(message); }
    std::uint8_t message() const { return message_; }
    // The message box's 30 characters as the game began (the title's notice, the last game's
    // end), which no step's message names.
    void noteOpeningMessage(std::string_view text);
    std::string_view openingMessage() const {
        return {openingMessage_.data(), openingMessage_.size()};
    }
    // What the turn in progress (or the last one) began with.
    const TurnStart& lastStart() const { return start_; }

    int size() const { return size_; }
    const HistoryEntry& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }
    bool thoatAtStart() const { return thoatAtStart_; }
    // The side whose move comes next after the steps kept.
    Side nextToMove() const { return nextToMove_; }
    // A step was not kept for want of room.
    bool full() const { return full_; }

  private:
    void add(const HistoryEntry& entry);

    std::array<HistoryEntry, MaxHistoryEntries> entries_{};
    int size_ = 0;
    bool thoatAtStart_ = true;
    Side nextToMove_ = Black;
    bool full_ = false;
    int firstStartKnown_ = 0;
    TurnStart start_{};
    std::uint8_t message_ = 0;
    std::array<char, 30> openingMessage_{};
};

}  // namespace orvak
