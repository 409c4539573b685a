#include "engine/evaluate.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "rules/move_count.h"
#include "rules/threats.h"

namespace orvak {

using namespace square_value;

const std::array<std::int16_t, 16> pieceValue = Values;
const std::array<std::uint8_t, 13> ringTable = Rings;

namespace {

// Material plus square bonus of every piece code on every square, summed once per listed piece
// by the evaluation.
constexpr std::array<std::array<std::int16_t, 256>, 16> buildWorth() {
    std::array<std::array<std::int16_t, 256>, 16> worth{};
    for (int code = 0; code < 16; ++code) {
        for (int square = 0; square < 256; ++square) {
            worth[code][square] =
                static_cast<std::int16_t>(Values[code] + Bonus[Weights[code]][square]);
        }
    }
    return worth;
}

constexpr auto Worth = buildWorth();

// Material and square value of every listed piece of `side`, from the last entry down.
std::int32_t forcesOf(const Position& position, Side side) {
    std::int32_t sum = 0;
    for (int i = position.pieceCount[index(side)]; i >= 1; --i) {
        const Square square = position.pieces[index(side)][i];
        const PieceCode code = position.squares[index(square)];
        sum += isPiece(code) ? Worth[index(code)][index(square)]
                             : Bonus[Weights[index(code)]][index(square)];
    }
    return sum;
}

// The score of a decided game, or 0 with decided false while both Chiefs and Princesses stand.
struct Decision {
    bool decided;
    std::int16_t score;
};

Decision decidedGame(const EngineSettings& state, const Position& position) {
    if (position.chiefTakenBy != Empty) {
        if (position.chiefTakenBy == pieceOf(state.humanSide, Chief)) {
            return {true, LostScore};
        }
        if (position.chiefTakenBy == pieceOf(state.computerSide, Chief)) {
            return {true, WonScore};
        }
        return {true, 0};
    }
    if (position.princessTakenBy != Empty) {
        if (isPieceOf(position.princessTakenBy, state.humanSide)) {
            return {true, LostScore};
        }
        if (isPieceOf(position.princessTakenBy, state.computerSide)) {
            return {true, WonScore};
        }
        // A capturer of neither side never arises; such a record counts as a draw.
        return {true, 0};
    }
    return {false, 0};
}

}  // namespace

namespace {

// The score of a game still open: the material less the number of moves of the side that
// threatens, then the threats of those moves (as watchMoves gives them) to `side`'s Chief and
// Princess.
std::int16_t undecidedScore(const EngineSettings& state, Side side, const Position& position,
                            const MoveCount& moves, std::int32_t material) {
    // A threat open to the computer's pieces counts for it, one open to the person's against it.
    const std::int32_t threat =
        other(side) == state.computerSide ? state.threatScore : -state.threatScore;
    // Sums run in 32 bits: material plus several threat terms can pass the 16-bit range.
    std::int32_t f = material - moves.count;

    // Walked from the last move down: a capture of the Chief open to an ordinary piece turns
    // the score round, which does not commute with the Chief's or Princess's threat term.
    for (int k = moves.ontoWatched - 1; k >= 0; --k) {
        const PieceCode attacker = kindOf(position.squares[index(moves.watchedFrom[k])]);
        if (attacker == Princess || attacker == Chief) {
            f += threat;
        } else {
            f = -f;
        }
        if (std::abs(f) == WonScore) {
            break;
        }
    }

    if (moves.reachesSecond) {
        f += threat;
    }
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(f, LostScore, WonScore));
}

std::int32_t materialOf(const EngineSettings& state, const Position& position) {
    return forcesOf(position, state.computerSide) - forcesOf(position, state.humanSide);
}

// Where the threats to `side` are looked for: its Chief's square and its Princess's.
Square chiefSquare(const Position& position, Side side) {
    return findChief(side, position).square;
}
Square princessSquare(const Position& position, Side side) {
    return position.pieces[index(side)][position.pieceCount[index(side)]];
}

bool isListed(const std::uint64_t* listed, Square square) {
    return ((listed[index(square) >> 6] >> (index(square) & 63)) & 1) != 0;
}

// How much a side's material counts in the computer's score.
std::int32_t weightOf(const EngineSettings& state, Side side) {
    return (side == state.computerSide ? 1 : 0) - (side == state.humanSide ? 1 : 0);
}

}  // namespace

std::int16_t evaluate(const EngineSettings& state, const Position& position, Side side) {
    const Decision decision = decidedGame(state, position);
    if (decision.decided) {
        return decision.score;
    }
    // The other side's moves are counted, not listed: of the list only the moves onto the
    // Chief's square and whether one lands on the Princess's are read.
    const MoveCount moves = watchMoves(position, other(side), state.fullThoatMove != 0,
                                       chiefSquare(position, side), princessSquare(position, side));
    return undecidedScore(state, side, position, moves, materialOf(state, position));
}

namespace {

// The material of `position` and whether it carries over a move.
void prepareMaterial(const EngineSettings& state, const Position& position,
                     AfterMoveEvaluation& shared) {
    shared.material = materialOf(state, position);
    shared.carries = true;
    std::memset(shared.listed, 0, sizeof shared.listed);
    for (Side s : {Orange, Black}) {
        shared.carries = shared.carries && position.pieceCount[index(s)] < PieceListSize;
        for (int i = 1; shared.carries && i <= position.pieceCount[index(s)]; ++i) {
            const Square square = position.pieces[index(s)][i];
            shared.carries = isPieceOf(position.squares[index(square)], s) &&
                             !isListed(shared.listed[0], square) &&
                             !isListed(shared.listed[1], square);
            shared.listed[index(s)][index(square) >> 6] |= std::uint64_t{1} << (index(square) & 63);
        }
    }
}

}  // namespace

void prepareAfterMove(const EngineSettings& state, const Position& position, Side mover,
                      AfterMoveEvaluation& shared) {
    const Side side = other(mover);
    shared.mover = mover == Orange ? Orange : Black;
    countOwnMoves(position, shared.mover, state.fullThoatMove != 0, chiefSquare(position, side),
                  princessSquare(position, side), shared.dependents, shared.moves);
    prepareMaterial(state, position, shared);
}

void prepareAfterReply(const EngineSettings& state, const AfterMoveEvaluation& earlier,
                       const Position& position, Square from, Square to,
                       AfterMoveEvaluation& shared) {
    const Side side = other(earlier.mover);
    if (!recountAfterReply(position, earlier.moves, from, to, chiefSquare(position, side),
                           princessSquare(position, side), shared.moves)) {
        prepareAfterMove(state, position, earlier.mover, shared);
        return;
    }
    shared.mover = earlier.mover;
    // The reply took nothing of the mover's (its list is as it was). With every listed piece on
    // a square of its own, it moved the replier's piece listed on `from` to an empty square and
    // changed the material of that piece alone.
    const PieceCode moved = position.squares[index(to)];
    if (earlier.carries && isPieceOf(moved, side) && isListed(earlier.listed[index(side)], from) &&
        !isListed(earlier.listed[0], to) && !isListed(earlier.listed[1], to)) {
        shared.material = earlier.material +
                          weightOf(state, side) *
                              (Worth[index(moved)][index(to)] - Worth[index(moved)][index(from)]);
        shared.carries = true;
        std::memcpy(shared.listed, earlier.listed, sizeof shared.listed);
        std::uint64_t* listed = shared.listed[index(side)];
        listed[index(from) >> 6] &= ~(std::uint64_t{1} << (index(from) & 63));
        listed[index(to) >> 6] |= std::uint64_t{1} << (index(to) & 63);
        return;
    }
    prepareMaterial(state, position, shared);
}

std::int16_t evaluateAfterMove(const EngineSettings& state, const AfterMoveEvaluation& shared,
                               const Position& before, const Position& after, Square from,
                               Square to) {
    const Decision decision = decidedGame(state, after);
    if (decision.decided) {
        return decision.score;
    }
    const Side mover = shared.mover;
    const Side side = other(mover);
    // With every listed piece on a square of its own, the move changes the material of the
    // mover's piece and of a piece it takes, and nothing else; and when it takes nothing, the
    // other side's list and the squares of its pieces stay as they were.
    const PieceCode moved = before.squares[index(from)];
    const PieceCode taken = before.squares[index(to)];
    const bool carried =
        shared.carries && isPieceOf(moved, mover) && isListed(shared.listed[index(mover)], from) &&
        (taken == Empty || (isPieceOf(taken, side) && isListed(shared.listed[index(side)], to)));

    const bool sameWatch = carried && taken == Empty;
    const Square chief = sameWatch ? shared.moves.watched : chiefSquare(after, side);
    const Square princess = sameWatch ? shared.moves.second : princessSquare(after, side);
    MoveCount moves;
    if (chief != shared.moves.watched || princess != shared.moves.second ||
        !watchMovesAfterOwn(after, shared.moves, from, to, moves)) {
        moves = watchMoves(after, mover, state.fullThoatMove != 0, chief, princess);
    }

    std::int32_t material;
    if (carried) {
        material = shared.material + weightOf(state, mover) * (Worth[index(moved)][index(to)] -
                                                               Worth[index(moved)][index(from)]);
        if (taken != Empty) {
            material -= weightOf(state, side) * Worth[index(taken)][index(to)];
        }
    } else {
        material = materialOf(state, after);
    }
    return undecidedScore(state, side, after, moves, material);
}

}  // namespace orvak
