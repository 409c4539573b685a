// The game's move generation against a second, slow statement of the piece rules (the rules
// tests' board walker), on positions made from arbitrary bytes: the same moves for both sides
// with the Thoat's full move on and off, none listed twice, and a full list cut at 180 moves.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/position.h"
#include "rules/reference_rules.h"
#include "rules/movegen.h"

namespace {

using orvak::MoveList;
using orvak::Position;
using orvak::Side;
using orvak::Square;
using orvak::MoveSet;

constexpr int PlayingSquares = 100;
constexpr int MaxPieces = 20;

[[noreturn]] void fault(const char* what, Side side, bool fullThoatMove) {
    std::fprintf(stderr, "%s (side %d, full Thoat move %d)\n", what, side, fullThoatMove);
    std::abort();
}

// Byte i gives the playing square i (rows 3-12, columns 3-12 in that order) its code when its
// low five bits are a piece code, else the square stays empty. Pieces beyond twenty a side and
// second Chiefs and Princesses stay off. Each list holds its Chief first and its Princess last.
Position positionFromBytes(const std::uint8_t* data, std::size_t size) {
    Position position{};
    orvak::setUpPosition(position);
    for (int i = 0; i < PlayingSquares; ++i) {
        position.squares[orvak::makeSquare(3 + i / 10, 3 + i % 10)] = orvak::Empty;
    }
    Square chief[2] = {0, 0};
    Square princess[2] = {0, 0};
    Square others[2][MaxPieces];
    int otherCount[2] = {0, 0};
    int pieces[2] = {0, 0};
    for (int i = 0; i < PlayingSquares && static_cast<std::size_t>(i) < size; ++i) {
        const orvak::PieceCode code = data[i] & 31;
        if (!orvak::isPiece(code)) {
            continue;
        }
        const Side side = code >> 3;
        const Square square = orvak::makeSquare(3 + i / 10, 3 + i % 10);
        Square* single = orvak::isChief(code)      ? &chief[side]
                         : orvak::isPrincess(code) ? &princess[side]
                                                   : nullptr;
        if (pieces[side] == MaxPieces || (single != nullptr && *single != 0)) {
            continue;
        }
        if (single != nullptr) {
            *single = square;
        } else {
            others[side][otherCount[side]++] = square;
        }
        ++pieces[side];
        position.squares[square] = code;
    }
    for (Side side = 0; side < 2; ++side) {
        int count = 0;
        position.pieces[side][0] = 0;
        if (chief[side] != 0) {
            position.pieces[side][++count] = chief[side];
        }
        for (int i = 0; i < otherCount[side]; ++i) {
            position.pieces[side][++count] = others[side][i];
        }
        if (princess[side] != 0) {
            position.pieces[side][++count] = princess[side];
        }
        for (int i = count + 1; i < orvak::PieceListSize; ++i) {
            position.pieces[side][i] = 0;
        }
        position.pieceCount[side] = static_cast<std::uint8_t>(count);
    }
    return position;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Position position = positionFromBytes(data, size);
    for (Side side = 0; side < 2; ++side) {
        for (const bool fullThoatMove : {true, false}) {
            MoveList moves{};
            const int count = orvak::generateMoves(position, side, moves, fullThoatMove);
            if (count != moves.count) {
                fault("the count returned is not the list's", side, fullThoatMove);
            }
            MoveSet generated;
            for (int i = 1; i <= moves.count; ++i) {
                generated.insert({moves.from[i], moves.to[i]});
            }
            if (static_cast<int>(generated.size()) != moves.count) {
                fault("a move is listed twice", side, fullThoatMove);
            }
            const MoveSet expected =
                orvak::referenceMoves(position.squares, side, fullThoatMove);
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
