/*
 * Writes what the program reads from its backend into a text record in memory, and offers a clock
 * that starts at a chosen time of day. Looks and reads pass through the recorder to the inner
 * backend. Time spent looking gathers until the next recorded key or click, which puts it down as
 * a wait token before its own. Game events add lines starting with "#" between the token lines.
 * The header belongs first, since it does not close a token line already begun, and after finish()
 * nothing more is taken.
 */
#include "session.h"

#include <array>
#include <charconv>
#include <cstring>

#include "model/square_name.h"
#include "platform/time_text.h"

namespace orvak {

namespace {

// 8,640,000, the modulus by which times of day wrap at midnight.
constexpr long long DayHundredths = 24LL * 60 * 60 * 100;
// Enough tokens for a line that is easy to read.
constexpr int TokensPerLine = 16;
constexpr std::string_view FullNote = "# the record stops here: its room was full\n";
constexpr std::string_view ClosingLine = "# orvak-record end\n";
// Read by orvak-replay, which then plays against the stronger computer too.
constexpr std::string_view RecordStrongOpponentLine = "# opponent strong";
constexpr std::string_view RecordTakeBackLine = "# take-back on";

struct NamedScan {
    std::uint8_t scanCode;
    std::string_view name;
};
constexpr NamedScan CursorNames[] = {{71, "Home"},  {72, "Up"},  {73, "PgUp"}, {75, "Left"},
                                     {77, "Right"}, {79, "End"}, {80, "Down"}, {81, "PgDn"}};

// Writes the decimal value at `out`; returns the text written.
std::string_view decimal(char* out, std::size_t size, long long value) {
    // No terminator is written: the view's length marks the end, and the view lasts only until
    // `out` is reused.
    const auto result = std::to_chars(out, out + size, value);
    return {out, static_cast<std::size_t>(result.ptr - out)};
}

}  // namespace

// 01:02:03.04 gives ((60 + 2) * 60 + 3) * 100 + 4 = 372304.
long long hundredthsOfDay(TimeOfDay time) {
    return ((time.hour * 60LL + time.minute) * 60 + time.second) * 100 + time.hundredths;
}

// The offset is fixed at the first call, not at construction, so the first time asked for is
// exactly the start time.
TimeOfDay ShiftedClock::timeOfDay() {
    const long long machine = hundredthsOfDay(inner().timeOfDay());
    if (!offsetHundredths_) {
        offsetHundredths_ = hundredthsOfDay(start_) - machine;
    }
    // The remainder of a negative sum is negative, hence the second step: machine 100 with offset
    // -200 gives -100, then 8,639,900, which is 23:59:59.00.
    const long long now =
        ((machine + *offsetHundredths_) % DayHundredths + DayHundredths) % DayHundredths;
    return {static_cast<int>(now / 360000), static_cast<int>(now / 6000 % 60),
            static_cast<int>(now / 100 % 60), static_cast<int>(now % 100)};
}

// The buffer is allocated once and never moves or grows; only its first `length_` bytes have been
// written.
SessionRecorder::SessionRecorder(Backend& inner, const BoardClicks* clicks, std::size_t capacity)
    : BackendDecorator(inner),
      clicks_(clicks),
      buffer_(new char[capacity + 1 + FullNote.size() + ClosingLine.size()]),
      capacity_(capacity) {}

// The room for the note that the record is cut, and for the line end before it, is kept apart,
// so that they always fit; so is the room for the closing line.
bool SessionRecorder::append(std::string_view text) {
    if (full_ || finished_) {
        return false;
    }
    // Text that does not fit is dropped whole, never split: with 10 bytes left, 10 fit and 11
    // bring the note. From then on even shorter text is refused, so nothing follows the note but
    // what is already there.
    if (length_ + text.size() > capacity_) {
        full_ = true;
        if (length_ > 0 && buffer_[length_ - 1] != '\n') {
            buffer_[length_++] = '\n';
        }
        std::memcpy(buffer_.get() + length_, FullNote.data(), FullNote.size());
        length_ += FullNote.size();
        return false;
    }
    std::memcpy(buffer_.get() + length_, text.data(), text.size());
    length_ += text.size();
    return true;
}

void SessionRecorder::writeHeader(std::string_view version, std::uint32_t seed, TimeOfDay start,
                                  bool strongOpponent, bool takeBack) {
    // `put` checks no bounds, so this size must cover the longest header: 15 + 40 + 6 + 10 + 6 +
    // 11 + 1 = 89 bytes, then 18 and 15 for the two option lines, 122 in all.
    char line[128];
    char* out = line;
    const auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    };
    put("# orvak-record ");
    put(version.substr(0, 40));
    put(" seed=");
    char digits[24];
    put(decimal(digits, sizeof digits, seed));
    put(" time=");
    const std::array<char, 11> time = timeOfDayText(start);
    put({time.data(), time.size()});
    put("\n");
    if (strongOpponent) {
        put(RecordStrongOpponentLine);
        put("\n");
    }
    if (takeBack) {
        put(RecordTakeBackLine);
        put("\n");
    }
    append({line, static_cast<std::size_t>(out - line)});
}

// The separator goes before a token, not after it, so no line ends in a space and the line break
// comes only with the 17th token.
void SessionRecorder::recordToken(std::string_view token) {
    if (lineTokens_ == TokensPerLine) {
        append("\n");
        lineTokens_ = 0;
    }
    if (lineTokens_ > 0) {
        append(" ");
    }
    append(token);
    ++lineTokens_;
}

void SessionRecorder::recordLine(std::string_view line) {
    if (lineTokens_ > 0) {
        append("\n");
        lineTokens_ = 0;
    }
    append(line);
    append("\n");
}

// Hundredths become milliseconds: 37 gives "wait:370". Nothing is written when no time has passed.
void SessionRecorder::flushWait() {
    if (lookedHundredths_ <= 0) {
        return;
    }
    char token[32] = "wait:";
    const std::string_view ms = decimal(token + 5, sizeof token - 5, lookedHundredths_ * 10);
    recordToken({token, 5 + ms.size()});
    lookedHundredths_ = 0;
}

// The wait goes first, as it came before the key. Enter and Tab are named ahead of the control
// range, which would otherwise make them ^M and ^I.
void SessionRecorder::recordKey(std::uint8_t code, bool extended) {
    flushWait();
    char token[16];
    if (extended) {
        for (const NamedScan& named : CursorNames) {
            if (named.scanCode == code) {
                recordToken(named.name);
                return;
            }
        }
        std::memcpy(token, "ext:", 4);
        recordToken({token, 4 + decimal(token + 4, sizeof token - 4, code).size()});
        return;
    }
    switch (code) {
        case 13:
            recordToken("Enter");
            return;
        case 9:
            recordToken("Tab");
            return;
        case 27:
            recordToken("Esc");
            return;
        default:
            break;
    }
    if (code >= 1 && code <= 26) {
        token[0] = '^';
        // Code 3 gives "^C".
        token[1] = static_cast<char>('A' + code - 1);
        recordToken({token, 2});
    } else if (code > 32 && code < 127 && code != '#') {
        token[0] = static_cast<char>(code);
        recordToken({token, 1});
    } else {
        // A space would split the token and "#" starts the comment lines, so they go by number:
        // "key:32" and "key:35".
        std::memcpy(token, "key:", 4);
        recordToken({token, 4 + decimal(token + 4, sizeof token - 4, code).size()});
    }
}

// Byte 27 may be Esc itself or the first half of an extended key, so it is held back until a
// further byte or an empty look decides. This records it as Esc itself.
void SessionRecorder::settleEsc() {
    if (escPending_) {
        escPending_ = false;
        recordKey(27, false);
    }
}

template <typename Look>
bool SessionRecorder::timedLook(Look look) {
    // The look that tells an Esc from an extended key, and a click's looks, pass in the replay
    // by themselves.
    const bool replayed = escPending_ || (clicks_ != nullptr && clicks_->keysPending());
    const long long before = hundredthsOfDay(inner().timeOfDay());
    const bool found = look();
    if (!replayed) {
        const long long after = hundredthsOfDay(inner().timeOfDay());
        // A look may run past midnight: from 8,639,990 to 15 is -8,639,975, which wraps to 25
        // hundredths.
        lookedHundredths_ += ((after - before) % DayHundredths + DayHundredths) % DayHundredths;
    }
    // No byte follows, so a held 27 was Esc alone.
    if (!found) {
        settleEsc();
    }
    return found;
}

bool SessionRecorder::keyAvailable() {
    return timedLook([this] { return inner().keyAvailable(); });
}

bool SessionRecorder::waitForKey(int maxMs) {
    return timedLook([this, maxMs] { return inner().waitForKey(maxMs); });
}

std::uint8_t SessionRecorder::readKey() {
    if (inReview_) {
        return inner().readKey();
    }
    if (clicks_ != nullptr && clicks_->keysPending()) {
        settleEsc();
        // One click can stand for several keys; the count changes only with a new click, so its
        // remaining keys add no token.
        if (clicks_->clicksTaken() != clicksRecorded_) {
            clicksRecorded_ = clicks_->clicksTaken();
            flushWait();
            const std::array<char, 2> name = squareName(clicks_->lastSquare());
            char token[8] = "click:";
            token[6] = name[0];
            token[7] = name[1];
            recordToken({token, sizeof token});
        }
        return inner().readKey();
    }
    const std::uint8_t byte = inner().readKey();
    // Bytes 27 and 72 give "Up"; 27 and 82, not in the table, give "ext:82".
    if (escPending_) {
        escPending_ = false;
        recordKey(byte, true);
    } else if (byte == 27) {
        escPending_ = true;
    } else {
        recordKey(byte, false);
    }
    return byte;
}

// Settled first, or a key read after the drop would be taken for the second half of the held Esc.
void SessionRecorder::dropTypedAheadKeys() {
    settleEsc();
    inner().dropTypedAheadKeys();
}

void SessionRecorder::gameStarted(const GameView& game) {
    ++games_;
    movesPlayed_ = game.state.movesPlayed;
}

void SessionRecorder::turnsTakenBack(const GameView& game) {
    char line[96];
    char* out = line;
    const auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    };
    char digits[24];
    put("# taken back: game ");
    put(decimal(digits, sizeof digits, games_));
    put(", moves ");
    // With 12 moves played and 10 left, this reads "moves 11-12". `movesPlayed_` still holds the
    // old count here and is updated only afterwards.
    put(decimal(digits, sizeof digits, game.state.movesPlayed + 1));
    put("-");
    put(decimal(digits, sizeof digits, movesPlayed_));
    movesPlayed_ = game.state.movesPlayed;
    recordLine({line, static_cast<std::size_t>(out - line)});
}

// Reads in the review bypass the recording, so an Esc held from before must be written now.
void SessionRecorder::reviewStarted(const GameView& /*game*/) {
    settleEsc();
    inReview_ = true;
}

void SessionRecorder::reviewLeft(const GameView& /*game*/) {
    inReview_ = false;
    // A click in the review stood for its keys there.
    if (clicks_ != nullptr) {
        clicksRecorded_ = clicks_->clicksTaken();
    }
}

// A person's turn only updates the count that a later take-back needs.
void SessionRecorder::turnCommitted(const GameView& /*game*/, const CommittedTurn& turn) {
    movesPlayed_ = turn.number;
    if (!turn.byComputer) {
        return;
    }
    char line[96];
    char* out = line;
    const auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    };
    char digits[24];
    put(turn.searchInTime ? "# search in time: game " : "# search out of time: game ");
    put(decimal(digits, sizeof digits, games_));
    put(", move ");
    put(decimal(digits, sizeof digits, turn.number));
    put(", ");
    const std::array<char, 2> from = squareName(turn.move.from);
    const std::array<char, 2> to = squareName(turn.move.to);
    put({from.data(), from.size()});
    put(" to ");
    put({to.data(), to.size()});
    recordLine({line, static_cast<std::size_t>(out - line)});
}

// The view covers the record from its start. Bytes once handed out never change, which lets
// RecordFile write only what lies beyond its own count. A held Esc or a gathered wait is not in it
// yet.
std::string_view SessionRecorder::wholeLines() {
    if (lineTokens_ > 0) {
        append("\n");
        lineTokens_ = 0;
    }
    return {buffer_.get(), length_};
}

std::string_view SessionRecorder::finish() {
    if (finished_) {
        return {buffer_.get(), length_};
    }
    // The Esc comes before the last wait, and both before `finished_` is set, as append() refuses
    // text after that.
    settleEsc();
    flushWait();
    wholeLines();
    // A record whose room filled is cut short, and its last line says so instead.
    if (!full_) {
        // Copied directly, since append() would count it against the capacity and could cut the
        // record instead.
        std::memcpy(buffer_.get() + length_, ClosingLine.data(), ClosingLine.size());
        length_ += ClosingLine.size();
    }
    finished_ = true;
    return {buffer_.get(), length_};
}

}  // namespace orvak
