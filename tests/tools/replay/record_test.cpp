// A session recorded on a machine and its record read back: the header and the notes the
// replay reports, and the record replaying the very same game.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/game_loop.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replay/record_notes.h"
#include "replay/replay_run.h"
#include "replay/script.h"
#include "session.h"

namespace orvak {
namespace {

// The seed is the largest value 32 unsigned bits can hold, so a reader that went through a signed
// int would fail here. The hundredths "07" must come out as 7, not 70.
TEST(RecordNotes, TheHeaderGivesVersionSeedAndStartTime) {
    const RecordNotes notes =
        readRecordNotes("# orvak-record 1.2.3 seed=4294967295 time=23:59:58.07\nEnter\n");
    ASSERT_FALSE(notes.error.has_value());
    // This has to be an ASSERT, since the lines below dereference the header.
    ASSERT_TRUE(notes.header.has_value());
    EXPECT_EQ(notes.header->version, "1.2.3");
    EXPECT_EQ(notes.header->seed, 4294967295u);
    EXPECT_EQ(notes.header->start.hour, 23);
    EXPECT_EQ(notes.header->start.minute, 59);
    EXPECT_EQ(notes.header->start.second, 58);
    EXPECT_EQ(notes.header->start.hundredths, 7);
}

// A header on the second line is taken for an ordinary comment, and a first line that is some
// other comment is no error. Only a first line that starts like a header and then goes wrong sets
// the error, and it leaves no half-read header behind.
TEST(RecordNotes, OnlyTheFirstLineIsAHeaderAndABadOneIsAnError) {
    EXPECT_FALSE(readRecordNotes("Enter\n# orvak-record 1 seed=1 time=12:00:00.00\n").header);
    EXPECT_FALSE(readRecordNotes("# a script\n").error);
    // In turn: a seed that is no number, hour 24, the fields in the wrong order, a word after the
    // time, and a version left empty between two blanks.
    for (const char* bad :
         {"# orvak-record 1 seed=x time=12:00:00.00", "# orvak-record 1 seed=1 time=24:00:00.00",
          "# orvak-record 1 time=12:00:00.00 seed=1",
          "# orvak-record 1 seed=1 time=12:00:00.00 more",
          "# orvak-record  seed=1 time=12:00:00.00"}) {
        const RecordNotes notes = readRecordNotes(bad);
        EXPECT_TRUE(notes.error.has_value()) << bad;
        EXPECT_FALSE(notes.header.has_value()) << bad;
    }
}

// The search that finished in time is passed over. The others keep their order in the record and
// only the text after the prefix, without the carriage return of a CRLF line end.
TEST(RecordNotes, SearchesThatRanOutOfTimeAreListed) {
    const RecordNotes notes = readRecordNotes(
        "# search in time: game 1, move 2, D9 to E6\n"
        "Up\n"
        "# search out of time: game 1, move 4, G9 to J6\n"
        "# search out of time: game 2, move 2, A9 to A8\r\n");
    EXPECT_EQ(notes.searchesOutOfTime,
              (std::vector<std::string>{"game 1, move 4, G9 to J6", "game 2, move 2, A9 to A8"}));
}

// Line ends and blank lines after the closing line do not count, nor does a missing line end. A
// key after it leaves the record open, and so does "ended", because the whole line must match and
// not just its beginning.
TEST(RecordNotes, OnlyARecordWhoseLastLineIsTheClosingLineIsClosed) {
    struct Case {
        const char* text;
        bool closed;
    };
    for (const Case& c :
         {Case{"# orvak-record 1 seed=1 time=12:00:00.00\nEnter\n# orvak-record end\n", true},
          Case{"# orvak-record 1 seed=1 time=12:00:00.00\nEnter\n# orvak-record end\r\n\n", true},
          Case{"# orvak-record 1 seed=1 time=12:00:00.00\nEnter\n# orvak-record end", true},
          Case{"# orvak-record 1 seed=1 time=12:00:00.00\n# orvak-record end\nEnter\n", false},
          Case{"# orvak-record 1 seed=1 time=12:00:00.00\nEnter\nwait:1", false},
          Case{"# orvak-record 1 seed=1 time=12:00:00.00\n# orvak-record ended\n", false}}) {
        EXPECT_EQ(readRecordNotes(c.text).closed, c.closed) << c.text;
    }
}

// A cut-off token can still be a valid one: "wait:1" may be the start of "wait:1200" and would
// parse without an error. A last line without its line end is therefore dropped whole, which
// leaves nothing of "Ent".
TEST(RecordNotes, CompleteLinesLeaveOutALastLineWithoutItsEnd) {
    EXPECT_EQ(completeLines("a\nwait:1"), "a\n");
    EXPECT_EQ(completeLines("a\nb\n"), "a\nb\n");
    EXPECT_EQ(completeLines("Ent"), "");
}

struct Played {
    std::string report;
    std::string record;
    // The record's whole lines as they stood after each committed move.
    std::vector<std::string> afterMoves;
};

// Takes the recorder's whole lines after every committed move, as the record's file does.
class LinesAfterMoves final : public GameObserver {
  public:
    LinesAfterMoves(SessionRecorder& recorder, std::vector<std::string>& lines)
        : recorder_(recorder), lines_(lines) {}
    void turnCommitted(const GameView& /*game*/, const CommittedTurn& /*turn*/) override {
        // Each entry is a string of its own, so what the recorder writes later does not change the
        // lines kept for an earlier move.
        lines_.emplace_back(recorder_.wholeLines());
    }

  private:
    // Both references must outlive the observer; playRecorded declares the recorder and the vector
    // before it.
    SessionRecorder& recorder_;
    std::vector<std::string>& lines_;
};

// Plays the script on a headless machine through the recorder, against the classic computer
// or the stronger one, with take back on or off; with `afterReview`, a review (F10) follows the
// script, stepped through by `reviewKeys` (scan codes, then Esc), and then the keys of
// `afterReview`.
Played playRecorded(const std::string& script, bool strongOpponent = false, bool takeBack = false,
                    const std::string& afterReview = {},
                    std::initializer_list<std::uint8_t> reviewKeys = {}) {
    const ParsedScript parsed = parseScript(script);
    EXPECT_FALSE(parsed.error.has_value()) << script;
    HeadlessBackend backend(TimeOfDay{8, 15, 0, 0});
    queueScript(backend, parsed.steps);
    if (!afterReview.empty()) {
        backend.queueAssistRequest(AssistRequest::Review);
        for (const std::uint8_t scan : reviewKeys) {
            backend.queueExtendedKey(scan);
        }
        backend.queueKey(27);
        queueScript(backend, parseScript(afterReview).steps);
    }
    SessionRecorder recorder(backend, &backend.boardClicks());
    recorder.writeHeader("9.9.9", 11, TimeOfDay{8, 15, 0, 0}, strongOpponent, takeBack);
    Platform platform(recorder);
    ReplayOutcome outcome;
    GameCopy last(outcome);
    std::vector<std::string> afterMoves;
    LinesAfterMoves lines(recorder, afterMoves);
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 11;
    options.strongOpponent = strongOpponent;
    options.takeBack = takeBack;
    options.observers.add(recorder);
    options.observers.add(last);
    options.observers.add(lines);
    try {
        outcome.exitCode = runProgram(platform, options);
        outcome.ended = true;
    } catch (const ScriptExhausted&) {
        outcome.ended = false;
    }
    std::string record(recorder.finish());
    return {formatReport(outcome, backend, platform), std::move(record), std::move(afterMoves)};
}

// The record replayed as orvak-replay does: its own seed and start time.
std::string replayed(const std::string& record) {
    const RecordNotes notes = readRecordNotes(record);
    EXPECT_TRUE(notes.header.has_value()) << record;
    const ParsedScript parsed = parseScript(record);
    EXPECT_FALSE(parsed.error.has_value()) << record;
    HeadlessBackend backend(notes.header->start);
    Platform platform(backend);
    queueScript(backend, parsed.steps);
    ReplayOptions options{notes.header->seed};
    options.strongOpponent = notes.strongOpponent;
    options.takeBack = notes.takeBack;
    const ReplayOutcome outcome = runReplay(platform, options);
    return formatReport(outcome, backend, platform);
}

TEST(SessionRecord, ReplaysToTheSameReportWithTheKeysThatCountedAndTheirWaits) {
    // Clicks, typed keys of every kind, an Esc in a prompt, the inverted board, waits.
    const std::string script =
        "wait:730 click:B1 wait:40 click:B2 wait:1200 Tab Right Enter "
        "click:C2 ^L + wait:90 Esc ^Z ^Z ext:59 q ^Q N wait:3000 ^Q y";
    const Played played = playRecorded(script);
    // rfind from position 0 can match only at the very start, so nothing may come before the
    // header.
    EXPECT_EQ(played.record.rfind("# orvak-record 9.9.9 seed=11 time=08:15:00.00\n", 0), 0u)
        << played.record;
    EXPECT_NE(played.record.find("wait:730 click:B1 wait:40 click:B2"), std::string::npos)
        << played.record;
    EXPECT_NE(played.record.find("# search in time: game 1, move 2, "), std::string::npos)
        << played.record;
    EXPECT_NE(played.record.find("Esc ^Z ^Z ext:59 q"), std::string::npos) << played.record;
    EXPECT_TRUE(played.record.ends_with("\n# orvak-record end\n")) << played.record;
    EXPECT_TRUE(readRecordNotes(played.record).closed);
    EXPECT_EQ(replayed(played.record), played.report) << played.record;
}

// A review in the person's turn changes nothing of the game: its keys stay out of the record,
// whose replay without it ends as the session did (its time in the wait before the next key).
TEST(SessionRecord, AReviewLeavesNoKeysAndTheRecordReplaysTheSameGame) {
    const Played played =
        playRecorded("wait:730 click:B1 wait:40 click:B2 wait:1200", false, false,
                     "wait:500 click:C1 click:C2 wait:900 ^Q y", {71, 77, 75, 79, 72, 80});
    EXPECT_NE(played.record.find("click:B2"), std::string::npos) << played.record;
    EXPECT_NE(played.record.find("click:C1 click:C2"), std::string::npos) << played.record;
    for (const char* key : {"Home", "End", "Left", "Right", "Up", "Down", "Esc"}) {
        EXPECT_EQ(played.record.find(key), std::string::npos) << key << " in " << played.record;
    }
    EXPECT_EQ(replayed(played.record), played.report) << played.record;
}

TEST(SessionRecord, AGameAgainstTheStrongComputerReplaysMoveForMove) {
    // Level 8, two moves of the person's, then the computer plays both sides to the end.
    const std::string script =
        "^L + + + + + + + Enter Right Enter Up Enter wait:500 Left Enter Up Enter wait:500 "
        "^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S";
    const Played played = playRecorded(script, true);
    EXPECT_EQ(played.record.find("# orvak-record 9.9.9 seed=11 time=08:15:00.00\n"
                                 "# opponent strong\n"),
              0u)
        << played.record;
    EXPECT_TRUE(readRecordNotes(played.record).strongOpponent);
    EXPECT_NE(played.report.find("\nopponent strong\n"), std::string::npos) << played.report;
    EXPECT_NE(played.report.find("\nlevel 8\n"), std::string::npos) << played.report;
    // The whole game, every move of the record on the panel and the last position, again.
    EXPECT_EQ(replayed(played.record), played.report) << played.record;
    // The same keys against the classic computer play another game.
    const Played classic = playRecorded(script);
    EXPECT_NE(classic.report, played.report);
}

TEST(SessionRecord, ATakeBackIsNotedAndReplaysToTheSameGame) {
    // Two pairs, the second taken back, and another move in its place.
    const std::string script =
        "Right Enter Up Enter wait:500 Left Enter Up Enter wait:500 key:8 wait:300 "
        "Left Left Enter Up Enter wait:500";
    const Played played = playRecorded(script, false, true);
    EXPECT_EQ(played.record.find("# orvak-record 9.9.9 seed=11 time=08:15:00.00\n"
                                 "# take-back on\n"),
              0u)
        << played.record;
    EXPECT_NE(played.record.find("\n# taken back: game 1, moves 3-4\n"), std::string::npos)
        << played.record;
    EXPECT_NE(played.report.find("\nmoves 4\ntake-back on\n"), std::string::npos) << played.report;
    EXPECT_TRUE(readRecordNotes(played.record).takeBack);
    EXPECT_EQ(replayed(played.record), played.report) << played.record;
    // Without take back the same keys play another game: Backspace only draws the low tone.
    EXPECT_NE(playRecorded(script).report, played.report);
}

TEST(SessionRecord, TheWholeLinesAfterAMoveAreTheStartOfTheRecordAndReplayToThatMove) {
    const std::string script = "Right Enter Up Enter wait:500 Left Enter Up Enter wait:500 ^Q y";
    const Played played = playRecorded(script);
    // Four moves: the script enters two for the person, and the computer answers both.
    ASSERT_EQ(played.afterMoves.size(), 4u) << played.record;
    for (std::size_t move = 0; move < played.afterMoves.size(); ++move) {
        const std::string& lines = played.afterMoves[move];
        // The lines kept after a move must be an unchanged beginning of the final record, which
        // shows that the recorder only appends to lines it has completed.
        EXPECT_EQ(played.record.rfind(lines, 0), 0u) << lines;
        EXPECT_TRUE(lines.ends_with("\n")) << lines;
        EXPECT_FALSE(readRecordNotes(lines).closed) << lines;
        // The person moves first: the computer's answer to a move follows without a key.
        const std::size_t answered = (move + 2) / 2 * 2;
        const std::string report = replayed(lines);
        EXPECT_NE(report.find("\nmoves " + std::to_string(answered) + "\n"), std::string::npos)
            << lines << report;
    }
}

TEST(SessionRecord, AFullRecordSaysWhereItStops) {
    HeadlessBackend backend;
    backend.queueText("abcdefghij");
    // Room for 48 characters: the header line takes 41 of them, so the ten letters, which need
    // blanks between them, cannot fit in the 7 left.
    SessionRecorder recorder(backend, nullptr, 48);
    recorder.writeHeader("1", 1, TimeOfDay{12, 0, 0, 0});
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(recorder.waitForKey(0));
        recorder.readKey();
        recorder.dropTypedAheadKeys();
    }
    const std::string record(recorder.finish());
    EXPECT_TRUE(recorder.full());
    // The closing notes may go past the room, by no more than 64 characters here.
    EXPECT_LE(record.size(), 48u + 64u);
    EXPECT_NE(record.find("\n# the record stops here: its room was full\n"), std::string::npos)
        << record;
    // A full record must still be a valid script, so it may not stop in the middle of a token.
    EXPECT_FALSE(parseScript(record).error.has_value());
}

TEST(ShiftedClock, StartsAtTheGivenTimeAndRunsOnAcrossMidnight) {
    HeadlessBackend backend(TimeOfDay{12, 0, 0, 0});
    ShiftedClock clock(backend, TimeOfDay{23, 59, 59, 50});
    // Time passing before the first reading (the window opening) does not move the start.
    backend.delayMs(30);
    const TimeOfDay start = clock.timeOfDay();
    EXPECT_EQ(hundredthsOfDay(start), hundredthsOfDay(TimeOfDay{23, 59, 59, 50}));
    backend.delayMs(700);
    // 700 ms after 23:59:59.50 is 24:00:00.20, which wraps to 00:00:00.20. The 30 ms before the
    // first reading must not show up in it.
    const TimeOfDay later = clock.timeOfDay();
    EXPECT_EQ(hundredthsOfDay(later), hundredthsOfDay(TimeOfDay{0, 0, 0, 20}));
}

}  // namespace
}  // namespace orvak
