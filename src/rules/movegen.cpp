#include "rules/movegen.h"

#include <array>
#include <cstdint>

#include "rules/paths.h"

namespace orvak {

namespace {

// Whether a piece of side s may land on a square holding a code: indexed [s][code], so that any
// byte is a valid index.
constexpr std::array<std::array<bool, 256>, 2> buildLandTable() {
    std::array<std::array<bool, 256>, 2> table{};
    for (int code = 0; code < 256; ++code) {
        table[0][code] = (code >= 8 && code <= 15) || code == Empty;
        table[1][code] = code <= 7 || code == Empty;
    }
    return table;
}

constexpr auto LandTable = buildLandTable();

// The Thoat's jumps, then the four steps of its full move.
constexpr std::array<std::int8_t, 8> ThoatJumps = {-33, -31, -18, -14, 14, 18, 31, 33};
constexpr std::array<std::int8_t, 4> ThoatSteps = {-16, -1, 1, 16};

// The Panthan's targets after its forward step, the same for both sides.
constexpr std::array<std::int8_t, 6> PanthanSideTargets = {-17, -15, -1, 1, 15, 17};
constexpr std::array<std::int8_t, 2> PanthanForward = {16, -16};

// Every (row, column) difference with both odd and at most 3 in size, ascending.
constexpr std::array<std::int8_t, 16> FlierTargets = {-51, -49, -47, -45, -19, -17, -15, -13,
                                                      13,  15,  17,  19,  45,  47,  49,  51};

// Every square within three rows and three columns, ascending.
constexpr std::array<std::int8_t, 48> buildNearTargets() {
    std::array<std::int8_t, 48> targets{};
    int n = 0;
    for (int row = -3; row <= 3; ++row) {
        for (int column = -3; column <= 3; ++column) {
            if (row != 0 || column != 0) {
                targets[n++] = static_cast<std::int8_t>(offsetOf(row, column));
            }
        }
    }
    return targets;
}

constexpr auto PrincessTargets = buildNearTargets();

constexpr bool onPlayingArea(int row, int column) {
    return row >= 3 && row <= 12 && column >= 3 && column <= 12;
}

// For every square, bit k is set when some walk of three diagonal single steps from it to
// Flier target k stays on the playing area and never visits a square twice.
constexpr std::array<std::uint16_t, 256> buildFlierWalks() {
    std::array<std::uint16_t, 256> table{};
    for (int square = 0; square < 256; ++square) {
        const int row = square >> 4;
        const int column = square & 15;
        if (!onPlayingArea(row, column)) {
            continue;
        }
        for (int walk = 0; walk < 64; ++walk) {
            int rows[4] = {row, 0, 0, 0};
            int columns[4] = {column, 0, 0, 0};
            bool valid = true;
            for (int i = 1; i <= 3; ++i) {
                const Step step = DiagonalSteps[(walk >> (2 * (i - 1))) & 3];
                rows[i] = rows[i - 1] + step.row;
                columns[i] = columns[i - 1] + step.column;
                valid = valid && onPlayingArea(rows[i], columns[i]);
                for (int j = 0; j < i; ++j) {
                    valid = valid && (rows[j] != rows[i] || columns[j] != columns[i]);
                }
            }
            if (!valid) {
                continue;
            }
            const int offset = offsetOf(rows[3] - row, columns[3] - column);
            for (int k = 0; k < 16; ++k) {
                if (FlierTargets[k] == offset) {
                    table[square] = static_cast<std::uint16_t>(table[square] | (1u << k));
                }
            }
        }
    }
    return table;
}

constexpr auto FlierWalks = buildFlierWalks();

// The square at an offset; the Border ring keeps every offset used here inside the mailbox.
inline Square offsetSquare(Square from, int offset) {
    return static_cast<Square>(from + offset);
}

// Targets that test nothing but the target square.
template <std::size_t N>
inline void jumpMoves(Square from, const PieceCode* squares, const bool* land,
                      const std::array<std::int8_t, N>& targets, MoveList& moves) {
    for (const std::int8_t offset : targets) {
        const Square to = offsetSquare(from, offset);
        if (land[squares[to]]) {
            moves.append(from, to);
        }
    }
}

// Targets of a table with one passed-over square per path.
template <class Table>
inline void shortWalkMoves(Square from, const PieceCode* squares, const bool* land,
                           const Table& table, MoveList& moves) {
    for (int t = 0; t < table.targetCount; ++t) {
        const auto& target = table.targets[t];
        const Square to = offsetSquare(from, target.offset);
        if (!land[squares[to]]) {
            continue;
        }
        for (int p = 0; p < target.pathCount; ++p) {
            if (squares[offsetSquare(from, target.via[p][0])] == Empty) {
                moves.append(from, to);
                break;
            }
        }
    }
}

// Targets of a table with two passed-over squares per path.
template <class Table>
inline void longWalkMoves(Square from, const PieceCode* squares, const bool* land,
                          const Table& table, MoveList& moves) {
    for (int t = 0; t < table.targetCount; ++t) {
        const auto& target = table.targets[t];
        const Square to = offsetSquare(from, target.offset);
        if (!land[squares[to]]) {
            continue;
        }
        for (int p = 0; p < target.pathCount; ++p) {
            if (squares[offsetSquare(from, target.via[p][0])] == Empty &&
                squares[offsetSquare(from, target.via[p][1])] == Empty) {
                moves.append(from, to);
                break;
            }
        }
    }
}

}  // namespace

bool canLand(Square square, const Position& position, Side side) {
    return LandTable[side == 0 ? 0 : 1][position.squares[square]];
}

void generatePieceMoves(Square from, const Position& position, Side side, MoveList& moves,
                        bool fullThoatMove) {
    const PieceCode code = position.squares[from];
    if (code > 15) {
        return;
    }
    const PieceCode* squares = position.squares;
    const bool* land = LandTable[side == 0 ? 0 : 1].data();
    switch (kindOf(code)) {
        case Thoat:
            jumpMoves(from, squares, land, ThoatJumps, moves);
            if (fullThoatMove) {
                jumpMoves(from, squares, land, ThoatSteps, moves);
            }
            break;
        case Panthan: {
            const Square forward = offsetSquare(from, PanthanForward[side == 0 ? 0 : 1]);
            if (land[squares[forward]]) {
                moves.append(from, forward);
            }
            jumpMoves(from, squares, land, PanthanSideTargets, moves);
            break;
        }
        case Warrior:
            shortWalkMoves(from, squares, land, WarriorPaths, moves);
            break;
        case Padwar:
            shortWalkMoves(from, squares, land, PadwarPaths, moves);
            break;
        case Dwar:
            longWalkMoves(from, squares, land, DwarPaths, moves);
            break;
        case Flier: {
            const unsigned walks = FlierWalks[from];
            for (int k = 0; k < 16; ++k) {
                const Square to = offsetSquare(from, FlierTargets[k]);
                if (((walks >> k) & 1u) != 0 && land[squares[to]]) {
                    moves.append(from, to);
                }
            }
            break;
        }
        case Princess:
            for (const std::int8_t offset : PrincessTargets) {
                const Square to = offsetSquare(from, offset);
                if (squares[to] == Empty) {
                    moves.append(from, to);
                }
            }
            break;
        case Chief:
            longWalkMoves(from, squares, land, ChiefPaths, moves);
            break;
    }
}

int generateMoves(const Position& position, Side side, MoveList& moves, bool fullThoatMove) {
    moves.count = 0;
    const Square* list = position.pieces[side == 0 ? 0 : 1];
    // A list never holds more than 20 pieces; the bound keeps a damaged count inside the list.
    const int count = position.pieceCount[side == 0 ? 0 : 1] < PieceListSize
                          ? position.pieceCount[side == 0 ? 0 : 1]
                          : PieceListSize - 1;
    for (int i = 1; i <= count; ++i) {
        generatePieceMoves(list[i], position, side, moves, fullThoatMove);
    }
    return moves.count;
}

}  // namespace orvak
