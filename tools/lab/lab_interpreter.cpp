/*
 * Runs a small command language over one game position: each call to execute handles one line of
 * text and writes its answer to the given stream. The line is cut into fields, its name and field
 * count are checked against a table, and dispatch hands the remaining fields to the handler, which
 * reads them in order. The handlers share the current position, the Thoat setting and a ring of
 * earlier positions, which play fills, take-back walks back through, and start, setup and load
 * empty. A command that fails writes a line beginning with "error: " and returns false, with the
 * current position as it was before the command.
 */
#include "lab/lab_interpreter.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>

#include "engine/engine_settings.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "engine/strong_search.h"
#include "game/saved_game.h"
#include "lab/board_text.h"
#include "lab/notation.h"
#include "model/state.h"
#include "platform/file_read.h"
#include "rules/make_move.h"
#include "rules/movegen.h"
#include "rules/perft.h"

namespace orvak {

namespace {

// The range message in commandPerft and the help text both spell this limit out as 6, so the three
// have to change together.
constexpr int MaxPerftDepth = 6;
// The largest value a std::int16_t holds, so no score of that type can lie above the bound given
// to the search at its root.
constexpr std::int16_t RootBound = 32767;

// What each command takes: the least and the most fields after its name (-1: no limit).
struct CommandForm {
    std::string_view name;
    int minFields;
    int maxFields;
    std::string_view usage;
};

// execute accepts only names listed here, and dispatch then picks the handler by comparing the
// name again. A new command therefore needs a row here and a branch there: a row without a branch
// would reach the end of dispatch and quit. The counts leave out the name itself, so "setup" alone
// is refused, while one or two fields after it are accepted.
constexpr CommandForm CommandForms[] = {
    {"start", 0, 0, "start"},
    {"setup", 1, 2, "setup BOARD [ESCAPES]"},
    {"thoat", 1, 1, "thoat on|off"},
    {"load", 1, 1, "load FILE"},
    {"play", 1, -1, "play MOVE [MOVE...]"},
    {"board", 0, 0, "board"},
    {"lists", 0, 0, "lists"},
    {"taken", 0, 0, "taken"},
    {"moves", 1, 1, "moves SIDE"},
    {"perft", 2, 2, "perft SIDE DEPTH"},
    {"eval", 2, 2, "eval COMPUTER SIDE"},
    {"search", 1, 1, "search COMPUTER"},
    {"strong", 2, 2, "strong COMPUTER LEVEL"},
    {"take-back", 0, 1, "take-back [N]"},
    {"show", 0, 0, "show"},
    {"help", 0, 0, "help"},
    {"quit", 0, 0, "quit"},
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is false in every case, so that a handler can report and leave in a single return
// statement.
bool fail(std::ostream& out, std::string_view reason) {
    out << "error: " << reason << '\n';
    return false;
}

// A clock that stays at the turn's start, so the search always runs to its end, and a
// thinking mark that goes nowhere.
class EndlessClock final : public SearchHooks {
  public:
    void showThinkingMark(char) override {}
    double clockSeconds() override { return 0.0; }
};

// Reports a bad field itself, with `what` naming it, as in "bad computer side 'x' (o or b)". A
// caller that gets no side only has to return false; a second message would be one too many.
std::optional<Side> readSide(std::string_view field, std::string_view what, std::ostream& out) {
    const std::optional<Side> side = parseSide(field);
    if (!side) {
        fail(out, "bad " + std::string(what) + " '" + quoted(field) + "' (o or b)");
    }
    return side;
}

void writeList(std::ostream& out, const Position& position, Side side) {
    const int count = position.pieceCount[index(side)];
    out << sideLetter(side) << ' ' << count << ':';
    // Pieces are listed from entry 1, entry 0 holding none. The second condition keeps the index
    // inside the array whatever the count says.
    for (int i = 1; i <= count && i < PieceListSize; ++i) {
        out << ' ' << squareText(position.pieces[index(side)][i]);
    }
    out << '\n';
}

}  // namespace

// The blank-separated fields of one line, read one after another without copying.
class LabInterpreter::Fields {
  public:
    explicit Fields(std::string_view line) : rest_(line) {}

    // The next field, or false when the line has no more.
    bool next(std::string_view& field) {
        // Blanks are skipped before a field, not after it, so a run of several counts as one
        // separator and a field is never empty. After "play" is taken from "play  A8-A7" the rest
        // still begins with both blanks, and the next call steps over them.
        std::size_t start = 0;
        while (start < rest_.size() && isBlank(rest_[start])) {
            ++start;
        }
        // With nothing left, `field` keeps the value the caller gave it. commandSetup and
        // commandTakeBack depend on this for their defaults, "-" and "2".
        if (start == rest_.size()) {
            rest_ = {};
            return false;
        }
        std::size_t end = start;
        while (end < rest_.size() && !isBlank(rest_[end])) {
            ++end;
        }
        field = rest_.substr(start, end - start);
        rest_ = rest_.substr(end);
        return true;
    }

    // How many fields are left, without taking them.
    std::size_t remaining() const {
        // Counting uses up a copy, which is only a view, so the handler still finds all its fields
        // in the original.
        Fields copy = *this;
        std::size_t count = 0;
        std::string_view field;
        while (copy.next(field)) {
            ++count;
        }
        return count;
    }

  private:
    // The part of the line not yet read. It points into the caller's text, as do the fields handed
    // out, so all of them are valid only as long as that text is.
    std::string_view rest_;
};

// Begins with the opening position, so commands that need a position work without a start before
// them.
LabInterpreter::LabInterpreter() {
    setUpPosition(position_);
}

bool LabInterpreter::execute(std::string_view line, std::ostream& out) {
    // Must come before the split: isBlank knows only the space and the tab, so "board\r" would
    // otherwise be looked up with the carriage return as part of its name.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    Fields fields(line);
    std::string_view command;
    // A blank line and a comment both count as success and write nothing. front() may be called
    // here because a field that next returns has at least one character; the # may also follow
    // leading blanks.
    if (!fields.next(command) || command.front() == '#') {
        return true;
    }
    for (const CommandForm& form : CommandForms) {
        if (form.name != command) {
            continue;
        }
        // The name has already been taken, so this counts only what follows it.
        const std::size_t count = fields.remaining();
        const bool tooFew = count < static_cast<std::size_t>(form.minFields);
        const bool tooMany =
            form.maxFields >= 0 && count > static_cast<std::size_t>(form.maxFields);
        if (tooFew || tooMany) {
            return fail(out, "wrong number of fields for " + std::string(form.name) +
                                 " (usage: " + std::string(form.usage) + ")");
        }
        return dispatch(command, fields, out);
    }
    return fail(out, "unknown command '" + quoted(command) + "' (help lists the commands)");
}

// Relies on execute having checked the field count, which is why the handlers do not test the
// result of next for the fields they require.
bool LabInterpreter::dispatch(std::string_view command, Fields& fields, std::ostream& out) {
    if (command == "start") {
        setUpPosition(position_);
        // Makes the kept positions of the earlier game unreachable. beforeEnd_ can stay where it
        // is, since the ring may begin at any slot. The Thoat setting also stays as it was.
        beforeCount_ = 0;
        return true;
    }
    if (command == "take-back") {
        return commandTakeBack(fields, out);
    }
    if (command == "setup") {
        return commandSetup(fields, out);
    }
    if (command == "thoat") {
        return commandThoat(fields, out);
    }
    if (command == "play") {
        return commandPlay(fields, out);
    }
    if (command == "board") {
        out << "board " << formatBoardAndEscapes(position_) << '\n';
        return true;
    }
    if (command == "lists") {
        return commandLists(out);
    }
    if (command == "load") {
        return commandLoad(fields, out);
    }
    if (command == "taken") {
        return commandTaken(out);
    }
    if (command == "moves") {
        return commandMoves(fields, out);
    }
    if (command == "perft") {
        return commandPerft(fields, out);
    }
    if (command == "eval") {
        return commandEval(fields, out);
    }
    if (command == "search") {
        return commandSearch(fields, out);
    }
    if (command == "strong") {
        return commandStrong(fields, out);
    }
    if (command == "show") {
        commandShow(out);
        return true;
    }
    if (command == "help") {
        writeLabHelp(out);
        return true;
    }
    // The table lets only known names through, and quit is the last of them.
    quit_ = true;
    return true;
}

bool LabInterpreter::commandSetup(Fields& fields, std::ostream& out) {
    std::string_view board;
    std::string_view escapesField = "-";
    fields.next(board);
    fields.next(escapesField);
    // The flags are parsed before the board is touched, so a bad flag is reported first and the
    // position is not yet changed.
    const std::optional<std::array<std::uint8_t, 2>> escapes = parseEscapes(escapesField);
    if (!escapes) {
        return fail(out, "bad escape flags '" + quoted(escapesField) + "' (-, o, b or ob)");
    }
    std::string reason;
    // Writes straight into position_, which is sound because a refused board leaves its target
    // alone. The kept positions are dropped only once the new board stands.
    if (!positionFromBoard(board, *escapes, position_, reason)) {
        return fail(out, "bad board: " + reason);
    }
    beforeCount_ = 0;
    return true;
}

bool LabInterpreter::commandLoad(Fields& fields, std::ostream& out) {
    std::string_view path;
    fields.next(path);
    const FileReadResult file = readFileWithin(std::string(path), MaxSavedGameBytes);
    if (!file) {
        return fail(out, "cannot load " + quoted(path, 200) + ": " + file.reason);
    }
    // Kept off the stack: a saved game holds room for the longest game.
    static SavedGame game;
    const SavedGameCheck checked = readSavedGame(file.content, game);
    if (!checked) {
        return fail(out, "cannot load " + quoted(path, 200) + ": " + checked.reason);
    }
    // The saved game is unpacked into locals, and only its position and Thoat setting are taken
    // over; the rest of the record is dropped.
    ProgramState state;
    GameRecord record{};
    restoreSavedGame(game, 0, state, record);
    position_ = record.position;
    fullThoatMove_ = state.fullThoatMove;
    beforeCount_ = 0;
    return true;
}

bool LabInterpreter::commandThoat(Fields& fields, std::ostream& out) {
    std::string_view value;
    fields.next(value);
    // The setting lasts through start and setup and is replaced only by load or another thoat
    // command.
    if (value == "on" || value == "off") {
        fullThoatMove_ = value == "on" ? 1 : 0;
        return true;
    }
    return fail(out, "bad thoat setting '" + quoted(value) + "' (on or off)");
}

// Makes one move for whichever side owns the piece on `from`. No turn order is kept, so the same
// side may move twice running. `reason` is written only when the result is false.
bool LabInterpreter::playOne(Square from, Square to, std::string_view& reason) {
    const PieceCode mover = position_.squares[index(from)];
    if (!isPiece(mover)) {
        reason = "no piece on its from-square";
        return false;
    }
    const Side side = isOrangePiece(mover) ? Orange : Black;
    MoveList moves{};
    generateMoves(position_, side, moves, fullThoatMove_ != 0);
    // Generated moves are numbered from 1. They are tried before the Escape, so a Princess move
    // the generator lists does not use the Escape up.
    for (int i = 1; i <= moves.count; ++i) {
        if (moves.from[i] == from && moves.to[i] == to) {
            makeMove(from, to, side, position_);
            return true;
        }
    }
    // The person's Escape: the Princess may go once to any square without a piece of her own.
    if (isPrincess(mover) && !position_.escapeUsed[index(side)] &&
        !isPieceOf(position_.squares[index(to)], side)) {
        position_.escapeUsed[index(side)] = 1;
        makeMove(from, to, side, position_);
        return true;
    }
    reason = isPrincess(mover) && position_.escapeUsed[index(side)]
                 ? "not a legal move, and that side's Escape is used"
                 : "not a legal move";
    return false;
}

bool LabInterpreter::commandPlay(Fields& fields, std::ostream& out) {
    // playOne changes position_ at once, so the whole line needs this copy to fall back on: if the
    // second of two moves is refused, the first has already been made and is undone by it.
    const Position before = position_;
    const int beforeEnd = beforeEnd_;
    const int beforeCount = beforeCount_;
    std::string_view field;
    // Counts from 1 for the error message, and hides the index function inside the loop.
    for (int index = 1; fields.next(field); ++index) {
        const std::optional<MoveSquares> move = parseMove(field);
        // Stands when the text cannot be parsed, because playOne is then not called; a refusal by
        // playOne replaces it. Being set inside the loop, it starts afresh for each move.
        std::string_view reason = "bad move text (like A8-A7)";
        // Has to be copied before playOne runs; afterwards the position before the move would be
        // gone. It enters the ring only if the move was made.
        const Position moving = position_;
        if (move && playOne(move->from, move->to, reason)) {
            // beforeEnd_ is the slot to write next and goes back to 0 after the last one. Once
            // KeptMoves positions are held, the count stops growing and the newest takes the place
            // of the oldest.
            before_[static_cast<std::size_t>(beforeEnd_)] = moving;
            beforeEnd_ = (beforeEnd_ + 1) % KeptMoves;
            beforeCount_ = std::min(beforeCount_ + 1, KeptMoves);
            continue;
        }
        position_ = before;
        beforeEnd_ = beforeEnd;
        beforeCount_ = beforeCount;
        return fail(out, "move " + std::to_string(index) + " '" + quoted(field) +
                             "': " + std::string(reason) + "; no move of the line was made");
    }
    return true;
}

// The last N moves `play` made go (2, a move and its answer, unless N is given), the position
// as it was before them.
bool LabInterpreter::commandTakeBack(Fields& fields, std::ostream& out) {
    std::string_view countField = "2";
    fields.next(countField);
    int count = 0;
    const char* end = countField.data() + countField.size();
    // Parsing stops at the first character that is no digit, so "2x" fails the test against `end`.
    // A minus sign is accepted here, and "-1" is then refused by the lower limit, while a number
    // too large for an int sets `error`.
    const auto [last, error] = std::from_chars(countField.data(), end, count);
    if (error != std::errc{} || last != end || count < 1 || count > KeptMoves) {
        return fail(out, "bad move count '" + quoted(countField) + "' (1 to 32)");
    }
    if (count > beforeCount_) {
        return fail(out, "only " + std::to_string(beforeCount_) +
                             " moves played since the position was set can be taken back");
    }
    // Adding KeptMoves keeps the left side of the remainder from going negative. In a ring of 32
    // with beforeEnd_ at 1, the last two moves lie in slots 31 and 0; taking both back gives (1 -
    // 2 + 32) % 32 = 31, the slot with the position before the first of them.
    beforeEnd_ = (beforeEnd_ - count + KeptMoves) % KeptMoves;
    beforeCount_ -= count;
    // The whole position comes back, Escape flags and capture slots included. The Thoat setting is
    // not part of it and keeps its present value.
    position_ = before_[static_cast<std::size_t>(beforeEnd_)];
    return true;
}

bool LabInterpreter::commandLists(std::ostream& out) const {
    writeList(out, position_, Orange);
    writeList(out, position_, Black);
    return true;
}

bool LabInterpreter::commandTaken(std::ostream& out) const {
    out << "taken chief " << pieceLetter(position_.chiefTakenBy) << " princess "
        << pieceLetter(position_.princessTakenBy) << '\n';
    return true;
}

// Lists what the generator finds for the side, under the present Thoat setting. play can accept
// more than this, since playOne also lets a Princess use her Escape.
bool LabInterpreter::commandMoves(Fields& fields, std::ostream& out) const {
    std::string_view field;
    fields.next(field);
    const std::optional<Side> side = readSide(field, "side", out);
    if (!side) {
        return false;
    }
    MoveList moves{};
    generateMoves(position_, *side, moves, fullThoatMove_ != 0);
    // The cast makes the count print as a number even if its type is a character-sized integer.
    out << "moves " << static_cast<int>(moves.count) << ':';
    for (int i = 1; i <= moves.count; ++i) {
        out << ' ' << formatMove(position_, *side, moves.from[i], moves.to[i]);
    }
    out << '\n';
    return true;
}

bool LabInterpreter::commandPerft(Fields& fields, std::ostream& out) const {
    std::string_view sideField;
    std::string_view depthField;
    fields.next(sideField);
    fields.next(depthField);
    const std::optional<Side> side = readSide(sideField, "side", out);
    if (!side) {
        return false;
    }
    int depth = 0;
    const char* end = depthField.data() + depthField.size();
    const auto [last, error] = std::from_chars(depthField.data(), end, depth);
    // Overflow is left for the next test on purpose: for "99999999999" all digits are consumed and
    // `last` equals `end`, so it is reported as out of range, while "3x" and "x" are reported as
    // not a number.
    if (error == std::errc::invalid_argument || last != end) {
        return fail(out, "depth '" + quoted(depthField) + "' is not a number");
    }
    // The error code has to be tested as well as the value, because from_chars leaves `depth` at 0
    // on overflow, which would pass as a valid depth.
    if (error == std::errc::result_out_of_range || depth < 0 || depth > MaxPerftDepth) {
        return fail(out, "depth " + quoted(depthField) + " out of range (0 to 6)");
    }
    out << "perft " << perft(position_, *side, depth, fullThoatMove_ != 0) << '\n';
    return true;
}

bool LabInterpreter::commandEval(Fields& fields, std::ostream& out) const {
    std::string_view computerField;
    std::string_view sideField;
    fields.next(computerField);
    fields.next(sideField);
    const std::optional<Side> computer = readSide(computerField, "computer side", out);
    if (!computer) {
        return false;
    }
    const std::optional<Side> side = readSide(sideField, "side", out);
    if (!side) {
        return false;
    }
    EngineSettings settings;
    // The two sides are set together as opposites. Settings not assigned here keep the defaults of
    // EngineSettings.
    settings.computerSide = *computer;
    settings.humanSide = other(*computer);
    settings.fullThoatMove = fullThoatMove_;
    out << "eval " << evaluate(settings, position_, *side) << '\n';
    return true;
}

bool LabInterpreter::commandSearch(Fields& fields, std::ostream& out) const {
    std::string_view field;
    fields.next(field);
    const std::optional<Side> computer = readSide(field, "computer side", out);
    if (!computer) {
        return false;
    }
    EngineSettings settings;
    settings.computerSide = *computer;
    settings.humanSide = other(*computer);
    settings.fullThoatMove = fullThoatMove_;
    settings.searchDepth = 2;
    settings.thinkTime = LevelTimes[9];
    GameRecord record{};
    record.timeLeft = 1;
    // Equal to the time EndlessClock gives on every call, so the time since the turn's start is
    // always zero.
    record.turnStart = 0.0;
    EndlessClock clock;
    EngineWork work;
    SearchContext context{settings, record, clock, work};
    MoveList moves{};
    generateMoves(position_, *computer, moves, fullThoatMove_ != 0);
    // Noted before the list is handed to the search. Without a move, "none" is written in place of
    // the result's move, but the score and the evaluation count still follow.
    const bool hasMove = moves.count > 0;
    std::int16_t start = 1;
    const SearchResult result =
        searchComputer(context, settings.searchDepth, moves, position_, RootBound, start, Move{});
    out << "search "
        << (hasMove ? formatMove(position_, *computer, result.move.from, result.move.to) : "none")
        << " score " << result.score << " evals " << context.evaluations << '\n';
    return true;
}

bool LabInterpreter::commandStrong(Fields& fields, std::ostream& out) const {
    std::string_view sideField;
    std::string_view levelField;
    fields.next(sideField);
    fields.next(levelField);
    const std::optional<Side> computer = readSide(sideField, "computer side", out);
    if (!computer) {
        return false;
    }
    int level = 0;
    const auto [end, error] =
        std::from_chars(levelField.data(), levelField.data() + levelField.size(), level);
    // Text that is no number, trailing characters, overflow and a level outside the range all get
    // the same message. It spells the range out as 1-9, so it has to follow StrongLevelCount.
    if (error != std::errc{} || end != levelField.data() + levelField.size() || level < 1 ||
        level > StrongLevelCount) {
        return fail(out, "bad level '" + quoted(levelField) + "' (1-9)");
    }
    // As the game asks it, with the person's Escape free to take the Princess.
    StrongQuestion question;
    question.side = *computer;
    question.fullThoatMove = fullThoatMove_ != 0;
    question.escapeTakesPrincess[index(other(*computer))] = true;
    std::uint8_t blink = 1;
    const StrongAnswer answer =
        sharedStrongSearch().search(position_, question, strongLimits(level), nullptr, blink);
    // Here a default Move in the answer stands for no move, so the moves need not be generated
    // first as in commandSearch.
    const bool hasMove = answer.move != Move{};
    out << "strong "
        << (hasMove ? formatMove(position_, *computer, answer.move.from, answer.move.to) : "none")
        << " score " << answer.score << " depth " << answer.depth << " nodes " << answer.nodes
        << '\n';
    return true;
}

// Each line begins with '|', as in the help, which sets the diagram apart from answers such as
// those of board and moves.
void LabInterpreter::commandShow(std::ostream& out) const {
    out << "|    A B C D E F G H I J\n";
    // The board fills rows and columns 3 to 12 of the mailbox. Row 3 is labelled 12 - 3 = 9 at the
    // top and row 12 is labelled 0 at the bottom, while columns 3 to 12 fall under A to J; row 8,
    // column 7 is thus E4.
    for (int row = 3; row <= 12; ++row) {
        out << "|  " << 12 - row;
        for (int column = 3; column <= 12; ++column) {
            const PieceCode code = position_.squares[index(makeSquare(row, column))];
            out << ' ' << (code == Empty ? '.' : pieceLetter(code));
        }
        out << '\n';
    }
    for (Side side : {Orange, Black}) {
        out << "| ";
        writeList(out, position_, side);
    }
    out << "| escapes " << formatEscapes(position_) << ", thoat " << (fullThoatMove_ ? "on" : "off")
        << ", chief taken by " << pieceLetter(position_.chiefTakenBy) << ", princess taken by "
        << pieceLetter(position_.princessTakenBy) << '\n';
}

// This text is separate from the command table, so a new command or a changed limit, such as 0-6
// for perft or 1-9 for strong, has to be entered here by hand.
void writeLabHelp(std::ostream& out) {
    out << "| start                   the opening position\n"
           "| setup BOARD [ESCAPES]   a position from board text, e.g.\n"
           "|                         "
           "WADFRCFDAW/TPPPPPPPPT/10/10/10/10/10/10/tppppppppt/wadfcrfdaw\n"
           "|                         ESCAPES: - o b ob, the sides whose Escape is used\n"
           "| thoat on|off            the Thoat's full move\n"
           "| load FILE               the position and Thoat setting of a saved game\n"
           "| play MOVE [MOVE...]     makes the moves (like A8-A7), all or none\n"
           "| board                   the position as board text and escape flags\n"
           "| lists                   both piece lists\n"
           "| taken                   the pieces that took a Chief and a Princess\n"
           "| moves SIDE              the generated moves of o or b\n"
           "| perft SIDE DEPTH        move sequences of DEPTH 0-6 moves, SIDE first\n"
           "| eval COMPUTER SIDE      the evaluation with COMPUTER as the computer's side\n"
           "| search COMPUTER         the computer's depth-2 search, the clock never running out\n"
           "| strong COMPUTER LEVEL   the stronger computer's search at level 1-9\n"
           "| take-back [N]           takes back the last N moves play made (2 unless given)\n"
           "| show                    this position as a diagram\n"
           "| help                    this list\n"
           "| quit                    ends the program\n"
           "| Blank lines and lines beginning with # are ignored, fields are separated by\n"
           "| blanks or tabs, and a carriage return at the end of a line is dropped.\n";
}

}  // namespace orvak
