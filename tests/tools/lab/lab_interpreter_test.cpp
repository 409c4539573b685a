/*
 * Drives the lab's command interpreter one text line at a time and checks the text it writes, the
 * success flag it returns and the state it keeps. The helpers at the top run a line, run preparing
 * lines that must succeed, and read the board back as text. Tables of lines with their exact
 * answers cover the command syntax, and separate tests cover loading, playing, the Escape,
 * evaluation and search. State lives in the LabInterpreter, so lines given to one object build on
 * each other. A refused line must leave the position as it was.
 */
#include "lab/lab_interpreter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/evaluate.h"
#include "lab/board_text.h"
#include "model/state.h"
#include "rules/movegen.h"

namespace orvak {
namespace {

// Rows run from 9 down to 0 and columns from A to J, capitals are Orange and small letters Black,
// and a number stands for that many Empty squares. So the R, fifth in the first row, is on E9, and
// the r, sixth in the last row, is on F0.
constexpr const char* Opening = "WADFRCFDAW/TPPPPPPPPT/10/10/10/10/10/10/tppppppppt/wadfcrfdaw";
// An Orange Thoat on E5 and a Black Panthan on D7.
constexpr const char* ThoatBoard = "10/10/3p6/10/4T5/10/10/10/10/10";
// All ten rows are still needed here, since a board with fewer is refused, as `setup 10/10` shows
// among the bad lines.
constexpr const char* EmptyBoard = "10/10/10/10/10/10/10/10/10/10";

// Runs `line` and returns what it wrote; `ok` receives its result.
std::string run(LabInterpreter& lab, const std::string& line, bool& ok) {
    // A fresh stream for each call, so the returned text holds the answer to this line alone and
    // nothing from lines run before.
    std::ostringstream out;
    // The result is assigned on each call, so whatever the caller's `ok` held before plays no
    // part.
    ok = lab.execute(line, out);
    return out.str();
}

// Runs lines that must all succeed.
void prepare(LabInterpreter& lab, const std::vector<std::string>& lines) {
    // The lines share one interpreter and run in order, so a later line sees the effect of the
    // earlier ones.
    for (const std::string& line : lines) {
        bool ok = false;
        const std::string answer = run(lab, line, ok);
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this
        // function. The calling test is marked failed but goes on with its remaining checks.
        ASSERT_TRUE(ok) << line << " -> " << answer;
    }
}

// Leaves the result of `board` unreported: callers compare the whole text, so an error answer
// would show up as a mismatch.
std::string boardOf(LabInterpreter& lab) {
    bool ok = false;
    return run(lab, "board", ok);
}

// One table row, filled in this field order. The last field is the result `execute` must return,
// which also decides whether checkCase asks for unchanged state.
struct LineCase {
    std::vector<std::string> before;  // lines run first, all succeeding
    std::string line;
    std::string answer;  // exactly what the line writes
    bool ok;
};

// The argument may carry escape flags after the board, as in ThoatBoard + " ob", because the text
// is passed on as it stands and `setup` takes them as its second field.
std::string setup(const std::string& board) {
    return "setup " + board;
}

// Lines that must succeed. Blank lines and lines whose first visible character is # succeed with
// no output. The counts can be checked by hand: the Thoat on E5 has 12 moves, and 8 with `thoat
// off`, which removes the four single steps. From the opening, `perft o 2` is 2704, that is 52
// times 52.
std::vector<LineCase> goodLines() {
    // The closing "-" is the escape field: neither side has used its Escape.
    const std::string openingBoard = std::string("board ") + Opening + " -\n";
    // In the take-back rows, no count means two moves. After B1-B2 B8-B7 C1-C2 C8-C7 only the C
    // pair goes, so both B Panthans stay advanced. A count reaches back over several `play` lines:
    // 3 undoes C1-C2 and then the pair before it.
    return {
        {{}, "board", openingBoard, true},
        {{}, "  board \t", openingBoard, true},
        {{}, "board\r", openingBoard, true},
        {{}, "", "", true},
        {{}, " \t ", "", true},
        {{}, "# a comment", "", true},
        {{}, "  #indented comment", "", true},
        {{}, "start", "", true},
        {{}, "thoat off", "", true},
        {{}, "taken", "taken chief - princess -\n", true},
        {{},
         "lists",
         "o 20: H9 C9 G9 D9 F9 J8 A8 H8 C8 G8 F8 D8 E8 I8 B8 I9 B9 J9 A9 E9\n"
         "b 20: C0 H0 D0 G0 E0 A1 J1 C1 H1 D1 E1 G1 F1 B1 I1 B0 I0 A0 J0 F0\n",
         true},
        {{"play E8-E7 E1-E2"},
         "board",
         "board WADFRCFDAW/TPPP1PPPPT/4P5/10/10/10/10/4p5/tppp1ppppt/wadfcrfdaw -\n",
         true},
        {{setup(ThoatBoard)},
         "moves o",
         "moves 12: E5xD7 E5-F7 E5-C6 E5-G6 E5-C4 E5-G4 E5-D3 E5-F3 E5-E6 E5-D5 E5-F5 E5-E4\n",
         true},
        {{setup(ThoatBoard), "thoat off"},
         "moves O",
         "moves 8: E5xD7 E5-F7 E5-C6 E5-G6 E5-C4 E5-G4 E5-D3 E5-F3\n",
         true},
        {{setup(ThoatBoard)},
         "moves b",
         "moves 7: D7-D8 D7-C8 D7-E8 D7-C7 D7-E7 D7-C6 D7-E6\n",
         true},
        {{setup(ThoatBoard)}, "lists", "o 1: E5\nb 1: D7\n", true},
        {{setup(EmptyBoard)}, "moves o", "moves 0:\n", true},
        {{setup(EmptyBoard)}, "lists", "o 0:\nb 0:\n", true},
        {{setup(EmptyBoard)}, "perft b 3", "perft 0\n", true},
        {{setup(ThoatBoard + std::string(" ob"))},
         "board",
         std::string("board ") + ThoatBoard + " ob\n",
         true},
        {{}, "perft o 0", "perft 1\n", true},
        {{}, "perft o 1", "perft 52\n", true},
        {{"thoat off"}, "perft b 1", "perft 50\n", true},
        {{}, "perft o 2", "perft 2704\n", true},
        {{}, "quit", "", true},
        // take-back: the pair, or the moves asked for, the position as it was before them.
        {{"play B1-B2 B8-B7 C1-C2 C8-C7", "take-back"},
         "board",
         "board WADFRCFDAW/T1PPPPPPPT/1P8/10/10/10/10/1p8/t1pppppppt/wadfcrfdaw -\n",
         true},
        {{"play B1-B2 B8-B7", "play C1-C2", "take-back 3"},
         "board",
         "board WADFRCFDAW/TPPPPPPPPT/10/10/10/10/10/10/tppppppppt/wadfcrfdaw -\n",
         true},
        {{"play B1-B2 B8-B7", "take-back 1"},
         "board",
         "board WADFRCFDAW/TPPPPPPPPT/10/10/10/10/10/1p8/t1pppppppt/wadfcrfdaw -\n",
         true},
    };
}

// Lines that must be refused with one exact error. One closing carriage return is dropped, so
// `board\r` is good, but the second one in `board\r\r` becomes part of the word and is shown as
// \x0d. Bytes that can't be printed are escaped and an overlong word is cut short, so the message
// stays a short readable line.
std::vector<LineCase> badLines() {
    const std::string longWord(100000, 'a');
    // For `perft`, -1 and a number too big for 64 bits are out of range, while +1 and 1x are not
    // numbers at all. In `play E8-E7 E8-E6` the second move finds its from-square Empty, because
    // each move is checked on the position the moves before it leave.
    return {
        {{}, "foo", "error: unknown command 'foo' (help lists the commands)\n", false},
        {{},
         "take-back",
         "error: only 0 moves played since the position was set can be taken back\n",
         false},
        {{"play B1-B2 B8-B7", "start"},
         "take-back 1",
         "error: only 0 moves played since the position was set can be taken back\n",
         false},
        {{"play B1-B2 B8-B7"},
         "take-back 3",
         "error: only 2 moves played since the position was set can be taken back\n",
         false},
        {{}, "take-back 0", "error: bad move count '0' (1 to 32)\n", false},
        {{}, "take-back 33", "error: bad move count '33' (1 to 32)\n", false},
        {{}, "take-back +1", "error: bad move count '+1' (1 to 32)\n", false},
        {{},
         "take-back 1 2",
         "error: wrong number of fields for take-back (usage: take-back [N])\n",
         false},
        {{}, "BOARD", "error: unknown command 'BOARD' (help lists the commands)\n", false},
        {{}, "board\r\r", "error: unknown command 'board\\x0d' (help lists the commands)\n", false},
        {{},
         std::string("\0\x01\xff", 3),
         "error: unknown command '\\x00\\x01\\xff' (help lists the commands)\n",
         false},
        {{},
         longWord,
         "error: unknown command 'aaaaaaaaaaaaaaaaaaaaaaaa...' (help lists the commands)\n",
         false},
        {{}, "board x", "error: wrong number of fields for board (usage: board)\n", false},
        {{}, "start now", "error: wrong number of fields for start (usage: start)\n", false},
        {{}, "lists 1", "error: wrong number of fields for lists (usage: lists)\n", false},
        {{}, "taken x", "error: wrong number of fields for taken (usage: taken)\n", false},
        {{}, "show x", "error: wrong number of fields for show (usage: show)\n", false},
        {{}, "help me", "error: wrong number of fields for help (usage: help)\n", false},
        {{}, "quit now", "error: wrong number of fields for quit (usage: quit)\n", false},
        {{},
         "setup",
         "error: wrong number of fields for setup (usage: setup BOARD [ESCAPES])\n",
         false},
        {{},
         "setup a b c",
         "error: wrong number of fields for setup (usage: setup BOARD [ESCAPES])\n",
         false},
        {{}, "setup 10/10", "error: bad board: board has 2 rows, not 10\n", false},
        {{},
         "setup 9X/10/10/10/10/10/10/10/10/10",
         "error: bad board: unknown character 'X' in row 9\n",
         false},
        {{}, setup(EmptyBoard) + " x", "error: bad escape flags 'x' (-, o, b or ob)\n", false},
        {{}, "thoat", "error: wrong number of fields for thoat (usage: thoat on|off)\n", false},
        {{}, "thoat yes", "error: bad thoat setting 'yes' (on or off)\n", false},
        {{},
         "play",
         "error: wrong number of fields for play (usage: play MOVE [MOVE...])\n",
         false},
        {{},
         "play E8-E7 zz",
         "error: move 2 'zz': bad move text (like A8-A7); no move of the line was made\n",
         false},
        {{},
         "play E5-E4",
         "error: move 1 'E5-E4': no piece on its from-square; no move of the line was made\n",
         false},
        {{},
         "play E8-E7 E8-E6",
         "error: move 2 'E8-E6': no piece on its from-square; no move of the line was made\n",
         false},
        {{},
         "play E8-E5",
         "error: move 1 'E8-E5': not a legal move; no move of the line was made\n",
         false},
        {{"thoat off"},
         "play A8-A7",
         "error: move 1 'A8-A7': not a legal move; no move of the line was made\n",
         false},
        {{}, "moves", "error: wrong number of fields for moves (usage: moves SIDE)\n", false},
        {{}, "moves o b", "error: wrong number of fields for moves (usage: moves SIDE)\n", false},
        {{}, "moves x", "error: bad side 'x' (o or b)\n", false},
        {{}, "moves ob", "error: bad side 'ob' (o or b)\n", false},
        {{},
         "perft o",
         "error: wrong number of fields for perft (usage: perft SIDE DEPTH)\n",
         false},
        {{}, "perft x 1", "error: bad side 'x' (o or b)\n", false},
        {{}, "perft o 7", "error: depth 7 out of range (0 to 6)\n", false},
        {{}, "perft o -1", "error: depth -1 out of range (0 to 6)\n", false},
        {{},
         "perft o 99999999999999999999",
         "error: depth 99999999999999999999 out of range (0 to 6)\n",
         false},
        {{}, "perft o 1x", "error: depth '1x' is not a number\n", false},
        {{}, "perft o +1", "error: depth '+1' is not a number\n", false},
        {{},
         "eval o",
         "error: wrong number of fields for eval (usage: eval COMPUTER SIDE)\n",
         false},
        {{}, "eval x o", "error: bad computer side 'x' (o or b)\n", false},
        {{}, "eval o x", "error: bad side 'x' (o or b)\n", false},
        {{},
         "search",
         "error: wrong number of fields for search (usage: search COMPUTER)\n",
         false},
        {{}, "search q", "error: bad computer side 'q' (o or b)\n", false},
        {{},
         "strong o",
         "error: wrong number of fields for strong (usage: strong COMPUTER LEVEL)\n",
         false},
        {{}, "strong o 10", "error: bad level '10' (1-9)\n", false},
        {{}, "strong x 3", "error: bad computer side 'x' (o or b)\n", false},
    };
}

// Each case gets its own interpreter, so cases can't affect one another and may stand in any order
// in the tables.
void checkCase(const LineCase& entry) {
    LabInterpreter lab;
    prepare(lab, entry.before);
    // Copied after the preparing lines and before the tested one. A reference would follow the
    // change and the comparison below would prove nothing.
    const Position before = lab.position();
    const bool thoatBefore = lab.fullThoatMove();
    bool ok = false;
    // Only the first 60 characters go into a failure message, since one bad line is 100000
    // characters long.
    EXPECT_EQ(run(lab, entry.line, ok), entry.answer) << entry.line.substr(0, 60);
    EXPECT_EQ(ok, entry.ok) << entry.line.substr(0, 60);
    if (!entry.ok) {
        // Comparing the bytes covers the piece lists, their counts and the capture slots too,
        // which the `board` answer does not show.
        EXPECT_EQ(std::memcmp(&before, &lab.position(), sizeof before), 0)
            << entry.line.substr(0, 60);
        // Asked of refused lines only: good ones such as `thoat off` and `quit` are meant to
        // change these settings.
        EXPECT_EQ(lab.fullThoatMove(), thoatBefore);
        EXPECT_FALSE(lab.quitRequested());
    }
}

TEST(LabLines, GoodLinesGiveTheirExactAnswers) {
    for (const LineCase& entry : goodLines()) {
        checkCase(entry);
    }
}

TEST(LabLines, BadLinesGiveOneErrorAndChangeNothing) {
    for (const LineCase& entry : badLines()) {
        checkCase(entry);
    }
}

TEST(LabLines, QuitIsNotedAndStartKeepsTheThoatSetting) {
    LabInterpreter lab;
    // Both the setting and the board are changed first, so the checks can tell what `start`
    // resets, the board, from what it keeps.
    prepare(lab, {"thoat off", "play E8-E7", "start"});
    EXPECT_FALSE(lab.fullThoatMove());
    EXPECT_EQ(boardOf(lab), std::string("board ") + Opening + " -\n");
    EXPECT_FALSE(lab.quitRequested());
    prepare(lab, {"quit"});
    EXPECT_TRUE(lab.quitRequested());
}

// A saved game gives its position and Thoat setting; a bad one is refused, changing nothing.
TEST(LabLoad, ASavedGameGivesItsPositionAndABadOneChangesNothing) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    const std::string folder =
        ::testing::TempDir() + "orvak_lab_load_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string good = folder + "/good.txt";
    const std::string bad = folder + "/bad.txt";
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before `load` reads it. The Thoat setting is on at the start and off now, and the
    // check below expects the current one.
    std::ofstream(good) << "orvak saved game 1\nside-to-move b\nperson b\ncomputer o\nlevel 2\n"
                           "thoat-at-start on\nthoat off\nsound on\nboard upright\nescapes -\n"
                           "forces-low 0\nopening on\nmoves-played 2\nclock-orange 1\n"
                           "clock-black 2\nrandom 0000000000000001\nmessage none\n"
                           "moves B1-B2 B8-B7\nend\n";
    // Breaks off after two lines, without moves or an end line.
    std::ofstream(bad) << "orvak saved game 1\nside-to-move o\n";
    LabInterpreter lab;
    prepare(lab, {"load " + good});
    EXPECT_FALSE(lab.fullThoatMove());
    EXPECT_EQ(boardOf(lab),
              "board WADFRCFDAW/T1PPPPPPPT/1P8/10/10/10/10/1p8/t1pppppppt/wadfcrfdaw -\n");
    // Puts back the opening and turns the Thoat setting on, so both differ from what the good file
    // gave.
    prepare(lab, {"start", "thoat on"});
    // Three kinds of failure: a file that is cut short, one that does not exist, and a folder
    // given in place of a file.
    for (const std::string& file : {bad, folder + "/missing.txt", folder}) {
        bool ok = true;
        const std::string answer = run(lab, "load " + file, ok);
        EXPECT_FALSE(ok) << file;
        // rfind with position 0 can match only at the start, so this checks the prefix and leaves
        // the reason after it open.
        EXPECT_EQ(answer.rfind("error: cannot load " + file + ": ", 0), 0u) << answer;
        EXPECT_EQ(boardOf(lab), std::string("board ") + Opening + " -\n");
        EXPECT_TRUE(lab.fullThoatMove());
    }
    std::filesystem::remove_all(folder);
}

TEST(LabLines, ShowAndHelpLinesAllBeginWithABar) {
    for (const char* command : {"show", "help"}) {
        LabInterpreter lab;
        bool ok = false;
        std::istringstream lines(run(lab, command, ok));
        EXPECT_TRUE(ok);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            // An empty line fails as well, because its substr gives an empty string and not a bar.
            EXPECT_EQ(line.substr(0, 1), "|") << command << ": " << line;
        }
        EXPECT_GT(count, 5) << command;
    }
}

TEST(LabPlay, ALineIsMadeWholeOrNotAtAll) {
    LabInterpreter lab;
    prepare(lab, {"play E8-E7"});
    const Position before = lab.position();
    // Three good moves, an Escape that sets a flag, then a bad one: nothing of it stays.
    bool ok = true;
    // Black, Orange and Black move in turn before the Thoat's A8-A5 is refused, so the position
    // and the flag must both be seen to be untouched. The error counts moves from 1, hence move 4.
    const std::string answer = run(lab, "play E1-E2 E7-E6 F0-B5 A8-A5", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(answer, "error: move 4 'A8-A5': not a legal move; no move of the line was made\n");
    EXPECT_EQ(std::memcmp(&before, &lab.position(), sizeof before), 0);
    // The same line without its bad move is made whole.
    prepare(lab, {"play E1-E2 E7-E6 F0-B5"});
    // The closing b is Black's flag, set by the Princess's long jump from F0 to B5.
    EXPECT_EQ(boardOf(lab),
              "board WADFRCFDAW/TPPP1PPPPT/10/4P5/1r8/10/10/4p5/tppp1ppppt/wadfc1fdaw b\n");
}

// `line` is run on `board`, which may end in escape flags. `boardAfter` is checked for refused
// lines too, where it repeats the starting board.
struct EscapeCase {
    std::string board;
    std::string line;
    bool ok;
    std::string boardAfter;  // the board answer after the line
};

TEST(LabPlay, EscapeAcceptedAsTheMoveEntryAcceptsIt) {
    // Rows 8 to 0, with a Black Panthan on J0 as the only piece. Each case puts its own row 9 in
    // front. Where a piece lands on row 8, `rest.substr(3)` drops the leading "/10" so that row
    // can be written out and the board still has ten rows.
    const std::string rest = "/10/10/10/10/10/10/10/10/9p";
    const EscapeCase cases[] = {
        // A long jump onto an enemy piece: the Escape, with its flag.
        {"R9" + rest, "play A9xJ0", true, "board 10/10/10/10/10/10/10/10/10/9R o\n"},
        // A long jump onto an empty square.
        {"R9" + rest, "play A9-E9", true, "board 4R5" + rest + " o\n"},
        // A short jump onto an enemy piece is no generated move but is an Escape.
        {"Rp8" + rest, "play A9-B9", true, "board 1R8" + rest + " o\n"},
        // A generated move of the Princess does not use the Escape.
        {"R9" + rest, "play A9-B8", true, "board 10/1R8" + rest.substr(3) + " -\n"},
        // Her own piece on the to-square.
        {"RP8" + rest, "play A9-B9", false, "board RP8" + rest + " -\n"},
        // The Escape already used.
        {"R9" + rest + " o", "play A9-J0", false, "board R9" + rest + " o\n"},
        // Black's flag does not stop Orange.
        {"R9" + rest + " b", "play A9-J0", true, "board 10/10/10/10/10/10/10/10/10/9R ob\n"},
        // A second Escape in the same line.
        {"R9" + rest, "play A9-E9 E9-E0", false, "board R9" + rest + " -\n"},
        // Only the Princess escapes.
        {"C9" + rest, "play A9-J0", false, "board C9" + rest + " -\n"},
        // Black's Princess as well.
        {"10/10/10/10/10/10/10/10/10/r8P", "play A0xJ0", true,
         "board 10/10/10/10/10/10/10/10/10/9r b\n"},
    };
    for (const EscapeCase& entry : cases) {
        LabInterpreter lab;
        prepare(lab, {setup(entry.board)});
        bool ok = !entry.ok;
        const std::string answer = run(lab, entry.line, ok);
        EXPECT_EQ(ok, entry.ok) << entry.board << ": " << entry.line << " -> " << answer;
        EXPECT_EQ(boardOf(lab), entry.boardAfter) << entry.board << ": " << entry.line;
    }
}

TEST(LabPlay, UsedEscapeIsNamedInTheError) {
    LabInterpreter lab;
    // The flag comes from `setup`, with no Escape played, so the flag alone is enough to refuse
    // the jump and to bring out this longer message.
    prepare(lab, {setup("R9/10/10/10/10/10/10/10/10/9p o")});
    bool ok = true;
    EXPECT_EQ(run(lab, "play A9-J0", ok),
              "error: move 1 'A9-J0': not a legal move, and that side's Escape is used; no move of "
              "the line was made\n");
}

TEST(LabPlay, CapturesShowInTakenAndLists) {
    LabInterpreter lab;
    // The Thoat takes the Black Chief by a single step sideways, one of the moves that `thoat off`
    // would remove. `taken` then names the capturing piece, T, and the Thoat's list entry has
    // followed it to F5.
    prepare(lab, {setup("10/10/10/10/4Tc4/10/10/10/10/10"), "play E5xF5"});
    bool ok = false;
    EXPECT_EQ(run(lab, "taken", ok), "taken chief T princess -\n");
    EXPECT_EQ(run(lab, "lists", ok), "o 1: F5\nb 0:\n");
}

// Evaluates the lab's position directly, with the settings `eval` and `search` use.
std::int16_t directEvaluation(const LabInterpreter& lab, Side computer, Side side) {
    // The state is built anew here with the two sides always opposite. The Thoat setting and the
    // position come from the lab, so the expected score follows the lines run before.
    ProgramState state;
    state.computerSide = computer;
    state.humanSide = other(computer);
    state.fullThoatMove = lab.fullThoatMove() ? 1 : 0;
    return evaluate(state, lab.position(), side);
}

TEST(LabEngine, EvalIsTheEvaluationWithTheNamedSides) {
    LabInterpreter lab;
    // Two Orange moves and one Black move take the board away from the mirrored opening before the
    // four pairs of computer side and side are compared.
    prepare(lab, {"play E8-E7 F1-F2 D9-A6"});
    for (Side computer : {Orange, Black}) {
        for (Side side : {Orange, Black}) {
            bool ok = false;
            const std::string line = std::string("eval ") + (computer == Black ? 'b' : 'o') + ' ' +
                                     (side == Black ? 'b' : 'o');
            EXPECT_EQ(run(lab, line, ok),
                      "eval " + std::to_string(directEvaluation(lab, computer, side)) + "\n");
            EXPECT_TRUE(ok);
        }
    }
}

TEST(LabEngine, SearchWithoutAMoveEvaluatesOnce) {
    LabInterpreter lab;
    // Orange has no piece and so no move: `search o` must answer none, with the score of a single
    // evaluation made for Black's side.
    prepare(lab, {setup("10/10/10/10/10/10/10/10/10/9c")});
    bool ok = false;
    EXPECT_EQ(
        run(lab, "search o", ok),
        "search none score " + std::to_string(directEvaluation(lab, Orange, Black)) + " evals 1\n");
    EXPECT_TRUE(ok);
}

TEST(LabEngine, SearchAnswersAGeneratedMove) {
    LabInterpreter lab;
    bool ok = false;
    const std::string answer = run(lab, "search b", ok);
    ASSERT_TRUE(ok);
    // Splits an answer of the form "search MOVE score N evals N" at its spaces. A field that is
    // missing or no number fails the extraction and leaves the later words empty, which the checks
    // on them catch.
    std::istringstream fields(answer);
    std::string word, move, scoreWord, evalsWord;
    long score = 0;
    unsigned long evals = 0;
    fields >> word >> move >> scoreWord >> score >> evalsWord >> evals;
    EXPECT_EQ(word, "search");
    EXPECT_EQ(scoreWord, "score");
    EXPECT_EQ(evalsWord, "evals");
    // The perft lines count 52 first moves from the opening, so the search must evaluate more than
    // once for each of that many moves.
    EXPECT_GT(evals, 52u);
    const std::string moves = run(lab, "moves b", ok);
    // The leading space makes the match begin at a whole entry of the list. An answer of none
    // would not be found there.
    EXPECT_NE(moves.find(" " + move), std::string::npos) << move;
    // The search leaves the position as it was.
    EXPECT_EQ(boardOf(lab), std::string("board ") + Opening + " -\n");
}

// Any bytes at all: either a good answer or exactly one printable error line.
TEST(LabLines, GarbageNeverBreaksTheInterpreter) {
    // One interpreter takes all 2000 lines, so damage done by an early line would still show in
    // the comparison at the end.
    LabInterpreter lab;
    const Position before = lab.position();
    // A fixed seed gives the same bytes on every run, so a failure can be repeated. Unsigned
    // arithmetic wraps around by definition, which the generator step relies on.
    unsigned seed = 7;
    for (int n = 0; n < 2000; ++n) {
        std::string line;
        // Lengths go from 0 to 39 and each comes up 50 times, the empty line included.
        const int length = n % 40;
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Takes bits 16 to 23, since the lowest bits of such a generator repeat after very few
            // steps.
            line += static_cast<char>(seed >> 16);
        }
        std::ostringstream out;
        // Some lines succeed by right, such as the empty ones or one that starts with #, and their
        // output is not checked.
        if (lab.execute(line, out)) {
            continue;
        }
        const std::string answer = out.str();
        ASSERT_EQ(answer.rfind("error: ", 0), 0u) << answer;
        // The first newline must also be the last character, so the answer is exactly one complete
        // line.
        ASSERT_EQ(answer.find('\n'), answer.size() - 1) << answer;
        for (const char c : answer.substr(0, answer.size() - 1)) {
            // Bytes from 0x80 up fail whether char is signed or not: as negative values they miss
            // the lower bound, as large ones the upper.
            ASSERT_TRUE(c >= 0x20 && c < 0x7f) << answer;
        }
    }
    EXPECT_EQ(std::memcmp(&before, &lab.position(), sizeof before), 0);
}

}  // namespace
}  // namespace orvak
