#include "engine/strong_search.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "engine/square_value.h"
#include "rules/make_move.h"
#include "rules/movegen.h"

namespace orvak {

namespace {

using namespace square_value;

constexpr int Infinite = 32000;
// Scores beyond this are won or lost games, counted in plies from the root.
constexpr int WonGames = StrongWinScore - StrongSearch::MaxPly;

// Both sides at this many pieces or fewer count towards the weak-forces draw, which comes with
// the first counted move beyond WeakForcesMoves.
constexpr int WeakForces = 5;
// A drawn game counts this much against the side searching, so that it draws only when
// behind by more: the rules offer a draw whenever an ordinary piece can take a Chief.
constexpr int Contempt = 200;
constexpr int WeakForcesMoves = 10;
// The Escape lands more than this many rows and more than this many columns away.
constexpr int EscapeMinDistance = 3;

// Move ordering keys: the table's move, captures by victim then attacker, the killers, then
// quiet moves by their history, Escapes last.
constexpr std::int32_t TableMoveKey = 2'000'000;
constexpr std::int32_t CaptureKey = 1'000'000;
constexpr std::int32_t KillerKey = 900'000;
constexpr std::int32_t HistoryCap = 400'000;
constexpr std::int32_t EscapeKey = -1'000'000;

// Positions between two looks at the clock and two blinks of the thinking mark.
constexpr std::uint64_t PollInterval = 4096;
constexpr std::uint64_t BlinkInterval = 65536;

// Keys of a position: a fixed pseudo-random number per piece code and square, for the side to
// move, for each spent Escape and for each count of weak-forces moves.
constexpr std::uint64_t mix(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

struct Keys {
    std::array<std::array<std::uint64_t, 256>, 16> pieces{};
    std::uint64_t blackToMove = 0;
    std::array<std::uint64_t, 2> escapeUsed{};
    std::array<std::uint64_t, WeakForcesMoves + 2> weakMoves{};
};

constexpr Keys buildKeys() {
    Keys keys;
    std::uint64_t state = 0x4F52564B;
    for (auto& code : keys.pieces) {
        for (auto& square : code) {
            square = mix(state);
        }
    }
    keys.blackToMove = mix(state);
    for (auto& key : keys.escapeUsed) {
        key = mix(state);
    }
    for (auto& key : keys.weakMoves) {
        key = mix(state);
    }
    keys.weakMoves[0] = 0;
    return keys;
}

constexpr Keys PositionKeys = buildKeys();

std::uint64_t positionKey(const Position& position, Side side) {
    std::uint64_t key = side == Black ? PositionKeys.blackToMove : 0;
    for (int s = 0; s < 2; ++s) {
        for (int i = 1; i <= position.pieceCount[s]; ++i) {
            const Square square = position.pieces[s][i];
            key ^= PositionKeys.pieces[index(position.squares[index(square)]) & 15][index(square)];
        }
        if (position.escapeUsed[s] != 0) {
            key ^= PositionKeys.escapeUsed[s];
        }
    }
    return key;
}

std::uint64_t tableKey(std::uint64_t hash, int forcesLow) {
    return hash ^ PositionKeys.weakMoves[std::clamp(forcesLow, 0, WeakForcesMoves + 1)];
}

int forcesOf(const Position& position, Side side) {
    int sum = 0;
    for (int i = position.pieceCount[index(side)]; i >= 1; --i) {
        const Square square = position.pieces[index(side)][i];
        const int code = index(position.squares[index(square)]);
        sum += Values[code & 15] + Bonus[Weights[code]][index(square)];
    }
    return sum;
}

// The empty squares a side's Princess could jump to: a Princess with little room is one move
// from being trapped, which is how games are won.
constexpr int PrincessRoomWeight = 8;

int princessRoom(const Position& position, Side side) {
    const int count = position.pieceCount[index(side)];
    if (count == 0) {
        return 0;
    }
    const Square princess = position.pieces[index(side)][count];
    int room = 0;
    for (int rows = -3; rows <= 3; ++rows) {
        for (int columns = -3; columns <= 3; ++columns) {
            room += position.squares[index(princess + (rows * 16 + columns))] == Empty ? 1 : 0;
        }
    }
    return room;
}

int valueOf(PieceCode code) {
    return Values[index(code) & 15];
}

bool isCapture(const Position& position, Square from, Square to) {
    const PieceCode mover = position.squares[index(from)];
    const PieceCode target = position.squares[index(to)];
    return isPiece(target) && sideOf(target) != sideOf(mover);
}

Square princessSquare(const Position& position, Side side) {
    return position.pieces[index(side)][position.pieceCount[index(side)]];
}

// Whether `side`'s Princess still stands, so that she may escape.
bool hasPrincess(const Position& position, Side side) {
    return position.pieceCount[index(side)] > 0 &&
           position.squares[index(princessSquare(position, side))] == pieceOf(side, Princess);
}

bool farEnough(Square a, Square b) {
    return std::abs(rowOf(a) - rowOf(b)) > EscapeMinDistance &&
           std::abs(columnOf(a) - columnOf(b)) > EscapeMinDistance;
}

// The table's scores of won games count plies from the position stored, not from the root.
int toTable(int score, int ply) {
    return score > WonGames ? score + ply : score < -WonGames ? score - ply : score;
}
int fromTable(int score, int ply) {
    return score > WonGames ? score - ply : score < -WonGames ? score + ply : score;
}

// Room for a table of 2^18 entries, 4 MiB, in static storage.
constexpr std::size_t SharedTableSize = std::size_t{1} << 18;
TableEntry sharedTableStorage[SharedTableSize];

}  // namespace

int strongStaticScore(const Position& position, Side side) {
    return forcesOf(position, side) - forcesOf(position, other(side)) +
           PrincessRoomWeight *
               (princessRoom(position, side) - princessRoom(position, other(side)));
}

StrongSearch& sharedStrongSearch() {
    static TranspositionTable table(sharedTableStorage, SharedTableSize);
    static StrongSearch search(table);
    return search;
}

StrongLimits strongLimits(int level) {
    // Levels 1-5 search without the capture search, 1 one move deep, 5 two, and 2-4 two moves
    // deep for as many of the first moves as a few positions allow; 6-8 search 1, 3 and 5 moves
    // deep with it, 9 as deep as a number of positions allows. Measured in matches: a search that
    // sees no capture past its horizon is far weaker than one that does, an even depth no better
    // than the odd one below it, and beyond depth 5 a threefold number of positions worth less
    // than the step between two levels.
    constexpr std::uint64_t Unbounded = 4'000'000;
    constexpr int Deepest = StrongSearch::MaxPly - 1;
    static constexpr std::array<StrongLimits, StrongLevelCount> Levels = {{
        {1, Unbounded, false},
        {2, 170, false, 1},
        {2, 220, false, 1},
        {2, 300, false, 1},
        {2, Unbounded, false},
        {1, Unbounded, true},
        {3, Unbounded, true},
        {5, Unbounded, true},
        {Deepest, 2'000'000, true},
    }};
    return Levels[static_cast<std::size_t>(std::clamp(level, 1, StrongLevelCount) - 1)];
}

int StrongSearch::drawFor(Side side) const {
    return side == question_.side ? -Contempt : Contempt;
}

bool StrongSearch::countNode() {
    ++nodes_;
    // The limit of positions is looked at in every position with moves to try, so that a small
    // one holds too; the clock is read only now and then.
    if ((nodes_ >= limits_.nodes && iterationDepth_ > limits_.wholeDepth) ||
        (nodes_ % PollInterval == 0 && pollClock())) {
        stopped_ = true;
    }
    return stopped_;
}

bool StrongSearch::pollClock() {
    if (hooks_ == nullptr) {
        return false;
    }
    if (nodes_ % BlinkInterval == 0) {
        hooks_->showThinkingMark(*blink_ ? '*' : ' ');
        *blink_ = *blink_ ? 0 : 1;
    }
    timedOut_ = question_.timeCap > 0 && hooks_->clockSeconds() - startTime_ > question_.timeCap;
    return timedOut_;
}

void StrongSearch::listMoves(int ply, Side side, bool capturesOnly, bool quietEscapes,
                             Move tableMove) {
    Ply& area = plies_[ply];
    const Position& position = area.position;
    generateMoves(position, side, area.generated, question_.fullThoatMove);
    int count = 0;
    for (int k = 1; k <= area.generated.count; ++k) {
        const Square from = area.generated.from[k];
        const Square to = area.generated.to[k];
        const bool capture = isCapture(position, from, to);
        if (capturesOnly && !capture) {
            continue;
        }
        std::int32_t key;
        if (Move{from, to} == tableMove) {
            key = TableMoveKey;
        } else if (capture) {
            key = CaptureKey + 16 * valueOf(position.squares[index(to)]) -
                  valueOf(position.squares[index(from)]) / 16;
        } else if (Move{from, to} == area.killers[0]) {
            key = KillerKey + 1;
        } else if (Move{from, to} == area.killers[1]) {
            key = KillerKey;
        } else {
            const int code = index(position.squares[index(from)]) & 15;
            key = history_[index(side)][code][index(to)] + pieceSquareValue(position, to);
        }
        area.from[count] = from;
        area.to[count] = to;
        area.key[count] = key;
        ++count;
    }
    // The Escape: once a game, onto an empty square far enough away, and for the person onto
    // the other Princess too unless the fair Escape is on.
    if (position.escapeUsed[index(side)] == 0 && hasPrincess(position, side) &&
        hasPrincess(position, other(side))) {
        const Square princess = princessSquare(position, side);
        const Square enemy = princessSquare(position, other(side));
        if (question_.escapeTakesPrincess[index(side)] && farEnough(princess, enemy)) {
            area.from[count] = princess;
            area.to[count] = enemy;
            area.key[count] = CaptureKey + 16 * valueOf(Princess);
            ++count;
        }
        if (quietEscapes) {
            for (int row = 3; row <= 12; ++row) {
                for (int column = 3; column <= 12 && count < MaxEntries; ++column) {
                    const Square square = makeSquare(row, column);
                    if (position.squares[index(square)] == Empty && farEnough(princess, square)) {
                        area.from[count] = princess;
                        area.to[count] = square;
                        area.key[count] = Move{princess, square} == tableMove
                                              ? TableMoveKey
                                              : EscapeKey + pieceSquareValue(position, square);
                        ++count;
                    }
                }
            }
        }
    }
    area.count = count;
}

// Brings the best-keyed entry of i..count-1 to i (the first of equal keys, so ties keep the
// order of generation).
int StrongSearch::pickNext(Ply& area, int i) {
    int best = i;
    for (int k = i + 1; k < area.count; ++k) {
        if (area.key[k] > area.key[best]) {
            best = k;
        }
    }
    if (best != i) {
        std::swap(area.from[i], area.from[best]);
        std::swap(area.to[i], area.to[best]);
        std::swap(area.key[i], area.key[best]);
    }
    return i;
}

int StrongSearch::makeEntry(int ply, int i, Side side) {
    Ply& area = plies_[ply];
    Ply& next = plies_[ply + 1];
    const Square from = area.from[i];
    const Square to = area.to[i];
    const PieceCode mover = area.position.squares[index(from)];
    const PieceCode target = area.position.squares[index(to)];
    std::uint64_t hash = area.hash ^ PositionKeys.blackToMove ^
                         PositionKeys.pieces[index(mover) & 15][index(from)] ^
                         PositionKeys.pieces[index(mover) & 15][index(to)];
    if (isPiece(target)) {
        hash ^= PositionKeys.pieces[index(target)][index(to)];
    }
    const std::uint8_t escapeBefore = next.position.escapeUsed[index(side)];
    makeMove(from, to, side, next.position);
    if (next.position.escapeUsed[index(side)] != escapeBefore) {
        hash ^= PositionKeys.escapeUsed[index(side)];
    }
    next.hash = hash;
    next.forcesLow = area.forcesLow;
    const Position& after = next.position;
    if (after.princessTakenBy != Empty) {
        return 1;
    }
    if (after.chiefTakenBy != Empty) {
        return isChief(after.chiefTakenBy) ? 1 : 2;
    }
    if (after.pieceCount[0] <= WeakForces && after.pieceCount[1] <= WeakForces) {
        ++next.forcesLow;
        if (next.forcesLow > WeakForcesMoves) {
            return 2;
        }
    }
    return 0;
}

void StrongSearch::takeBackEntry(int ply, int i) {
    takeBackTrial(plies_[ply].position, plies_[ply + 1].position, plies_[ply].from[i],
                  plies_[ply].to[i]);
}

void StrongSearch::rewardQuiet(Ply& area, Side side, Move move, int depth) {
    if (area.killers[0] != move) {
        area.killers[1] = area.killers[0];
        area.killers[0] = move;
    }
    const int code = index(area.position.squares[index(move.from)]) & 15;
    std::int32_t& entry = history_[index(side)][code][index(move.to)];
    entry += depth * depth;
    if (entry > HistoryCap) {
        for (auto& bySide : history_) {
            for (auto& byCode : bySide) {
                for (auto& value : byCode) {
                    value /= 2;
                }
            }
        }
    }
}

int StrongSearch::quiesce(int ply, int alpha, int beta, Side side) {
    if (countNode()) {
        return 0;
    }
    Ply& area = plies_[ply];
    const int standing = strongStaticScore(area.position, side);
    if (standing >= beta || ply >= MaxPly - 1) {
        return standing;
    }
    alpha = std::max(alpha, standing);
    int best = standing;
    listMoves(ply, side, true, false, Move{});
    copyForTrials(area.position, plies_[ply + 1].position);
    for (int i = 0; i < area.count; ++i) {
        pickNext(area, i);
        const int verdict = makeEntry(ply, i, side);
        int score;
        if (verdict == 1) {
            score = StrongWinScore - (ply + 1);
        } else if (verdict == 2) {
            score = drawFor(side);
        } else {
            score = -quiesce(ply + 1, -beta, -alpha, other(side));
        }
        takeBackEntry(ply, i);
        if (stopped_) {
            return 0;
        }
        if (score > best) {
            best = score;
            if (score > alpha) {
                alpha = score;
                if (alpha >= beta) {
                    break;
                }
            }
        }
    }
    return best;
}

int StrongSearch::negamax(int ply, int depth, int alpha, int beta, Side side) {
    if (depth <= 0) {
        return limits_.quiescence ? quiesce(ply, alpha, beta, side)
                                  : (++nodes_, strongStaticScore(plies_[ply].position, side));
    }
    if (countNode()) {
        return 0;
    }
    Ply& area = plies_[ply];
    if (ply >= MaxPly - 1) {
        return strongStaticScore(area.position, side);
    }
    const std::uint64_t key = tableKey(area.hash, area.forcesLow);
    Move tableMove{};
    if (const TableEntry* entry = table_.probe(key)) {
        tableMove = {squareOf(entry->from), squareOf(entry->to)};
        const int stored = fromTable(entry->score, ply);
        if (ply > 0 && entry->depth >= depth &&
            (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && stored >= beta) ||
             (entry->bound == Bound::Upper && stored <= alpha))) {
            return stored;
        }
    }
    listMoves(ply, side, false, depth >= 2, tableMove);
    if (area.count == 0) {
        return drawFor(side);
    }
    plies_[ply + 1].killers[0] = plies_[ply + 1].killers[1] = Move{};
    copyForTrials(area.position, plies_[ply + 1].position);
    const int alphaAtStart = alpha;
    int best = -Infinite;
    Move bestMove{};
    for (int i = 0; i < area.count; ++i) {
        pickNext(area, i);
        const Move move{area.from[i], area.to[i]};
        const bool quiet = area.key[i] < KillerKey;
        const int verdict = makeEntry(ply, i, side);
        int score;
        if (verdict == 1) {
            score = StrongWinScore - (ply + 1);
        } else if (verdict == 2) {
            score = drawFor(side);
        } else if (i == 0) {
            score = -negamax(ply + 1, depth - 1, -beta, -alpha, other(side));
        } else {
            // Late quiet moves are first looked at less deeply, and in a null window.
            const int reduction = depth >= 3 && i >= 4 && quiet ? (i >= 12 ? 2 : 1) : 0;
            score = -negamax(ply + 1, depth - 1 - reduction, -alpha - 1, -alpha, other(side));
            if (score > alpha && (reduction > 0 || score < beta)) {
                score = -negamax(ply + 1, depth - 1, -beta, -alpha, other(side));
            }
        }
        takeBackEntry(ply, i);
        if (stopped_) {
            return 0;
        }
        if (score > best) {
            best = score;
            bestMove = move;
            if (ply == 0) {
                rootBest_ = move;
                rootScore_ = score;
            }
            if (score > alpha) {
                alpha = score;
                if (alpha >= beta) {
                    if (quiet) {
                        rewardQuiet(area, side, move, depth);
                    }
                    break;
                }
            }
        }
    }
    const Bound bound = best >= beta          ? Bound::Lower
                        : best > alphaAtStart ? Bound::Exact
                                              : Bound::Upper;
    table_.store(key, depth, toTable(best, ply), bound, bestMove);
    return best;
}

StrongAnswer StrongSearch::search(const Position& position, const StrongQuestion& question,
                                  const StrongLimits& limits, SearchHooks* hooks,
                                  std::uint8_t& blink) {
    question_ = question;
    limits_ = limits;
    hooks_ = hooks;
    blink_ = &blink;
    startTime_ = hooks != nullptr ? hooks->clockSeconds() : 0;
    nodes_ = 0;
    stopped_ = false;
    timedOut_ = false;
    table_.clear();
    std::memset(history_, 0, sizeof history_);
    Ply& root = plies_[0];
    root.position = position;
    root.hash = positionKey(position, question.side);
    root.forcesLow = question.forcesLowCount;
    root.killers[0] = root.killers[1] = Move{};

    StrongAnswer answer{Move{}, 0, 0, 0};
    // A search whose last move is the mover's plays clearly better here than one a move deeper
    // that ends on the reply: a level of odd depth deepens by two moves at a time.
    const int step = limits.depth % 2 == 1 ? 2 : 1;
    for (int depth = 1; depth <= limits.depth; depth += step) {
        rootBest_ = Move{};
        iterationDepth_ = depth;
        const int score = negamax(0, depth, -Infinite, Infinite, question.side);
        if (stopped_) {
            // The stopped iteration searched its first move, the last one's best, in full:
            // a move it found better since then is better.
            if (rootBest_ != Move{}) {
                answer.move = rootBest_;
                answer.score = rootScore_;
            }
            break;
        }
        answer = {rootBest_, score, depth, nodes_};
        if (rootBest_ == Move{} || std::abs(score) > WonGames) {
            break;
        }
    }
    answer.nodes = nodes_;
    answer.outOfTime = timedOut_;
    return answer;
}

}  // namespace orvak
