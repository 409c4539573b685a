#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "game/game_observer.h"
#include "platform/backend.h"
#include "platform/backend_decorator.h"
#include "platform/board_click.h"

namespace orvak {

// The time of day starts where asked and runs on from there at the machine's pace. It starts
// when it is first read, so that the first reading (a record's header, or the game's start) is
// exactly the time asked for.
class ShiftedClock final : public BackendDecorator {
  public:
    ShiftedClock(Backend& inner, TimeOfDay start) : BackendDecorator(inner), start_(start) {}
    TimeOfDay timeOfDay() override;

  private:
    TimeOfDay start_;
    std::optional<long long> offsetHundredths_;
};

// Hundredths of a second since midnight.
long long hundredthsOfDay(TimeOfDay time);

// The session written down as a key script for orvak-replay: the header line
//   # orvak-record VERSION seed=N time=HH:MM:SS.CC
// then every key the program takes, as the script names it, and every click on a board square
// as click:SQ in place of the keys it stands for, with wait:MS before a key for the time the
// program spent looking for it (the time it spends thinking or drawing the replay spends
// itself). Keys dropped as typed ahead are left out, as they did nothing. After each of the
// computer's moves a comment says whether its search ran out of time:
//   # search in time: game G, move M, FROM to TO
//   # search out of time: game G, move M, FROM to TO
// and after a take back (Backspace, with take back on) which moves went:
//   # taken back: game G, moves M-N
// A finished record ends with the line
//   # orvak-record end
// so that one cut short (the program killed) can be told from a whole one. The keys of a review
// are left out (they do nothing to the game); its time is in the wait before the next key. The
// record lives in one buffer taken before the game starts; when that is full, recording stops and
// the record ends with a comment saying so instead.
class SessionRecorder final : public BackendDecorator, public GameObserver {
  public:
    // Room for hours of play.
    static constexpr std::size_t DefaultCapacity = 4u << 20;

    // clicks: the inner back end's clicks, whose keys are recorded as the click itself.
    SessionRecorder(Backend& inner, const BoardClicks* clicks,
                    std::size_t capacity = DefaultCapacity);

    // With the stronger computer playing, a line "# opponent strong" follows the header; with
    // take back on, a line "# take-back on".
    void writeHeader(std::string_view version, std::uint32_t seed, TimeOfDay start,
                     bool strongOpponent = false, bool takeBack = false);
    // The record so far in whole lines: the keys taken until now, the wait before the next
    // one not yet.
    std::string_view wholeLines();
    // The whole record, with the time looked since the last key as a last wait and the closing
    // line. Nothing is recorded after it.
    std::string_view finish();
    // Recording stopped early: the buffer was full.
    bool full() const { return full_; }
    std::size_t capacity() const { return capacity_; }

    bool keyAvailable() override;
    bool waitForKey(int maxMs) override;
    std::uint8_t readKey() override;
    void dropTypedAheadKeys() override;

    void gameStarted(const GameView& game) override;
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override;
    // The take back is noted: "# taken back: game G, moves M-N", the moves that went.
    void turnsTakenBack(const GameView& game) override;
    void reviewStarted(const GameView& game) override;
    void reviewLeft(const GameView& game) override;

  private:
    // A look, timed unless its time is the replay's own (the look behind an Esc, a click's).
    template <typename Look>
    bool timedLook(Look look);
    void recordToken(std::string_view token);
    void recordKey(std::uint8_t code, bool extended);
    void recordLine(std::string_view line);
    void flushWait();
    void settleEsc();
    bool append(std::string_view text);

    const BoardClicks* clicks_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t length_ = 0;
    bool full_ = false;
    bool finished_ = false;
    // Tokens on the current line.
    int lineTokens_ = 0;
    long long lookedHundredths_ = 0;
    // A 27 was read: an Esc, unless a scan code follows at once.
    bool escPending_ = false;
    int clicksRecorded_ = 0;
    bool inReview_ = false;
    int games_ = 0;
    // The moves played in the game, to name those a take back removes.
    int movesPlayed_ = 0;
};

}  // namespace orvak
