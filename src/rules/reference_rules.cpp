#include "rules/reference_rules.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orvak {

namespace {

struct Cell {
    int row;
    int column;
    bool operator==(const Cell&) const = default;
};

bool onBoard(Cell cell) {
    return cell.row >= 3 && cell.row <= 12 && cell.column >= 3 && cell.column <= 12;
}

PieceCode codeAt(const PieceCode (&squares)[256], Cell cell) {
    return squares[cell.row * 16 + cell.column];
}

// A piece of `side` may end its move here: on the board, and empty or an enemy piece.
bool mayLand(const PieceCode (&squares)[256], Cell cell, Side side) {
    if (!onBoard(cell)) {
        return false;
    }
    const PieceCode code = codeAt(squares, cell);
    if (code == Empty) {
        return true;
    }
    const bool orange = index(code) <= 7;
    const bool black = index(code) >= 8 && index(code) <= 15;
    return side == Orange ? black : orange;
}

Square squareOf(Cell cell) {
    return static_cast<Square>(cell.row * 16 + cell.column);
}

const std::vector<Cell> Orthogonal = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
const std::vector<Cell> Diagonal = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
const std::vector<Cell> King = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                {0, 1},   {1, -1}, {1, 0},  {1, 1}};

enum class Passing { MustBeEmpty, MayHoldAnything };

// The squares a walk has visited so far, its start first.
struct Path {
    Cell cells[4];
    int length;
};

// The squares reached, as flags by square number, so that each is counted once.
using Targets = std::array<bool, 256>;

// Follows every walk of `stepsLeft` single steps from the path's last square that never visits
// a square twice and keeps to the board; the squares passed over must be empty when `passing`
// says so. The end square of each complete walk is marked in `targets` when the piece may land
// there.
void walk(const PieceCode (&squares)[256], Side side, const std::vector<Cell>& steps, int stepsLeft,
          Passing passing, Path& path, Targets& targets) {
    const Cell here = path.cells[path.length - 1];
    if (stepsLeft == 0) {
        if (mayLand(squares, here, side)) {
            targets[index(squareOf(here))] = true;
        }
        return;
    }
    if (path.length > 1) {
        // `here` is passed over: it must be on the board, and empty for a piece that may not jump.
        if (!onBoard(here)) {
            return;
        }
        if (passing == Passing::MustBeEmpty && codeAt(squares, here) != Empty) {
            return;
        }
    }
    for (const Cell step : steps) {
        const Cell next{here.row + step.row, here.column + step.column};
        bool visited = false;
        for (int i = 0; i < path.length; ++i) {
            visited = visited || path.cells[i] == next;
        }
        if (visited) {
            continue;
        }
        path.cells[path.length++] = next;
        walk(squares, side, steps, stepsLeft - 1, passing, path, targets);
        --path.length;
    }
}

void walkTargets(const PieceCode (&squares)[256], Cell start, Side side,
                 const std::vector<Cell>& steps, int length, Passing passing, Targets& targets) {
    Path path;
    path.cells[0] = start;
    path.length = 1;
    walk(squares, side, steps, length, passing, path, targets);
}

// Marks every target of the piece on `start`, moving for `side`.
void pieceTargets(const PieceCode (&squares)[256], Cell start, Side side, bool fullThoatMove,
                  Targets& targets) {
    const int row = start.row;
    const int column = start.column;
    const PieceCode code = codeAt(squares, start);
    if (index(code) <= 15) {
        switch (index(code) % 8) {
            case 0:  // Thoat: one orthogonal and one diagonal step, in either order, jumping.
                for (const Cell a : Orthogonal) {
                    for (const Cell b : Diagonal) {
                        const Cell to{row + a.row + b.row, column + a.column + b.column};
                        const bool step =
                            std::abs(to.row - row) + std::abs(to.column - column) == 1;
                        if ((fullThoatMove || !step) && mayLand(squares, to, side)) {
                            targets[index(squareOf(to))] = true;
                        }
                    }
                }
                break;
            case 1: {  // Panthan: any neighbour but the one straight behind.
                const int back = side == Orange ? -1 : 1;
                for (const Cell step : King) {
                    const Cell to{row + step.row, column + step.column};
                    if (!(step.row == back && step.column == 0) && mayLand(squares, to, side)) {
                        targets[index(squareOf(to))] = true;
                    }
                }
                break;
            }
            case 2:
                walkTargets(squares, start, side, Orthogonal, 2, Passing::MustBeEmpty, targets);
                break;
            case 3:
                walkTargets(squares, start, side, Diagonal, 2, Passing::MustBeEmpty, targets);
                break;
            case 4:
                walkTargets(squares, start, side, Orthogonal, 3, Passing::MustBeEmpty, targets);
                break;
            case 5:
                walkTargets(squares, start, side, Diagonal, 3, Passing::MayHoldAnything, targets);
                break;
            case 6:  // Princess: any empty square within three rows and three columns.
                for (int dr = -3; dr <= 3; ++dr) {
                    for (int dc = -3; dc <= 3; ++dc) {
                        const Cell to{row + dr, column + dc};
                        if ((dr != 0 || dc != 0) && onBoard(to) && codeAt(squares, to) == Empty) {
                            targets[index(squareOf(to))] = true;
                        }
                    }
                }
                break;
            default:
                walkTargets(squares, start, side, King, 3, Passing::MustBeEmpty, targets);
                break;
        }
    }
}

// Every move of every piece of `side`, found by scanning the board.
std::vector<std::pair<Square, Square>> boardMoves(const PieceCode (&squares)[256], Side side,
                                                  bool fullThoatMove) {
    std::vector<std::pair<Square, Square>> moves;
    for (int row = 3; row <= 12; ++row) {
        for (int column = 3; column <= 12; ++column) {
            const PieceCode code = codeAt(squares, {row, column});
            const bool mine =
                side == Orange ? index(code) <= 7 : (index(code) >= 8 && index(code) <= 15);
            if (!mine) {
                continue;
            }
            Targets targets{};
            pieceTargets(squares, {row, column}, side, fullThoatMove, targets);
            for (int to = 0; to < 256; ++to) {
                if (targets[to]) {
                    moves.emplace_back(squareOf({row, column}), static_cast<Square>(to));
                }
            }
        }
    }
    return moves;
}

}  // namespace

MoveSet referencePieceMoves(const PieceCode (&squares)[256], int row, int column, Side side,
                            bool fullThoatMove) {
    Targets targets{};
    pieceTargets(squares, {row, column}, side, fullThoatMove, targets);
    MoveSet moves;
    for (int to = 0; to < 256; ++to) {
        if (targets[to]) {
            moves.insert({squareOf({row, column}), static_cast<Square>(to)});
        }
    }
    return moves;
}

MoveSet referenceMoves(const PieceCode (&squares)[256], Side side, bool fullThoatMove) {
    const auto moves = boardMoves(squares, side, fullThoatMove);
    return MoveSet(moves.begin(), moves.end());
}

std::uint64_t referencePerft(const PieceCode (&squares)[256], Side side, int depth,
                             bool fullThoatMove) {
    if (depth == 0) {
        return 1;
    }
    const auto moves = boardMoves(squares, side, fullThoatMove);
    if (depth == 1) {
        return moves.size();
    }
    std::uint64_t total = 0;
    for (const auto& [from, to] : moves) {
        PieceCode next[256];
        std::memcpy(next, squares, sizeof next);
        next[index(to)] = next[index(from)];
        next[index(from)] = Empty;
        total += referencePerft(next, side == Orange ? Black : Orange, depth - 1, fullThoatMove);
    }
    return total;
}

}  // namespace orvak
