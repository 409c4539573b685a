/*
 * Turns a game into a text of named lines and turns, and turns such a text back into a game.
 * Reading goes in two stages: the lines are parsed into a SavedGame, then its turns are played
 * from the opening set-up under the rules, and the fields the moves determine must match the
 * result. That replay also supplies the board, the last move and whether the game is over, which
 * the text does not hold. While a game is in play, begin, addMove and addPass record its turns and
 * takeGameFields fills in the rest before writing. Restoring a game therefore needs one that has
 * passed the reading checks.
 */
#include "game/saved_game.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

#include "game/apply_move.h"
#include "model/position.h"
#include "model/settings.h"
#include "model/texts.h"
#include "rules/judge.h"
#include "rules/movegen.h"

namespace orvak {

namespace {

// The blank at the end belongs to the prefix: the version number is parsed from the very next
// character.
constexpr std::string_view VersionPrefix = "orvak saved game ";
constexpr std::int16_t MinLevel = 1;
constexpr std::int16_t MaxLevel = 9;
// Shapes the written text only; the reader takes a moves line with more or fewer turns.
constexpr int TurnsPerLine = 10;
// The longest turn ("thoat-off") with its blank, and room for every other line.
constexpr std::size_t LongestTurnText = 10;
// The share of the buffer for the version line, the fields, the two optional lines and the end
// line. New or longer lines must still fit in it, for the assertion below cannot count them.
constexpr std::size_t LongestFieldsText = 1024;
// sizeof("moves") is 6: five letters and the terminating null, which here stands for the line end.
static_assert(MaxSavedTurns * LongestTurnText +
                      (MaxSavedTurns / TurnsPerLine + 1) * sizeof("moves") + LongestFieldsText <=
                  MaxSavedGameBytes,
              "the longest saved game fits its text");

// The position in this table is what SavedGame::message holds, while the text holds the name.
// Reordering entries changes the numbers in memory but not the texts; renaming one makes texts
// already written with that name unreadable. Entry 0 must stay "none", since it is the fallback
// for both writing and looking up.
constexpr SavedMessage Messages[] = {
    {"none", ""},
    {"princess-captured", texts::PrincessCaptured},
    {"chief-captures-chief", texts::ChiefCapturesChief},
    {"chief-captured", texts::ChiefCaptured},
    {"forces-too-low", texts::ForcesTooLow},
    {"princess-in-danger", texts::PrincessInDanger},
    {"no-moves", texts::NoMoves},
    {"escape", texts::Escape},
    {"princess-trapped", texts::PrincessTrapped},
    {"change-colour", texts::ChangeColour},
    {"you-first", texts::YouFirst},
    {"computer-first", texts::ComputerFirst},
    {"invert", texts::Invert},
    {"change-sides", texts::ChangeSides},
    {"thoat-on", texts::ThoatOn},
    {"thoat-off", texts::ThoatOff},
    {"sound-on", texts::SoundOn},
    {"sound-off", texts::SoundOff},
};

// Writes into a fixed buffer; the caller sized it for the longest text.
class TextOut {
  public:
    explicit TextOut(std::span<char> buffer) : buffer_(buffer) {}
    // Copies without comparing against the room left, so it depends on the size worked out in the
    // assertion above. Anything that lengthens the text must be counted there first.
    TextOut& operator<<(std::string_view text) {
        std::memcpy(buffer_.data() + length_, text.data(), text.size());
        length_ += text.size();
        return *this;
    }
    TextOut& operator<<(char c) { return *this << std::string_view(&c, 1); }
    // 24 characters hold the longest long long, a sign and 19 digits. to_chars writes no
    // terminating null, so the length comes from the end it returns.
    TextOut& number(long long value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
    // Always 16 digits, filled from the last one back, with leading zeros kept because readField
    // refuses any other length: 255 becomes "00000000000000ff".
    TextOut& hex(std::uint64_t value) {
        char digits[16];
        for (int i = 15; i >= 0; --i) {
            digits[i] = "0123456789abcdef"[value & 15];
            value >>= 4;
        }
        return *this << std::string_view(digits, sizeof digits);
    }
    std::size_t length() const { return length_; }

  private:
    std::span<char> buffer_;
    std::size_t length_ = 0;
};

char sideLetterOf(Side side) {
    return side == Orange ? 'o' : 'b';
}

std::string_view onOff(bool on) {
    return on ? "on" : "off";
}

// The playing squares start at row 3 and column 3 of the board's grid. Letters run with the
// columns and digits run against the rows: row 8, column 5 is 'A' + 2 and '0' + 4, "C4".
// parseSquareName is the inverse, and the two must change together.
void writeSquare(TextOut& out, Square square) {
    out << static_cast<char>('A' + columnOf(square) - 3)
        << static_cast<char>('0' + 12 - rowOf(square));
}

// Each form written here must be one parseTurn reads, and none may be longer than LongestTurnText
// allows for.
void writeTurn(TextOut& out, const SavedTurn& turn) {
    switch (turn.kind) {
        case SavedTurn::Kind::Move:
            writeSquare(out, turn.from);
            out << (turn.captured ? 'x' : '-');
            writeSquare(out, turn.to);
            break;
        case SavedTurn::Kind::Pass:
            out << "pass";
            break;
        case SavedTurn::Kind::ThoatOn:
            out << "thoat-on";
            break;
        case SavedTurn::Kind::ThoatOff:
            out << "thoat-off";
            break;
    }
}

// The text of a line fit to quote in a reason: printable ASCII only, cut short.
std::string quotedLine(std::string_view text) {
    // Line ends, control characters and bytes beyond ASCII become '?', whether char is signed or
    // not, so the quoted piece stays on one line of a message.
    std::string shown;
    for (const char c : text.substr(0, 24)) {
        shown += c >= ' ' && c <= '~' ? c : '?';
    }
    return "'" + shown + (text.size() > 24 ? "...'" : "'");
}

// Reads the text line by line; a line is what stands before a line end.
class Lines {
  public:
    // Keeps a view, not a copy: the text must outlive this object and the lines it hands out.
    explicit Lines(std::string_view text) : text_(text) {}
    // The next line, or false when the text ends (a last line without its line end is none).
    bool next(std::string_view& line) {
        const std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) {
            return false;
        }
        line = text_.substr(at_, end - at_);
        at_ = end + 1;
        // Counted as a line is handed out, so number() names the line last read, starting from 1,
        // as the reasons quote it.
        ++number_;
        return true;
    }
    // True when nothing follows the last line end read; used to refuse text after "end".
    bool finished() const { return at_ == text_.size(); }
    int number() const { return number_; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

// The whole text must be the number: "12x" stops at the 'x' and "12 " at the blank, and both give
// nothing. A value too large for long long comes back as an error from from_chars, not as a
// wrapped number. The test for an empty text must stand before the look at its first character.
// Leading zeros are accepted.
std::optional<long long> parseWhole(std::string_view text, long long low, long long high) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        text[0] == '+' || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Three outcomes: on, off, or nothing for any other word, so that a misspelt value is refused and
// not taken as off.
std::optional<bool> parseOnOff(std::string_view text) {
    if (text == "on") {
        return true;
    }
    if (text == "off") {
        return false;
    }
    return std::nullopt;
}

std::optional<Side> parseSideLetter(std::string_view text) {
    if (text == "o") {
        return Orange;
    }
    if (text == "b") {
        return Black;
    }
    return std::nullopt;
}

// "C4" gives row 12 - 4 = 8 and column 3 + 2 = 5. Lower-case letters are refused.
std::optional<Square> parseSquareName(char letter, char digit) {
    if (letter < 'A' || letter > 'J' || digit < '0' || digit > '9') {
        return std::nullopt;
    }
    return makeSquare(12 - (digit - '0'), 3 + (letter - 'A'));
}

// Checks the form alone; whether the turn can be played is settled later by applyTurn. A pass or a
// switch has no squares, so square 0 fills their place and must not be read as part of a move.
std::optional<SavedTurn> parseTurn(std::string_view token) {
    if (token == "pass") {
        return SavedTurn{SavedTurn::Kind::Pass, squareOf(0), squareOf(0), false};
    }
    if (token == "thoat-on") {
        return SavedTurn{SavedTurn::Kind::ThoatOn, squareOf(0), squareOf(0), false};
    }
    if (token == "thoat-off") {
        return SavedTurn{SavedTurn::Kind::ThoatOff, squareOf(0), squareOf(0), false};
    }
    if (token.size() != 5 || (token[2] != '-' && token[2] != 'x')) {
        return std::nullopt;
    }
    const std::optional<Square> from = parseSquareName(token[0], token[1]);
    const std::optional<Square> to = parseSquareName(token[3], token[4]);
    if (!from || !to) {
        return std::nullopt;
    }
    return SavedTurn{SavedTurn::Kind::Move, *from, *to, token[2] == 'x'};
}

// The game as its turns make it from the opening set-up, in the fields a game in play keeps
// them in.
struct PlayedGame {
    ProgramState state;
    GameRecord record{};
};

// Why the `number`th turn (from 1) cannot be played, or empty once it is.
std::string applyTurn(PlayedGame& game, const SavedTurn& turn, const SavedTurn* previous,
                      int number) {
    // A switch or a pass is dealt with at once and returns early. A move goes through all its
    // tests before anything of the game but the list of generated moves is changed.
    const std::string where = "turn " + std::to_string(number) + ": ";
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    // Tested before the kind of turn, so even a pass or a switch after the end is refused.
    if (state.gameEnded != 0) {
        return where + "the game had already ended";
    }
    switch (turn.kind) {
        case SavedTurn::Kind::ThoatOn:
        case SavedTurn::Kind::ThoatOff: {
            const bool on = turn.kind == SavedTurn::Kind::ThoatOn;
            // A switch must change something. addMove records one only when the setting differs
            // from that of the turns so far, so the texts it leads to meet this rule.
            if (on == (state.fullThoatMove != 0)) {
                return where + "the Thoat's full move is switched to what it already was";
            }
            setFullThoatMove(state, on);
            return {};
        }
        case SavedTurn::Kind::Pass:
            // addPass takes back a pass that is followed by another, so a recorded game never has
            // two side by side.
            if (previous != nullptr && previous->kind == SavedTurn::Kind::Pass) {
                return where + "two passes in a row";
            }
            // A pass hands over the turn and leaves the board and the count of moves as they were.
            record.sideToMove = other(record.sideToMove);
            return {};
        case SavedTurn::Kind::Move:
            break;
    }
    Position& position = record.position;
    const Side side = record.sideToMove;
    // Both pieces are copied before applyMove changes the board, since the tests below need what
    // stood there before the move.
    const PieceCode moving = position.squares[index(turn.from)];
    const PieceCode target = position.squares[index(turn.to)];
    // The Thoat setting is the one in force at this turn, after the switches played so far, so the
    // same move may be legal at one point of the game and not at another. The generated moves are
    // numbered from 1 to count.
    const int count = generateMoves(position, side, record.moves, state.fullThoatMove != 0);
    bool legal = false;
    for (int i = 1; i <= count && !legal; ++i) {
        legal = record.moves.from[i] == turn.from && record.moves.to[i] == turn.to;
    }
    // A princess's move that is not among the generated ones can still be her escape: once for
    // each side, to another square that is empty or holds an enemy piece. A move that is on the
    // list is an ordinary one and does not use the escape up, even when the princess makes it.
    const bool escape = !legal && isPieceOf(moving, side) && isPrincess(moving) &&
                        position.escapeUsed[index(side)] == 0 && turn.from != turn.to &&
                        (target == Empty || isPieceOf(target, other(side)));
    if (!legal && !escape) {
        return where + "not a legal move for " + (side == Orange ? "Orange" : "Black");
    }
    // The mark must agree with the board both ways: 'x' onto an empty square is refused, and so is
    // '-' onto an occupied one.
    if (turn.captured != (target != Empty)) {
        return where + (turn.captured ? "marked as a capture but takes nothing"
                                      : "takes a piece but is not marked as a capture");
    }
    // The count may reach 65535, the highest value the moves-played line can hold; the move after
    // that is refused before it is applied.
    if (state.movesPlayed == UINT16_MAX) {
        return where + "more moves than a game counts";
    }
    if (escape) {
        position.escapeUsed[index(side)] = 1;
    }
    applyMove(state, record, {turn.from, turn.to}, side);
    // The turn passes on after a move that ended the game too, so the side-to-move line of a
    // finished game must name the side that did not make the last move.
    record.sideToMove = other(side);
    return {};
}

// Plays every turn of `saved` into `game`; why not, or empty.
std::string applyTurns(const SavedGame& saved, PlayedGame& game) {
    // Puts every field the replay starts from in place: Black begins, nothing has been counted,
    // and the Thoat setting is that of the game's start, not the one it was kept with.
    setUpPosition(game.record.position);
    game.record.sideToMove = Black;
    game.record.moveFrom = squareOf(0);
    game.record.moveTo = squareOf(0);
    game.state.movesPlayed = 0;
    game.state.forcesLowCount = 0;
    game.state.openingPhase = 1;
    game.state.gameEnded = 0;
    setFullThoatMove(game.state, saved.thoatAtStart);
    for (int i = 0; i < saved.turnCount; ++i) {
        // The first turn has no previous one and gets null. Turns are numbered from 1 in the
        // reasons, while the array counts from 0.
        const std::string reason =
            applyTurn(game, saved.turns[i], i > 0 ? &saved.turns[i - 1] : nullptr, i + 1);
        if (!reason.empty()) {
            return reason;
        }
    }
    // The turn that stands next finds no move: the game is drawn.
    if (game.state.gameEnded == 0 && generateMoves(game.record.position, game.record.sideToMove,
                                                   game.record.moves, saved.fullThoatMove) == 0) {
        // The list is generated with the setting the game was kept with, which may differ from the
        // one its turns leave: a switch made after the last move is not recorded as a turn until
        // another move follows. The game is also ended here when passing has left a side without a
        // move.
        game.state.gameEnded = 1;
    }
    return {};
}

// The fields, each on a line of its own.
enum class Field {
    SideToMove,
    Person,
    Computer,
    Level,
    ThoatAtStart,
    Thoat,
    Sound,
    Board,
    Escapes,
    ForcesLow,
    Opening,
    MovesPlayed,
    ClockOrange,
    ClockBlack,
    Random,
    Message,
};
// Written only when the stronger computer plays, so that texts of the classic game stay as
// they were.
constexpr std::string_view StrongOpponentLine = "opponent strong";
// Written only after a take back, so that texts of games without one stay as they were.
constexpr std::string_view TakenBackPrefix = "taken-back ";

// A field's name in the formats from `first` to `last`.
struct FieldLine {
    Field field;
    std::string_view name;
    // Left alone, the range covers all the formats read here. The clocks have two entries for the
    // same Field: format 1 has "clock-orange", formats from 2 on have "clock-orange-hundredths",
    // and readField picks the way to read the value by version.
    int first = 1;
    int last = SavedGameVersion;
};
// The lines in the order they stand; a format has those whose range holds it.
constexpr FieldLine FieldLines[] = {
    {Field::SideToMove, "side-to-move"},
    {Field::Person, "person"},
    {Field::Computer, "computer"},
    {Field::Level, "level"},
    {Field::ThoatAtStart, "thoat-at-start"},
    {Field::Thoat, "thoat"},
    {Field::Sound, "sound"},
    {Field::Board, "board"},
    {Field::Escapes, "escapes"},
    {Field::ForcesLow, "forces-low"},
    {Field::Opening, "opening"},
    {Field::MovesPlayed, "moves-played"},
    {Field::ClockOrange, "clock-orange", 1, 1},
    {Field::ClockBlack, "clock-black", 1, 1},
    {Field::ClockOrange, "clock-orange-hundredths", 2},
    {Field::ClockBlack, "clock-black-hundredths", 2},
    {Field::Random, "random"},
    {Field::Message, "message"},
};

// A clock of format 1, the shortest decimal that read back as the total in seconds ("10.25",
// "3.5", "0.30000000000000004", "1e+06", "1.5e-05": at most 17 digits, an exponent with its
// sign), as the whole hundredths it stands for. The total was a sum of readings in hundredths,
// a few units in its last place away from it, so the decimal rounds to exactly that sum.
std::optional<std::int64_t> parseFormat1Clock(std::string_view text) {
    // The text as digits x 10^exponent.
    std::uint64_t digits = 0;
    // Digits from the first one that is not zero. At most 17 are taken, so the value stays below
    // 10^17 and fits in 64 bits.
    int significant = 0;
    int exponent = 0;
    bool point = false;
    bool anyDigit = false;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // A second point is not taken here; it ends the digits and is then refused as the start of
        // an exponent.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            break;
        }
        anyDigit = true;
        // Must come before leading zeros are skipped, as a zero behind the point still shifts the
        // value: "0.05" gives digits 5 and exponent -2, hence 5 hundredths.
        exponent -= point ? 1 : 0;
        if (significant == 0 && c == '0') {
            continue;
        }
        if (++significant > 17) {
            return std::nullopt;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Refuses a text with no digit before the exponent, such as "." or "e+06", while "0" passes
    // although it has no significant digit.
    if (!anyDigit) {
        return std::nullopt;
    }
    if (at < text.size()) {
        const std::string_view power = text.substr(at);
        int value = 0;
        const char* end = power.data() + power.size();
        // The exponent is 'e', a sign and one to three digits. The length is tested first, as the
        // characters after it are read by position. Requiring a digit after the sign keeps
        // from_chars from taking a second sign, as in "e+-5".
        if (power.size() < 3 || power.size() > 5 || power[0] != 'e' ||
            (power[1] != '+' && power[1] != '-') || power[2] < '0' || power[2] > '9' ||
            std::from_chars(power.data() + 2, end, value).ptr != end) {
            return std::nullopt;
        }
        exponent += power[1] == '-' ? -value : value;
    }
    // Hundredths: digits x 10^(exponent + 2), rounded to the nearest.
    const int shift = exponent + 2;
    // "10.25" is 1025 with exponent -2, so shift is 0 and 1025 stands. "3.5" is 35 with exponent
    // -1, so shift is 1 and it becomes 350.
    std::uint64_t hundredths = digits;
    if (shift > 0) {
        // The limit is tested before each multiplication, so the product can neither overflow nor
        // pass MaxClockHundredths. A zero ends the loop at once, whatever its exponent.
        for (int i = 0; i < shift && hundredths != 0; ++i) {
            if (hundredths > static_cast<std::uint64_t>(MaxClockHundredths) / 10) {
                return std::nullopt;
            }
            hundredths *= 10;
        }
    } else if (shift < 0) {
        // Seventeen digits stay below half of 10^18: they round to none.
        if (shift < -18) {
            return 0;
        }
        // Reaches 10^18 at most, so the scale and the doubled remainder below both fit in 64 bits.
        std::uint64_t scale = 1;
        for (int i = 0; i < -shift; ++i) {
            scale *= 10;
        }
        // Rounds a half upwards. "0.30000000000000004" has digits 30000000000000004 and shift -15:
        // the quotient is 30, and the remainder 4 is far below half of 10^15, so the result is 30.
        hundredths = digits / scale + (digits % scale * 2 >= scale ? 1 : 0);
    }
    // The multiplying path has kept to the limit already; values taken as they stand or divided
    // are tested here for the first time.
    if (hundredths > static_cast<std::uint64_t>(MaxClockHundredths)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(hundredths);
}

// Reads one field's value, as format `version` writes it, into `game`; false when it is none.
bool readField(Field field, std::string_view value, int version, SavedGame& game) {
    // Several cases store a zero or false before reporting a bad value, so after a false result
    // the game must not be used. readSavedGame stops at the first one.
    switch (field) {
        case Field::SideToMove:
        case Field::Person:
        case Field::Computer: {
            const std::optional<Side> side = parseSideLetter(value);
            if (!side) {
                return false;
            }
            (field == Field::SideToMove ? game.sideToMove
             : field == Field::Person   ? game.humanSide
                                        : game.computerSide) = *side;
            return true;
        }
        case Field::Level: {
            const auto level = parseWhole(value, MinLevel, MaxLevel);
            game.level = static_cast<std::int16_t>(level.value_or(0));
            return level.has_value();
        }
        case Field::ThoatAtStart:
        case Field::Thoat:
        case Field::Sound: {
            const std::optional<bool> on = parseOnOff(value);
            (field == Field::ThoatAtStart ? game.thoatAtStart
             : field == Field::Thoat      ? game.fullThoatMove
                                          : game.soundOn) = on.value_or(false);
            return on.has_value();
        }
        case Field::Board:
            game.boardUpright = value == "upright";
            return value == "upright" || value == "inverted";
        case Field::Escapes:
            // Orange's mark comes first, which fits the reads through index(side) elsewhere as
            // long as Orange has index 0. When both are used the order is fixed: "ob" is read,
            // "bo" is refused.
            game.escapeUsed = {static_cast<std::uint8_t>(value == "o" || value == "ob"),
                               static_cast<std::uint8_t>(value == "b" || value == "ob")};
            return value == "-" || value == "o" || value == "b" || value == "ob";
        case Field::ForcesLow: {
            const auto count = parseWhole(value, 0, 10);
            game.forcesLowCount = static_cast<std::int16_t>(count.value_or(0));
            return count.has_value();
        }
        case Field::Opening: {
            const std::optional<bool> on = parseOnOff(value);
            game.openingPhase = on.value_or(false);
            return on.has_value();
        }
        case Field::MovesPlayed: {
            const auto count = parseWhole(value, 0, UINT16_MAX);
            game.movesPlayed = static_cast<std::uint16_t>(count.value_or(0));
            return count.has_value();
        }
        case Field::ClockOrange:
        case Field::ClockBlack: {
            std::optional<std::int64_t> hundredths;
            // Format 1 holds decimal seconds and later formats whole hundredths; both end up as
            // hundredths, so nothing after this depends on the format.
            if (version == 1) {
                hundredths = parseFormat1Clock(value);
            } else {
                hundredths = parseWhole(value, 0, MaxClockHundredths);
            }
            game.clockHundredths[index(field == Field::ClockOrange ? Orange : Black)] =
                hundredths.value_or(0);
            return hundredths.has_value();
        }
        case Field::Random: {
            // Sixteen digits are exactly 64 bits. With length and alphabet settled here, the
            // conversion below cannot fail or overflow, which is why its result is not looked at.
            // Capital letters are refused.
            if (value.size() != 16 ||
                value.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
                return false;
            }
            std::uint64_t state = 0;
            std::from_chars(value.data(), value.data() + value.size(), state, 16);
            game.randomState = state;
            return true;
        }
        case Field::Message:
            // Looks up the name, not the message's wording, and includes entry 0, so "none" is a
            // valid value.
            for (std::size_t i = 0; i < std::size(Messages); ++i) {
                if (value == Messages[i].name) {
                    game.message = static_cast<int>(i);
                    return true;
                }
            }
            return false;
    }
    return false;
}

// Reads the tokens of a "moves" line into the game's turns.
std::string readTurns(std::string_view tokens, int lineNumber, SavedGame& game) {
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    std::size_t at = 0;
    int onLine = 0;
    while (at < tokens.size()) {
        // The tokens come with the blank that follows "moves", so each turn is led by one;
        // "movesA9-A8" is refused here.
        if (tokens[at] != ' ') {
            return where + "the moves are not separated by single blanks";
        }
        const std::size_t start = at + 1;
        // The last turn has no blank after it: find then returns npos, which min brings down to
        // the end of the line.
        const std::size_t end = std::min(tokens.find(' ', start), tokens.size());
        // Two blanks in a row, or one at the end of the line, give an empty token, which parseTurn
        // refuses.
        const std::string_view token = tokens.substr(start, end - start);
        const std::optional<SavedTurn> turn = parseTurn(token);
        if (!turn) {
            return where + "not a move, pass or Thoat switch: " + quotedLine(token);
        }
        // Tested before storing, as turns has room for MaxSavedTurns and the count runs on over
        // all the moves lines.
        if (game.turnCount == MaxSavedTurns) {
            return where + "more than " + std::to_string(MaxSavedTurns) + " turns";
        }
        game.turns[static_cast<std::size_t>(game.turnCount++)] = *turn;
        ++onLine;
        at = end;
    }
    // A bare "moves" is refused; a game without turns has no such line.
    if (onLine == 0) {
        return where + "a moves line without moves";
    }
    return {};
}

std::string checkAgainstTurns(SavedGame& game) {
    // Besides checking, this fills the fields that come from the replay and not from the text:
    // ended, thoatOfTurns, position, lastFrom and lastTo. They are set before the comparisons, so
    // they may be filled although a reason is returned. Level, clocks, sound, message and random
    // state cannot be derived from the turns and are not compared.
    PlayedGame played;
    const std::string reason = applyTurns(game, played);
    if (!reason.empty()) {
        return reason;
    }
    const ProgramState& state = played.state;
    const Position& position = played.record.position;
    game.ended = state.gameEnded != 0;
    // Not compared with fullThoatMove: the two differ when the setting was switched after the last
    // move, and addMove needs this one to tell whether a switch must be recorded.
    game.thoatOfTurns = state.fullThoatMove != 0;
    game.position = position;
    game.lastFrom = played.record.moveFrom;
    game.lastTo = played.record.moveTo;
    // restoreSavedGame passes on the person's side alone, so the computer's must follow from it.
    if (game.computerSide != other(game.humanSide)) {
        return "the person and the computer play the same side";
    }
    if (played.record.sideToMove != game.sideToMove) {
        return "the side to move is not the one the moves leave to move";
    }
    if (state.movesPlayed != game.movesPlayed) {
        return "moves-played is " + std::to_string(game.movesPlayed) + " but the moves are " +
               std::to_string(state.movesPlayed);
    }
    if (position.escapeUsed[0] != game.escapeUsed[0] ||
        position.escapeUsed[1] != game.escapeUsed[1]) {
        return "the escapes used are not those the moves used";
    }
    if (state.forcesLowCount != game.forcesLowCount) {
        return "forces-low is " + std::to_string(game.forcesLowCount) + " but the moves make it " +
               std::to_string(state.forcesLowCount);
    }
    if ((state.openingPhase != 0) != game.openingPhase) {
        return "the opening is not where the moves leave it";
    }
    return {};
}

}  // namespace

// The table is in static storage, so the span stays valid for the whole run.
std::span<const SavedMessage> savedMessages() {
    return Messages;
}

// The search starts at 1, because 0 is the answer for a text that is not in the table.
int savedMessageIndex(std::string_view text) {
    for (std::size_t i = 1; i < std::size(Messages); ++i) {
        if (Messages[i].text == text) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Must come before the first addMove, which compares its setting with thoatOfTurns. The other
// fields keep what they held.
void SavedGame::begin(bool fullThoatMoveNow) {
    turnCount = 0;
    thoatAtStart = fullThoatMoveNow;
    thoatOfTurns = fullThoatMoveNow;
}

bool SavedGame::addMove(Square from, Square to, bool captured, bool fullThoatMoveThen) {
    const bool switched = thoatOfTurns != fullThoatMoveThen;
    // A move after a switch takes two places. Room for both is tested before either is written, so
    // a false result leaves the record as it was: with one place left a plain move still fits, a
    // move with a switch does not.
    if (turnCount + (switched ? 2 : 1) > MaxSavedTurns) {
        return false;
    }
    if (switched) {
        turns[static_cast<std::size_t>(turnCount++)] = {
            fullThoatMoveThen ? SavedTurn::Kind::ThoatOn : SavedTurn::Kind::ThoatOff, squareOf(0),
            squareOf(0), false};
        // Follows the recorded switches, so the next move under the same setting adds none.
        thoatOfTurns = fullThoatMoveThen;
    }
    turns[static_cast<std::size_t>(turnCount++)] = {SavedTurn::Kind::Move, from, to, captured};
    return true;
}

// A pass right after a pass removes the first one, as the two together give the turn back to the
// same side. This comes before the test for room, so it works on a full record too.
bool SavedGame::addPass() {
    if (turnCount > 0 &&
        turns[static_cast<std::size_t>(turnCount - 1)].kind == SavedTurn::Kind::Pass) {
        --turnCount;
        return true;
    }
    if (turnCount == MaxSavedTurns) {
        return false;
    }
    turns[static_cast<std::size_t>(turnCount++)] = {SavedTurn::Kind::Pass, squareOf(0), squareOf(0),
                                                    false};
    return true;
}

// Rounds to the nearest, since a product may fall just short of the whole number: 0.29 * 100.0 is
// 28.999999999999996 in doubles, and cutting it off would lose a hundredth.
std::int64_t clockHundredths(double total) {
    return std::llround(total * 100.0);
}

// Copies what the game holds now. The turns, the two Thoat fields that go with them, the count of
// take backs, the board and the last move are left untouched. The side to move is the caller's
// nextToMove, not the record's own.
void takeGameFields(SavedGame& game, const ProgramState& state, const GameRecord& record,
                    Side nextToMove, std::uint64_t randomState, int message) {
    game.sideToMove = nextToMove;
    game.humanSide = state.humanSide;
    game.computerSide = state.computerSide;
    game.level = state.level;
    game.fullThoatMove = state.fullThoatMove != 0;
    game.soundOn = state.soundOn != 0;
    game.boardUpright = state.boardUpright != 0;
    game.escapeUsed = {record.position.escapeUsed[0], record.position.escapeUsed[1]};
    game.forcesLowCount = state.forcesLowCount;
    game.openingPhase = state.openingPhase != 0;
    game.movesPlayed = state.movesPlayed;
    for (const Side side : {Orange, Black}) {
        game.clockHundredths[index(side)] = clockHundredths(state.clockTotal[index(side)]);
    }
    game.randomState = randomState;
    game.message = message;
    game.strongOpponent = state.strongOpponent != 0;
    game.ended = state.gameEnded != 0;
}

// The lines must stand in the order of FieldLines for the current format, as the reader takes them
// strictly in turn; a new field belongs in both places.
std::size_t writeSavedGame(const SavedGame& game, SavedGameText& text) {
    TextOut out(text);
    out << VersionPrefix;
    out.number(SavedGameVersion) << '\n';
    out << "side-to-move " << sideLetterOf(game.sideToMove) << '\n';
    out << "person " << sideLetterOf(game.humanSide) << '\n';
    out << "computer " << sideLetterOf(game.computerSide) << '\n';
    out << "level ";
    out.number(game.level) << '\n';
    out << "thoat-at-start " << onOff(game.thoatAtStart) << '\n';
    out << "thoat " << onOff(game.fullThoatMove) << '\n';
    out << "sound " << onOff(game.soundOn) << '\n';
    out << "board " << (game.boardUpright ? "upright" : "inverted") << '\n';
    const bool orange = game.escapeUsed[index(Orange)] != 0;
    const bool black = game.escapeUsed[index(Black)] != 0;
    out << "escapes " << (orange && black ? "ob" : orange ? "o" : black ? "b" : "-") << '\n';
    out << "forces-low ";
    out.number(game.forcesLowCount) << '\n';
    out << "opening " << onOff(game.openingPhase) << '\n';
    out << "moves-played ";
    out.number(game.movesPlayed) << '\n';
    out << "clock-orange-hundredths ";
    out.number(game.clockHundredths[index(Orange)]) << '\n';
    out << "clock-black-hundredths ";
    out.number(game.clockHundredths[index(Black)]) << '\n';
    out << "random ";
    out.hex(game.randomState) << '\n';
    // A message number outside the table is written as "none", not used as an index.
    const bool known = game.message >= 0 && game.message < static_cast<int>(std::size(Messages));
    out << "message " << Messages[known ? game.message : 0].name << '\n';
    // The two optional lines stand after the fields and before the moves, since the reader no
    // longer takes them once it has read a turn.
    if (game.strongOpponent) {
        out << StrongOpponentLine << '\n';
    }
    if (game.takenBack > 0) {
        out << TakenBackPrefix;
        // Capped because the reader refuses a higher count. A count of 0 is shown by leaving the
        // line out.
        out.number(std::min(game.takenBack, MaxTakenBack)) << '\n';
    }
    const int turns = std::clamp(game.turnCount, 0, MaxSavedTurns);
    for (int i = 0; i < turns; ++i) {
        // The line end is put before the next "moves" and not after the tenth turn, so no empty
        // moves line can arise: 23 turns give lines of 10, 10 and 3.
        if (i % TurnsPerLine == 0) {
            out << (i == 0 ? "" : "\n") << "moves";
        }
        out << ' ';
        writeTurn(out, game.turns[static_cast<std::size_t>(i)]);
    }
    // Closes the last moves line if there is one. The line end after "end" is required, as the
    // reader does not count a last line without it.
    out << (turns > 0 ? "\n" : "") << "end\n";
    return out.length();
}

std::string savedGameString(const SavedGame& game) {
    SavedGameText text;
    return std::string(text.data(), writeSavedGame(game, text));
}

// The game is reset first and filled as the text is read, so whatever it held is lost and after a
// failure it is only partly filled. Use it only when the reason returned is empty.
SavedGameCheck readSavedGame(std::string_view text, SavedGame& game) {
    game = SavedGame{};
    if (text.size() > MaxSavedGameBytes) {
        return {"larger than " + std::to_string(MaxSavedGameBytes / 1024) + " KiB"};
    }
    // Tabs and carriage returns are refused too, so a text with CR LF line ends does not pass.
    for (const char c : text) {
        if ((c < ' ' || c > '~') && c != '\n') {
            return {"not a saved game: it holds bytes that are not plain text"};
        }
    }
    Lines lines(text);
    std::string_view line;
    if (!lines.next(line) || !line.starts_with(VersionPrefix)) {
        return {"not a saved game: it does not begin with '" + std::string(VersionPrefix) + "'"};
    }
    // The range goes far beyond the current format, so that a text of a later one gets the reason
    // below and not "not a version number".
    const auto version = parseWhole(line.substr(VersionPrefix.size()), 1, 1'000'000);
    if (!version) {
        return {"line 1: not a version number: " + quotedLine(line)};
    }
    if (*version > SavedGameVersion) {
        return {"saved by a newer version of the program (format " + std::to_string(*version) +
                ", this one reads " + std::to_string(SavedGameVersion) + ")"};
    }
    const int format = static_cast<int>(*version);
    // Each line of the format must be there once and in its place; a missing, repeated or moved
    // one shows up as an unexpected line.
    for (const FieldLine& field : FieldLines) {
        if (format < field.first || format > field.last) {
            continue;
        }
        const std::string_view name = field.name;
        if (!lines.next(line)) {
            return {"cut short: no " + std::string(name) + " line"};
        }
        const std::string where = "line " + std::to_string(lines.number()) + ": ";
        // The blank after the name is needed because some names begin others: without it "thoat"
        // would accept a "thoat-at-start" line. The length is tested before that character is
        // read.
        if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ' ') {
            return {where + "expected " + std::string(name) + ", found " + quotedLine(line)};
        }
        if (!readField(field.field, line.substr(name.size() + 1), format, game)) {
            return {where + "not a valid " + std::string(name) + ": " +
                    quotedLine(line.substr(name.size() + 1))};
        }
    }
    // After the fields come the optional lines, in either order and at most once each, then any
    // number of moves lines, then "end". A repeated optional line, or one after the first turn,
    // falls through to the "expected moves or end" reason.
    for (;;) {
        if (!lines.next(line)) {
            return {"cut short: no end line"};
        }
        if (line == "end") {
            break;
        }
        if (line == StrongOpponentLine && !game.strongOpponent && game.turnCount == 0) {
            game.strongOpponent = true;
            continue;
        }
        if (line.starts_with(TakenBackPrefix) && game.takenBack == 0 && game.turnCount == 0) {
            // The count must be at least 1, so a takenBack that is not 0 also tells that the line
            // has been read.
            const auto count = parseWhole(line.substr(TakenBackPrefix.size()), 1, MaxTakenBack);
            if (!count) {
                return {"line " + std::to_string(lines.number()) + ": not a valid taken-back: " +
                        quotedLine(line.substr(TakenBackPrefix.size()))};
            }
            game.takenBack = static_cast<int>(*count);
            continue;
        }
        if (!line.starts_with("moves")) {
            return {"line " + std::to_string(lines.number()) + ": expected moves or end, found " +
                    quotedLine(line)};
        }
        // Dropping five characters leaves the blank after "moves" in place, where readTurns
        // expects it.
        const std::string reason = readTurns(line.substr(5), lines.number(), game);
        if (!reason.empty()) {
            return {reason};
        }
    }
    if (!lines.finished()) {
        return {"text after the end line"};
    }
    // Comes last because the replay needs the turns and the Thoat settings, and the comparison
    // needs the other fields. An empty reason means the game was accepted.
    return {checkAgainstTurns(game)};
}

// Takes a game that readSavedGame accepted: the board, the last move and the end of the game are
// copied from the fields its replay filled, and nothing is checked again.
void restoreSavedGame(const SavedGame& game, double nowSeconds, ProgramState& state,
                      GameRecord& record) {
    record.position = game.position;
    record.sideToMove = game.sideToMove;
    record.moveFrom = game.lastFrom;
    record.moveTo = game.lastTo;
    record.leaveGame = 0;
    record.timeLeft = 0;
    record.turnStart = 0;
    // The list of moves is not kept, so it is generated anew for the side to move, under the
    // setting the game was kept with.
    generateMoves(record.position, record.sideToMove, record.moves, game.fullThoatMove);
    // A saved game's sides are checked to be each other's when it is read.
    setPersonsSide(state, game.humanSide);
    setLevel(state, game.level);
    setFullThoatMove(state, game.fullThoatMove);
    setSound(state, game.soundOn);
    setBoardUpright(state, game.boardUpright);
    setStrongOpponent(state, game.strongOpponent);
    state.gameEnded = game.ended ? 1 : 0;
    state.openingPhase = game.openingPhase ? 1 : 0;
    state.movesPlayed = game.movesPlayed;
    state.forcesLowCount = game.forcesLowCount;
    // Only records that a message is up; showing its text is not done here.
    state.messageShown = game.message != 0 ? 1 : 0;
    // The game's start is set to the moment of restoring; the time used before that is carried by
    // the clock totals below.
    state.gameStartTime = nowSeconds;
    for (const Side side : {Orange, Black}) {
        // Back to seconds; clockHundredths rounds such a total to the same whole number when the
        // game is kept again.
        state.clockTotal[index(side)] =
            static_cast<double>(game.clockHundredths[index(side)]) / 100.0;
    }
    state.clockStamp = {0, 0};
}

}  // namespace orvak
