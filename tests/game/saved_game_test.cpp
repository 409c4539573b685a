/*
 * Checks the saved game's text in two ways: by playing whole games and reading the text back after
 * each committed turn, and by giving the reader short hand-made texts. In the played games a
 * scripted headless run drives an observer, which adds each turn to a running record, writes it as
 * text, reads that into a second record and restores a position to compare with the live one. The
 * observer needs the start of the game before its first turn, since that is where the record
 * begins and the side to move is set. The other tests edit one short sample, so a refusal can be
 * laid to the edit, and they match fragments of the reader's reasons.
 */
#include "game/saved_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/game_loop.h"
#include "model/texts.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "replay/replay_run.h"
#include "replay/script.h"

namespace orvak {
namespace {

// Keeps a saved game of every game as it goes, and after each move checks that its text reads
// back and puts back exactly the position, the flags and the counts the game has then.
class SavingObserver final : public GameObserver {
  public:
    // Holds the platform by reference, so the platform must outlive the observer; its random state
    // is read again at each turn.
    explicit SavingObserver(Platform& platform) : platform_(platform) {}

    // Begins the record anew, so turns and a message left from an earlier game cannot leak into
    // this one.
    void gameStarted(const GameView& game) override {
        saved_->begin(game.state.fullThoatMove != 0);
        nextSide_ = game.record.sideToMove;
        message_ = 0;
    }

    // Remembers only the latest message, which goes into the record at the next committed turn and
    // is not saved by itself.
    void messageShown(const GameView&, std::string_view text) override {
        message_ = savedMessageIndex(text);
    }

    // Brings the record up to the live game before comparing them: a pass if one was made, then
    // the move, then the fields the moves do not carry.
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override {
        // No callback here tells of a pass, so it is worked out from the side that moved. If Black
        // was due and Orange moves, Black's pass is added first, then Orange's move, and Black is
        // due again.
        if (turn.side != nextSide_) {
            ASSERT_TRUE(saved_->addPass());
        }
        ASSERT_TRUE(saved_->addMove(turn.move.from, turn.move.to, turn.captured != Empty,
                                    game.state.fullThoatMove != 0));
        // Must come before the fields are taken, because the side to move is saved with them and
        // check compares the restored side with the same value.
        nextSide_ = other(turn.side);
        takeGameFields(*saved_, game.state, game.record, nextSide_, platform_.randomState(),
                       message_);
        // A fatal assertion inside check leaves only check, so the turn is still counted and the
        // game plays on; the test looks for the failure after the run.
        check(game.state, game.record);
        ++moves;
    }

    // Counts committed turns over the observer's whole life; a new game does not set it back to
    // zero.
    int moves = 0;
    std::string lastText;

  private:
    // Goes round twice: text to record to the same text, then record to position and program
    // state. The first catches a field lost in reading or writing, the second a field that reads
    // well but is restored wrongly.
    void check(const ProgramState& state, const GameRecord& record) {
        lastText = savedGameString(*saved_);
        const SavedGameCheck checked = readSavedGame(lastText, *read_);
        ASSERT_TRUE(checked) << checked.reason << "\n" << lastText;
        EXPECT_EQ(savedGameString(*read_), lastText);
        EXPECT_EQ(read_->ended, state.gameEnded != 0);
        ProgramState restored;
        GameRecord again{};
        restoreSavedGame(*read_, 0, restored, again);
        // Everything of the position a move changes: squares, lists, counts, flags.
        EXPECT_EQ(std::memcmp(again.position.squares, record.position.squares, 300), 0) << lastText;
        // Raw bytes are compared here and just above by a fixed count, so a change in the size of
        // these fields needs the counts changed too.
        EXPECT_EQ(std::memcmp(&again.position.escapeUsed, &record.position.escapeUsed, 4), 0);
        EXPECT_EQ(again.sideToMove, nextSide_);
        EXPECT_EQ(restored.forcesLowCount, state.forcesLowCount);
        EXPECT_EQ(restored.openingPhase, state.openingPhase);
        EXPECT_EQ(restored.movesPlayed, state.movesPlayed);
        EXPECT_EQ(restored.humanSide, state.humanSide);
        EXPECT_EQ(restored.fullThoatMove, state.fullThoatMove);
        // The clocks come back as the whole hundredths their readings added up to.
        for (const Side side : {Orange, Black}) {
            // The live total is a sum of doubles and may be slightly off a whole hundredth, while
            // the text holds whole hundredths. A total of 0.30000000000000004 is saved as 30 and
            // comes back as exactly 0.3. The second check shows that the rounding removed only
            // such noise and no real time.
            const double total = state.clockTotal[index(side)];
            EXPECT_EQ(restored.clockTotal[index(side)], std::round(total * 100.0) / 100.0);
            EXPECT_NEAR(restored.clockTotal[index(side)], total, 1e-9);
        }
        EXPECT_EQ(read_->message, message_);
        // The saved number has to work as a seed: a generator seeded with it must stand exactly
        // where the platform's stands, or a continued game would draw other numbers.
        RandomGenerator generator;
        generator.seed(read_->randomState);
        EXPECT_EQ(generator.state(), platform_.randomState());
    }

    Platform& platform_;
    std::unique_ptr<SavedGame> saved_ = std::make_unique<SavedGame>();
    // Kept apart from the record being built, so reading a text can neither change that record nor
    // borrow from it.
    std::unique_ptr<SavedGame> read_ = std::make_unique<SavedGame>();
    // The side due to move; a turn by the other side is taken as a pass by this one.
    Side nextSide_ = Black;
    int message_ = 0;
};

// Keys for a game the computer plays for both sides, with the Thoat switched and the turn
// passed (a change of colour with the move) here and there, chosen by `seed`.
std::string computerGameKeys(std::uint32_t seed) {
    RandomGenerator random;
    random.seed(seed);
    std::string keys;
    for (int i = 0; i < 150; ++i) {
        // A draw of 0 switches the Thoat before the step, a draw of 1 passes the turn before it,
        // and other draws only step. Each ^C is followed by ^S, so the script never asks for two
        // passes in a row, which the reader refuses.
        const int pick = random.below(10);
        keys += pick == 0 ? "^T ^S " : pick == 1 ? "^C ^S " : "^S ";
    }
    return keys;
}

// Whole games, saved after every move, read back into what the game had.
TEST(SavedGameRoundTrip, EveryMoveOfWholeGamesReadsBackAsThePlayedGame) {
    int moves = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        // A new backend, platform and observer for each seed, so no keys, random state or record
        // carry over from the game before.
        HeadlessBackend backend;
        Platform platform(backend);
        SavingObserver observer(platform);
        const ParsedScript script = parseScript(computerGameKeys(seed));
        ASSERT_FALSE(script.error.has_value());
        queueScript(backend, script.steps);
        RunOptions options;
        // The program gets the same fixed seed as the keys, so a failing seed plays the same game
        // again.
        options.fixedSeed = true;
        options.seed = seed;
        options.observers.add(observer);
        // Running out of keys is a normal end for these scripts and arrives as an exception.
        // Another kind of exception is not caught and fails the test.
        try {
            runProgram(platform, options);
        } catch (const ScriptExhausted&) {
        }
        // Without a lower bound a script that played nothing would pass, since the comparisons run
        // only when a turn is committed.
        EXPECT_GT(observer.moves, 4) << seed;
        moves += observer.moves;
        // Fatal assertions in the observer do not stop the program's run, so the loop stops here
        // instead of repeating the same failure for the remaining seeds.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(moves, 100);
}

// A short game's saved text, from the desktop's first moves.
const std::string SampleGame =
    "orvak saved game 2\n"
    "side-to-move b\n"
    "person b\n"
    "computer o\n"
    "level 2\n"
    "thoat-at-start on\n"
    "thoat on\n"
    "sound on\n"
    "board upright\n"
    "escapes -\n"
    "forces-low 0\n"
    "opening on\n"
    "moves-played 2\n"
    "clock-orange-hundredths 1025\n"
    "clock-black-hundredths 350\n"
    "random 0123456789abcdef\n"
    "message none\n"
    "moves B1-B2 B8-B7\n"
    "end\n";

// The same game as the first format wrote it, with its clocks in decimal seconds.
const std::string SampleGameFormat1 =
    "orvak saved game 1\n"
    "side-to-move b\n"
    "person b\n"
    "computer o\n"
    "level 2\n"
    "thoat-at-start on\n"
    "thoat on\n"
    "sound on\n"
    "board upright\n"
    "escapes -\n"
    "forces-low 0\n"
    "opening on\n"
    "moves-played 2\n"
    "clock-orange 10.25\n"
    "clock-black 3.5\n"
    "random 0123456789abcdef\n"
    "message none\n"
    "moves B1-B2 B8-B7\n"
    "end\n";

// The base for the tests that edit the sample: unedited, it must be accepted and written back byte
// for byte, otherwise a refusal further down would prove nothing about its edit.
TEST(SavedGameRead, TheSampleIsASavedGame) {
    auto game = std::make_unique<SavedGame>();
    const SavedGameCheck checked = readSavedGame(SampleGame, *game);
    ASSERT_TRUE(checked) << checked.reason;
    EXPECT_EQ(game->turnCount, 2);
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(game->clockHundredths[index(Orange)], 1025);
    EXPECT_EQ(game->clockHundredths[index(Black)], 350);
    EXPECT_EQ(game->randomState, 0x0123456789abcdefULL);
    EXPECT_EQ(savedGameString(*game), SampleGame);
}

// A game kept by the first format goes on as the same game, written again in the new one.
TEST(SavedGameRead, AFirstFormatGameReadsAsTheSameGame) {
    auto game = std::make_unique<SavedGame>();
    const SavedGameCheck checked = readSavedGame(SampleGameFormat1, *game);
    ASSERT_TRUE(checked) << checked.reason;
    EXPECT_EQ(game->clockHundredths[index(Orange)], 1025);
    EXPECT_EQ(game->clockHundredths[index(Black)], 350);
    // Comparing with the second format's sample covers the fields not checked singly above, as
    // well as the change of version and clock lines.
    EXPECT_EQ(savedGameString(*game), SampleGame);
}

struct Format1Clock {
    const char* text;
    // The nearest whole hundredth: 4.9999999999999991 seconds is 499.99999999999991 hundredths and
    // gives 500. At the half, 0.0050000000000000001 gives 1 while 0.0049999999999999992 gives 0.
    std::int64_t hundredths;
};

// What the first format's writers (the shortest of printf's %.*g that strtod read back, then
// the shortest decimal of its own, both the same texts, and before them to_chars) wrote for
// totals of readings in hundredths, as the hundredths they stand for.
TEST(SavedGameRead, FirstFormatClocksReadAsTheirWholeHundredths) {
    const Format1Clock cases[] = {
        {"0", 0},
        {"3.5", 350},
        {"10.25", 1025},
        {"0.01", 1},
        {"0.30000000000000004", 30},
        {"4.9999999999999991", 500},
        {"4.9900000000000002", 499},
        {"59.999999999999993", 6000},
        {"86399.990000000005", 8639999},
        {"172799.98999999999", 17279999},
        {"123456.78", 12345678},
        {"1e+06", 100000000},
        {"1.5e+06", 150000000},
        {"1e+09", 100000000000},
        {"999999999.99000001", 99999999999},
        {"2.0000000000000001e-05", 0},
        {"1.5e-05", 0},
        {"0.0049999999999999992", 0},
        {"0.0050000000000000001", 1},
        {"1e-300", 0},
    };
    auto game = std::make_unique<SavedGame>();
    for (const Format1Clock& c : cases) {
        // Starts from the untouched sample each time and changes only Orange's clock; 10.25 occurs
        // once in it.
        std::string text = SampleGameFormat1;
        const std::size_t at = text.find("10.25");
        text.replace(at, 5, c.text);
        const SavedGameCheck checked = readSavedGame(text, *game);
        EXPECT_TRUE(checked) << c.text << ": " << checked.reason;
        EXPECT_EQ(game->clockHundredths[index(Orange)], c.hundredths) << c.text;
    }
    // Some of these are badly spelled: 1E+06 is refused although 1e+06 is read. Others are well
    // formed but too large: 1e+10 is refused while 1e+09, or 100000000000 hundredths, is still
    // read.
    const char* refused[] = {"",
                             "-1",
                             "+1",
                             ".",
                             "1.2.3",
                             "1e300",
                             "1e+300",
                             "1e+10",
                             "1E+06",
                             "1e+",
                             "1e+0x",
                             "0x10",
                             "inf",
                             "nan",
                             "1,5",
                             " 1",
                             "1 ",
                             "1.5e",
                             "123456789012345678",
                             "1e+1000",
                             "1e--5",
                             "1e-+5"};
    for (const char* clock : refused) {
        std::string text = SampleGameFormat1;
        text.replace(text.find("10.25"), 5, clock);
        const SavedGameCheck checked = readSavedGame(text, *game);
        EXPECT_FALSE(checked) << clock;
        // Matching the field's name shows that the clock caused the refusal and not some other
        // part of the text.
        EXPECT_NE(checked.reason.find("not a valid clock-orange"), std::string::npos)
            << clock << ": " << checked.reason;
    }
}

// The stronger computer's line after the message reads back and is written again; a text
// without it is a game against the classic computer, as texts written before it were.
TEST(SavedGameRead, TheStrongOpponentLineIsOptional) {
    auto game = std::make_unique<SavedGame>();
    const std::string strong = [] {
        std::string text = SampleGame;
        // Replacing zero characters inserts the line. The search is for "moves B1" because "moves"
        // alone would first find the moves-played line.
        return text.replace(text.find("moves B1"), 0, "opponent strong\n");
    }();
    const SavedGameCheck checked = readSavedGame(strong, *game);
    ASSERT_TRUE(checked) << checked.reason;
    EXPECT_TRUE(game->strongOpponent);
    EXPECT_EQ(savedGameString(*game), strong);
    // The same object is read into again, so this also shows that the reader clears the flag set
    // by the text before.
    ASSERT_TRUE(readSavedGame(SampleGame, *game));
    EXPECT_FALSE(game->strongOpponent);
    const std::string twice = [&] {
        std::string text = strong;
        return text.replace(text.find("moves B1"), 0, "opponent strong\n");
    }();
    EXPECT_FALSE(readSavedGame(twice, *game));
    // The line is accepted only ahead of the moves; between the moves and the end it is refused.
    const std::string afterMoves = [] {
        std::string text = SampleGame;
        return text.replace(text.find("end\n"), 0, "opponent strong\n");
    }();
    EXPECT_FALSE(readSavedGame(afterMoves, *game));
}

// The count of take backs after the message reads back and is written again; a text without it
// had none, as texts written before it. Anything else in its place is refused.
TEST(SavedGameRead, TheTakenBackLineIsOptionalAndStrict) {
    auto game = std::make_unique<SavedGame>();
    // Inserts a line in front of the first place where `before` occurs, by default the moves line,
    // which is the sample's eighteenth.
    const auto withLine = [](std::string_view line, std::string_view before = "moves B1") {
        std::string text = SampleGame;
        return text.replace(text.find(before), 0, line);
    };
    // The two ends of the accepted range. A count of 0 is expressed by leaving the line out, so
    // "taken-back 0" is refused below, as is 65536.
    for (const char* line : {"taken-back 1\n", "taken-back 65535\n"}) {
        const std::string text = withLine(line);
        const SavedGameCheck checked = readSavedGame(text, *game);
        ASSERT_TRUE(checked) << checked.reason;
        EXPECT_EQ(savedGameString(*game), text);
    }
    // Still holds the value from the loop's last text, so the next read has to bring it back to 0.
    EXPECT_EQ(game->takenBack, 65535);
    ASSERT_TRUE(readSavedGame(SampleGame, *game));
    EXPECT_EQ(game->takenBack, 0);
    // With both optional lines present the opponent comes first, and the writer keeps that order.
    const std::string strongThenTaken = withLine("opponent strong\ntaken-back 3\n");
    ASSERT_TRUE(readSavedGame(strongThenTaken, *game));
    EXPECT_EQ(savedGameString(*game), strongThenTaken);
    struct Refused {
        std::string text;
        const char* reason;
    };
    // Two kinds of refusal. With the name and a blank the value is judged, even an empty one;
    // without the blank, a second time or after the moves, the line is not recognised there and
    // the reader asks for moves or end.
    const Refused refused[] = {
        {withLine("taken-back 0\n"), "line 18: not a valid taken-back: '0'"},
        {withLine("taken-back 65536\n"), "not a valid taken-back: '65536'"},
        {withLine("taken-back x\n"), "not a valid taken-back: 'x'"},
        {withLine("taken-back -1\n"), "not a valid taken-back: '-1'"},
        {withLine("taken-back \n"), "not a valid taken-back: ''"},
        {withLine("taken-back 1\ntaken-back 1\n"), "expected moves or end, found 'taken-back 1'"},
        {withLine("taken-back 1\n", "end\n"), "expected moves or end, found 'taken-back 1'"},
        {withLine("taken-back\n"), "expected moves or end, found 'taken-back'"},
    };
    for (const Refused& r : refused) {
        const SavedGameCheck checked = readSavedGame(r.text, *game);
        EXPECT_FALSE(checked) << r.text;
        EXPECT_NE(checked.reason.find(r.reason), std::string::npos) << checked.reason;
    }
}

// The sample with its first `from` replaced by `to`.
std::string edited(std::string_view from, std::string_view to) {
    std::string text = SampleGame;
    const std::size_t at = text.find(from);
    // Names the fragment that was not found; the failure is not fatal, and replacing at npos then
    // throws std::out_of_range, so a stale edit cannot pass unnoticed.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

struct BadGame {
    const char* what;
    // A std::string because a text may hold a zero byte: the binary case gives its length, 19
    // characters of first line plus 3 bytes, so that the zero is kept.
    std::string text;
    // A fragment that must occur in the reader's reason, not the whole of it.
    const char* reason;
};

TEST(SavedGameRead, BadTextsAreRefusedWithTheirReason) {
    // Besides the form of each line, these cases cover fields that must agree with the moves. The
    // sample's two moves are Black's and then Orange's, so Black is next, moves-played is 2 and
    // forces-low is 0; changing one of these alone is refused. Dropping B1-B2 leaves Orange's move
    // as turn 1, which is not legal for Black.
    const BadGame cases[] = {
        {"empty", "", "does not begin with 'orvak saved game '"},
        {"cut in a field", SampleGame.substr(0, 100), "cut short: no"},
        {"cut before its end", SampleGame.substr(0, SampleGame.size() - 4), "cut short: no end"},
        {"a newer version", edited("game 2", "game 3"), "(format 3, this one reads 2)"},
        {"a first format's clock", edited("hundredths 1025", "hundredths 10.25"),
         "not a valid clock-orange-hundredths: '10.25'"},
        {"a first format's line", edited("clock-orange-hundredths", "clock-orange"),
         "line 14: expected clock-orange-hundredths, found 'clock-orange 1025'"},
        {"a field missing", edited("sound on\n", ""), "line 8: expected sound, found 'board"},
        {"a level out of range", edited("level 2", "level 10"), "not a valid level: '10'"},
        {"an illegal move", edited("B8-B7", "B8-B5"), "turn 2: not a legal move for Orange"},
        {"a move of the wrong side", edited("B1-B2 B8-B7", "B8-B7"),
         "turn 1: not a legal move for Black"},
        {"a capture mark on a quiet move", edited("B1-B2", "B1xB2"),
         "marked as a capture but takes nothing"},
        {"an escape flag without an escape", edited("escapes -", "escapes b"),
         "the escapes used are not those the moves used"},
        {"a draw count edited", edited("forces-low 0", "forces-low 1"),
         "forces-low is 1 but the moves make it 0"},
        {"the moves counted wrong", edited("moves-played 2", "moves-played 3"),
         "moves-played is 3 but the moves are 2"},
        {"the wrong side to move", edited("side-to-move b", "side-to-move o"),
         "the side to move is not"},
        {"both players on one side", edited("computer o", "computer b"), "the same side"},
        {"the opening edited", edited("opening on", "opening off"), "the opening is not"},
        {"a negative clock", edited("1025", "-1"), "not a valid clock-orange-hundredths: '-1'"},
        {"a clock beyond reason", edited("1025", "100000000001"),
         "not a valid clock-orange-hundredths"},
        {"a short random state", edited("0123456789abcdef", "0123"), "not a valid random"},
        {"an unknown message", edited("message none", "message hello"), "not a valid message"},
        {"two passes in a row", edited("B1-B2 B8-B7", "pass pass"), "two passes in a row"},
        {"a pointless Thoat switch", edited("B1-B2", "thoat-on B1-B2"),
         "switched to what it already was"},
        {"a stray token", edited("B8-B7", "B8-B7 hello"), "not a move, pass or Thoat switch"},
        {"a double blank", edited("B1-B2 B8-B7", "B1-B2  B8-B7"),
         "not a move, pass or Thoat switch: ''"},
        {"text after the end", SampleGame + "moves A1-A2\n", "text after the end line"},
        {"binary junk", std::string("orvak saved game 2\n\x01\xff\x00", 22), "not plain text"},
        {"carriage returns", edited("level 2\n", "level 2\r\n"), "not plain text"},
        {"huge", SampleGame + std::string(MaxSavedGameBytes, ' '), "larger than 256 KiB"},
    };
    auto game = std::make_unique<SavedGame>();
    for (const BadGame& c : cases) {
        const SavedGameCheck checked = readSavedGame(c.text, *game);
        EXPECT_FALSE(checked) << c.what;
        EXPECT_NE(checked.reason.find(c.reason), std::string::npos)
            << c.what << ": " << checked.reason;
        // The reason must stay on one line even when it quotes a piece of the bad text.
        EXPECT_EQ(checked.reason.find('\n'), std::string::npos) << c.what;
    }
}

// The person's Escape may land anywhere the Princess could not go, even on a piece; once.
TEST(SavedGameRead, AnEscapeIsTakenOnceAndMarked) {
    auto game = std::make_unique<SavedGame>();
    // The offsets are looked up in the unedited sample, which works because the moves line lies
    // after these fields and "escapes b" is as long as what it replaces. The opening edit adds a
    // character, so it comes last.
    const std::string escaped = edited("moves B1-B2 B8-B7", "moves F0-F5 B8-B7")
                                    .replace(SampleGame.find("escapes -"), 9, "escapes b")
                                    .replace(SampleGame.find("opening on"), 10, "opening off");
    const SavedGameCheck once = readSavedGame(escaped, *game);
    EXPECT_TRUE(once) << once.reason;
    // Three moves make Orange next and the count 3, so those fields are changed to agree and only
    // Black's second escape, F5xJ9, is left to refuse. The opening edit must again be last: it
    // lengthens the text ahead of moves-played and would shift that offset.
    const std::string twice = edited("moves B1-B2 B8-B7", "moves F0-F5 B8-B7 F5xJ9")
                                  .replace(SampleGame.find("side-to-move b"), 14, "side-to-move o")
                                  .replace(SampleGame.find("escapes -"), 9, "escapes b")
                                  .replace(SampleGame.find("moves-played 2"), 14, "moves-played 3")
                                  .replace(SampleGame.find("opening on"), 10, "opening off");
    const SavedGameCheck again = readSavedGame(twice, *game);
    EXPECT_FALSE(again);
    EXPECT_NE(again.reason.find("turn 3: not a legal move for Black"), std::string::npos)
        << again.reason;
}

}  // namespace
}  // namespace orvak
