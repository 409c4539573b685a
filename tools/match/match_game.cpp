/*
 * Plays one complete game between two computers without a screen, a clock or a person, and reads
 * the players' names from text. playMatchGame() loops over moves: it generates the legal ones,
 * lets the side's computer choose, makes the move and has it judged, until a verdict, a lack of
 * moves or the cap ends the game. The random numbers of both computers come from one MatchHooks
 * object, so a game can be repeated from its seed. The game record and engine work space are
 * static, so a process can play only one game at a time.
 */
#include "match/match_game.h"

#include <charconv>

#include "engine/move_choice.h"
#include "engine/strong_choice.h"
#include "engine/strong_search.h"
#include "model/position.h"
#include "model/settings.h"
#include "model/state.h"
#include "rules/judge.h"
#include "rules/make_move.h"
#include "rules/movegen.h"

namespace orvak {

namespace {

// As the game sets up a new game and ends its opening.
constexpr int OpeningMoves = 16;
constexpr int FirstBlackHalfRow = 8;
constexpr std::int16_t ClassicDepth = 2;
constexpr int TopLevel = 9;

// The game's random generator's part for a match: a small fixed generator per game; the clock
// stands still, so the classic search always runs to its end as at level 9.
class MatchHooks final : public ChoiceHooks {
  public:
    explicit MatchHooks(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    void showThinkingMark(char /*mark*/) override {}
    double clockSeconds() override { return 0.0; }
    // Steps the generator and takes its upper 16 bits, since the low bits of such a generator
    // repeat after short cycles. The result is in 0..n-1; `n` must be above 0.
    int randomBelow(int n) override {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(n));
    }
    void announce(ChoiceEvent /*event*/) override {}

  private:
    std::uint32_t state_;
};

// Has to be asked before the move is made: it reads what stands on the from- and to-squares.
// `movesPlayed` doesn't count the move in question, so the limit takes effect at the 17th move if
// nothing ended the opening earlier.
bool endsOpening(const Position& position, Move move, Side side, int movesPlayed) {
    const int targetRow = rowOf(move.to);
    const bool farHalf =
        side == Orange ? targetRow >= FirstBlackHalfRow : targetRow < FirstBlackHalfRow;
    return position.squares[index(move.to)] != Empty ||
           isChief(position.squares[index(move.from)]) || farHalf || movesPlayed >= OpeningMoves;
}

}  // namespace

// `player` is left as it was when the answer is false.
bool parsePlayer(std::string_view text, Player& player) {
    if (text == "classic") {
        player = {false, TopLevel};
        return true;
    }
    constexpr std::string_view Strong = "strong:";
    if (text.substr(0, Strong.size()) != Strong) {
        return false;
    }
    const std::string_view digits = text.substr(Strong.size());
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // Reading must stop exactly at the end of the text, which refuses "strong:5x"; "strong:" alone
    // fails for want of digits.
    if (error != std::errc{} || end != digits.data() + digits.size() || level < 1 ||
        level > StrongLevelCount) {
        return false;
    }
    player = {true, level};
    return true;
}

PlayedGame playMatchGame(const Player& orange, const Player& black, std::uint32_t seed,
                         int moveCap) {
    static GameRecord record;
    static EngineWork work;
    // Both are reset so that nothing of an earlier game in this process affects this one.
    record = GameRecord{};
    work = EngineWork{};
    setUpPosition(record.position);
    MatchHooks hooks(seed);
    ProgramState state;
    state.searchDepth = ClassicDepth;
    setLevel(state, TopLevel);
    Side side = Black;
    while (state.movesPlayed < moveCap) {
        if (generateMoves(record.position, side, record.moves, state.fullThoatMove != 0) == 0) {
            return {GameResult::Drawn, state.movesPlayed};
        }
        // The side to move is made the computer's and the other the person's, turn by turn, so
        // each side in turn is played by the engine. The settings are built after this, from the
        // state as it now stands.
        setPersonsSide(state, other(side));
        record.sideToMove = side;
        record.turnStart = 0;
        const Player& player = side == Orange ? orange : black;
        const EngineSettings settings(state);
        const ComputerChoice choice =
            player.strong ? chooseStrongMove(settings, work, record, record.moves, hooks,
                                             {player.level, state.forcesLowCount, false})
                          : chooseComputerMove(settings, work, record, record.moves, hooks);
        if (choice.outcome == ChoiceOutcome::NoMove) {
            return {GameResult::Drawn, state.movesPlayed};
        }
        if (state.openingPhase != 0 &&
            endsOpening(record.position, choice.move, side, state.movesPlayed)) {
            state.openingPhase = 0;
        }
        // Counted before the verdict, so the number returned includes the move that ended the
        // game.
        ++state.movesPlayed;
        makeMove(choice.move.from, choice.move.to, side, record.position);
        const Verdict verdict = judgeMove(record.position, side, state.forcesLowCount, record.moves,
                                          state.fullThoatMove != 0);
        // Only these two verdicts win, and the win goes to the side that just moved. They are
        // picked out before endsGame(), whose remaining endings count as draws.
        if (verdict == Verdict::PrincessCaptured || verdict == Verdict::ChiefCapturesChief) {
            return {side == Orange ? GameResult::OrangeWins : GameResult::BlackWins,
                    state.movesPlayed};
        }
        if (endsGame(verdict)) {
            return {GameResult::Drawn, state.movesPlayed};
        }
        if (verdict == Verdict::PrincessInDanger) {
            state.openingPhase = 0;
        }
        side = other(side);
    }
    return {GameResult::Drawn, state.movesPlayed};
}

}  // namespace orvak
