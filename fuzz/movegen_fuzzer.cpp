// The game's move generation against a second, slow statement of the piece rules (the rules
// tests' board walker), on positions made from arbitrary bytes: the same moves for both sides
// with the Thoat's full move on and off, none listed twice, and a full list cut at 180 moves;
// and the counted passes against the list: the count, and after every move of the side the
// count, the moves onto two watched squares and their order from the counts kept entry by entry.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/position.h"
#include "rules/make_move.h"
#include "rules/move_count.h"
#include "rules/movegen.h"
#include "rules/reference_rules.h"

namespace {

using orvak::Black;
using orvak::MoveList;
using orvak::MoveSet;
using orvak::Orange;
using orvak::Position;
using orvak::Side;
using orvak::Square;

constexpr int PlayingSquares = 100;
constexpr int MaxPieces = 20;

[[noreturn]] void fault(const char* what, Side side, bool fullThoatMove) {
    std::fprintf(stderr, "%s (side %d, full Thoat move %d)\n", what, orvak::index(side),
                 fullThoatMove);
    std::abort();
}

// Byte i gives the playing square i (rows 3-12, columns 3-12 in that order) its code when its
// low five bits are a piece code, else the square stays empty. Pieces beyond twenty a side and
// second Chiefs and Princesses stay off. Each list holds its Chief first and its Princess last.
Position positionFromBytes(const std::uint8_t* data, std::size_t size) {
    Position position{};
    orvak::setUpPosition(position);
    for (int i = 0; i < PlayingSquares; ++i) {
        position.squares[index(orvak::makeSquare(3 + i / 10, 3 + i % 10))] = orvak::Empty;
    }
    Square chief[2] = {orvak::squareOf(0), orvak::squareOf(0)};
    Square princess[2] = {orvak::squareOf(0), orvak::squareOf(0)};
    Square others[2][MaxPieces];
    int otherCount[2] = {0, 0};
    int pieces[2] = {0, 0};
    for (int i = 0; i < PlayingSquares && static_cast<std::size_t>(i) < size; ++i) {
        const orvak::PieceCode code = orvak::pieceCodeOf(data[i] & 31);
        if (!orvak::isPiece(code)) {
            continue;
        }
        const Side side = orvak::sideOf(code);
        const Square square = orvak::makeSquare(3 + i / 10, 3 + i % 10);
        Square* single = orvak::isChief(code)      ? &chief[index(side)]
                         : orvak::isPrincess(code) ? &princess[index(side)]
                                                   : nullptr;
        if (pieces[index(side)] == MaxPieces ||
            (single != nullptr && *single != orvak::squareOf(0))) {
            continue;
        }
        if (single != nullptr) {
            *single = square;
        } else {
            others[index(side)][otherCount[index(side)]++] = square;
        }
        ++pieces[index(side)];
        position.squares[index(square)] = code;
    }
    for (Side side : {Orange, Black}) {
        int count = 0;
        position.pieces[index(side)][0] = orvak::squareOf(0);
        if (chief[index(side)] != orvak::squareOf(0)) {
            position.pieces[index(side)][++count] = chief[index(side)];
        }
        for (int i = 0; i < otherCount[index(side)]; ++i) {
            position.pieces[index(side)][++count] = others[index(side)][i];
        }
        if (princess[index(side)] != orvak::squareOf(0)) {
            position.pieces[index(side)][++count] = princess[index(side)];
        }
        for (int i = count + 1; i < orvak::PieceListSize; ++i) {
            position.pieces[index(side)][i] = orvak::squareOf(0);
        }
        position.pieceCount[index(side)] = static_cast<std::uint8_t>(count);
    }
    return position;
}

// After every listed move of `side`, the pass from the counts kept entry by entry against the
// list, watched on the other side's first and last entries.
void checkCountsAfterOwnMoves(const Position& position, Side side, bool fullThoatMove,
                              const MoveList& moves) {
    const Side opponent = orvak::other(side);
    const Square watched = position.pieces[index(opponent)][1];
    const Square second = position.pieces[index(opponent)][position.pieceCount[index(opponent)]];
    orvak::SquareDependents dependents;
    orvak::OwnMoveCounts counts;
    orvak::countOwnMoves(position, side, fullThoatMove, watched, second, dependents, counts);
    for (int i = 1; i <= moves.count; ++i) {
        Position next = position;
        orvak::makeMove(moves.from[i], moves.to[i], side, next);
        MoveList after{};
        orvak::generateMoves(next, side, after, fullThoatMove);
        orvak::MoveCount counted{};
        if (!orvak::watchMovesAfterOwn(next, counts, moves.from[i], moves.to[i], counted)) {
            if (after.count < orvak::MaxMoves) {
                fault("the kept counts give up below 180 moves", side, fullThoatMove);
            }
            continue;
        }
        int onto = 0;
        bool reachesSecond = false;
        for (int k = 1; k <= after.count; ++k) {
            if (after.to[k] == watched) {
                if (onto >= counted.ontoWatched || counted.watchedFrom[onto] != after.from[k]) {
                    fault("the moves onto the watched square differ from the list's", side,
                          fullThoatMove);
                }
                ++onto;
            }
            reachesSecond = reachesSecond || after.to[k] == second;
        }
        if (counted.count != after.count || onto != counted.ontoWatched ||
            reachesSecond != counted.reachesSecond) {
            fault("the kept counts after a move differ from the list", side, fullThoatMove);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Position position = positionFromBytes(data, size);
    for (Side side : {Orange, Black}) {
        for (const bool fullThoatMove : {true, false}) {
            MoveList moves{};
            const int count = orvak::generateMoves(position, side, moves, fullThoatMove);
            if (count != moves.count) {
                fault("the count returned is not the list's", side, fullThoatMove);
            }
            if (orvak::countMoves(position, side, fullThoatMove) != moves.count) {
                fault("the counted moves are not the list's", side, fullThoatMove);
            }
            checkCountsAfterOwnMoves(position, side, fullThoatMove, moves);
            MoveSet generated;
            for (int i = 1; i <= moves.count; ++i) {
                generated.insert({moves.from[i], moves.to[i]});
            }
            if (static_cast<int>(generated.size()) != moves.count) {
                fault("a move is listed twice", side, fullThoatMove);
            }
            const MoveSet expected = orvak::referenceMoves(position.squares, side, fullThoatMove);
            if (expected.size() <= static_cast<std::size_t>(orvak::MaxMoves)) {
                if (generated != expected) {
                    fault("the moves differ from the board walker's", side, fullThoatMove);
                }
            } else {
                for (const auto& move : generated) {
                    if (expected.count(move) == 0) {
                        fault("a full list holds a move the board walker does not know", side,
                              fullThoatMove);
                    }
                }
                if (moves.count != orvak::MaxMoves) {
                    fault("a list of more than 180 moves is not cut at 180", side, fullThoatMove);
                }
            }
        }
    }
    return 0;
}
