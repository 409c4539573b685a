/*
 * Generates moves and counts move sequences straight from the 256-square array, without a piece
 * list, so its results can be held against a generator that keeps one. referencePerft asks
 * referenceMoves for a side's moves; that scans the board and gathers referencePieceMoves for each
 * own piece, which either tests fixed offsets or lets walk try every path. Targets go into sets,
 * so a square reached by several routes counts once. No state is kept between calls: the given
 * board is only read, and perft plays each move on a copy.
 */
#include "reference_rules.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orvak::testing {

namespace {

struct Cell {
    int row;
    int column;
    bool operator==(const Cell&) const = default;
};

// The ten by ten board sits at rows and columns 3 to 12 of a 16 by 16 array, so a cell up to three
// away from it still has coordinates from 0 to 15.
bool onBoard(Cell cell) {
    return cell.row >= 3 && cell.row <= 12 && cell.column >= 3 && cell.column <= 12;
}

// Does no bounds check: callers test onBoard first or pass a board square. Row 3, column 8 reads
// index 3 * 16 + 8 = 56.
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
    // Codes 0 to 7 belong to side 0 and 8 to 15 to side 1, so an own piece blocks landing and an
    // enemy piece is a capture.
    const bool orange = code <= 7;
    const bool black = code >= 8 && code <= 15;
    return side == 0 ? black : orange;
}

Square squareOf(Cell cell) {
    return static_cast<Square>(cell.row * 16 + cell.column);
}

const std::vector<Cell> Orthogonal = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
const std::vector<Cell> Diagonal = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
const std::vector<Cell> King = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                {0, 1},   {1, -1}, {1, 0},  {1, 1}};

enum class Passing { MustBeEmpty, MayHoldAnything };

// Follows every walk of `stepsLeft` single steps from `path.back()` that never visits a square
// twice and keeps to the board; the squares passed over must be empty when `passing` says so.
// The end square of each complete walk is added to `targets` when the piece may land there.
void walk(const PieceCode (&squares)[256], Side side, const std::vector<Cell>& steps, int stepsLeft,
          Passing passing, std::vector<Cell>& path, std::set<Square>& targets) {
    const Cell here = path.back();
    // The end square is judged before the passing rules below, so an enemy piece on it can be
    // captured even when the squares in between must be empty.
    if (stepsLeft == 0) {
        if (mayLand(squares, here, side)) {
            targets.insert(squareOf(here));
        }
        return;
    }
    // The start is exempt, since the moving piece itself stands there.
    if (path.size() > 1) {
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
        for (const Cell seen : path) {
            // The path includes the start, so a walk can't end where it began. It can still bend
            // back beside it: steps (0, 1), (1, 0), (0, -1) end at (1, 0) from the start.
            visited = visited || seen == next;
        }
        if (visited) {
            continue;
        }
        path.push_back(next);
        walk(squares, side, steps, stepsLeft - 1, passing, path, targets);
        // Take the step back so that the next direction continues from the same path.
        path.pop_back();
    }
}

std::set<Square> walkTargets(const PieceCode (&squares)[256], Cell start, Side side,
                             const std::vector<Cell>& steps, int length, Passing passing) {
    std::set<Square> targets;
    std::vector<Cell> path = {start};
    walk(squares, side, steps, length, passing, path, targets);
    return targets;
}

}  // namespace

MoveSet referencePieceMoves(const PieceCode (&squares)[256], int row, int column, Side side,
                            bool fullThoatMove) {
    const Cell start{row, column};
    const PieceCode code = codeAt(squares, start);
    std::set<Square> targets;
    // The remainder drops the side: 3 and 11 both give 3. Codes above 15 are no piece and leave
    // the result empty.
    if (code <= 15) {
        switch (code % 8) {
            case 0:  // Thoat: one orthogonal and one diagonal step, in either order, jumping.
                for (const Cell a : Orthogonal) {
                    for (const Cell b : Diagonal) {
                        const Cell to{row + a.row + b.row, column + a.column + b.column};
                        // Two steps that partly cancel end on an orthogonal neighbour: (-1, 0)
                        // plus (1, 1) is (0, 1), allowed only with fullThoatMove. (-1, 0) plus
                        // (-1, 1) is the jump (-2, 1), allowed either way.
                        const bool step =
                            std::abs(to.row - row) + std::abs(to.column - column) == 1;
                        if ((fullThoatMove || !step) && mayLand(squares, to, side)) {
                            targets.insert(squareOf(to));
                        }
                    }
                }
                break;
            case 1: {  // Panthan: any neighbour but the one straight behind.
                // Side 0 advances towards higher rows, so straight behind is one row lower.
                const int back = side == 0 ? -1 : 1;
                for (const Cell step : King) {
                    const Cell to{row + step.row, column + step.column};
                    if (!(step.row == back && step.column == 0) && mayLand(squares, to, side)) {
                        targets.insert(squareOf(to));
                    }
                }
                break;
            }
            case 2:
                targets = walkTargets(squares, start, side, Orthogonal, 2, Passing::MustBeEmpty);
                break;
            case 3:
                targets = walkTargets(squares, start, side, Diagonal, 2, Passing::MustBeEmpty);
                break;
            case 4:
                targets = walkTargets(squares, start, side, Orthogonal, 3, Passing::MustBeEmpty);
                break;
            case 5:
                targets = walkTargets(squares, start, side, Diagonal, 3, Passing::MayHoldAnything);
                break;
            case 6:  // Princess: any empty square within three rows and three columns.
                for (int dr = -3; dr <= 3; ++dr) {
                    for (int dc = -3; dc <= 3; ++dc) {
                        const Cell to{row + dr, column + dc};
                        // Tests for an empty square instead of calling mayLand, which would also
                        // allow captures.
                        if ((dr != 0 || dc != 0) && onBoard(to) && codeAt(squares, to) == Empty) {
                            targets.insert(squareOf(to));
                        }
                    }
                }
                break;
            default:
                targets = walkTargets(squares, start, side, King, 3, Passing::MustBeEmpty);
                break;
        }
    }
    MoveSet moves;
    for (const Square to : targets) {
        moves.insert({squareOf(start), to});
    }
    return moves;
}

MoveSet referenceMoves(const PieceCode (&squares)[256], Side side, bool fullThoatMove) {
    MoveSet moves;
    for (int row = 3; row <= 12; ++row) {
        for (int column = 3; column <= 12; ++column) {
            const PieceCode code = codeAt(squares, {row, column});
            const bool mine = side == 0 ? code <= 7 : (code >= 8 && code <= 15);
            if (mine) {
                // Each piece has its own start square, so merging the sets drops no move.
                moves.merge(referencePieceMoves(squares, row, column, side, fullThoatMove));
            }
        }
    }
    return moves;
}

// Counts the sequences of exactly `depth` moves, sides alternating; depth must not be negative. A
// line that runs out of moves early adds 0, and the loss of a piece does not end a line.
std::uint64_t referencePerft(const PieceCode (&squares)[256], Side side, int depth,
                             bool fullThoatMove) {
    if (depth == 0) {
        return 1;
    }
    const MoveSet moves = referenceMoves(squares, side, fullThoatMove);
    // Each move would add 1 at depth 0, so the size is the same sum without copying a board per
    // move.
    if (depth == 1) {
        return moves.size();
    }
    std::uint64_t total = 0;
    for (const auto& [from, to] : moves) {
        PieceCode next[256];
        std::memcpy(next, squares, sizeof next);
        // A capture needs no extra step: the mover's code overwrites what stood on the target.
        next[to] = next[from];
        next[from] = Empty;
        total += referencePerft(next, side == 0 ? 1 : 0, depth - 1, fullThoatMove);
    }
    return total;
}

}  // namespace orvak::testing
