#pragma once

// The counting passes of move generation: the number of moves a side has, and the moves onto
// watched squares, found without listing the moves, and counted again after a move only where
// the move can have changed them. Every answer is what generateMoves's list gives.

#include <cstdint>

#include "model/position.h"
#include "model/types.h"

namespace orvak {

// The count generateMoves returns, without listing the moves.
int countMoves(const Position& position, Side side, bool fullThoatMove);

// What a caller reads of a side's moves besides their count, taken from the moves that
// generateMoves would list: the from-squares of the moves onto one square, in list order
// (a piece has at most one), and whether any move lands on a second square.
struct MoveCount {
    int count;
    int ontoWatched;
    Square watchedFrom[PieceListSize - 1];
    bool reachesSecond;
};

// generateMoves's count and the moves onto `watched` and `second`, without listing the rest.
MoveCount watchMoves(const Position& position, Side side, bool fullThoatMove, Square watched,
                     Square second);

// The number of moves of each listed piece of a side, with the entries whose moves a change of
// each square can change, kept so that a position one move of the other side away is counted
// again only where the move can have changed something.
struct PieceMoveCounts {
    int total;  // before any cut at 180
    // Every listed square holds a piece of the side, and no square is listed twice.
    bool clean;
    Square square[PieceListSize];
    std::uint8_t moves[PieceListSize];
    std::uint32_t dependents[256];  // bit i for entry i
};

void countEachPiece(const Position& position, Side side, bool fullThoatMove,
                    PieceMoveCounts& counts);

// countMoves on `position`, the position `earlier` was counted on (for the same side and Thoat
// setting) after makeMove (from, to) of a move of either side.
int countMovesAfter(const Position& position, Side side, bool fullThoatMove,
                    const PieceMoveCounts& earlier, Square from, Square to);

// For every square, the entries of a side's piece list whose moves a change of the square can
// change (bit i for entry i); it depends only on the entries' squares and kinds.
struct SquareDependents {
    std::uint32_t entries[256];
};

// The squares of a position as one side sees them, as bytes of seven rows: byte [r][c] holds in
// bit k whether the square on row r - 3 + k, column c is empty (in `land`: may be landed on by
// the side). The window of a piece on row r, column c is then the eight bytes from column c - 3,
// the eighth masked off, and a change of one square changes one bit of seven bytes. Rows and
// columns of the playing area alone are kept.
struct WindowBands {
    std::uint8_t empty[16][24];
    std::uint8_t land[16][24];
};

// A side's moves in one position entry by entry of its piece list, with the entries whose
// moves land on two watched squares, kept so that after a move of either side only the
// entries the move can have changed are looked at again.
struct OwnMoveCounts {
    Side side;
    bool fullThoatMove;
    Square watched;
    Square second;
    int entries;  // the listed entries, 1..entries
    int total;    // the moves of all of them, before any cut at 180
    Square square[PieceListSize];
    std::uint8_t moves[PieceListSize];
    // Each entry's kind and targets, so that after another piece's move only two squares need
    // a look: for a piece that jumps, the targets it would have were every square open to it;
    // for a Dwar or a Chief, the squares of its window that are empty and that it may land on,
    // and where its open walks end, whether it may land there or not.
    PieceCode kind[PieceListSize];
    std::uint64_t targets[PieceListSize];
    std::uint64_t reach[PieceListSize];
    std::uint64_t empty[PieceListSize];
    std::uint64_t land[PieceListSize];
    std::uint64_t walks[PieceListSize];
    // The watched squares as bits of each entry's targets (0 when out of its reach).
    std::uint64_t watchedBit[PieceListSize];
    std::uint64_t secondBit[PieceListSize];
    // Bit i stands for entry i. `followed`: the entries whose targets after another piece's
    // move follow from their earlier ones (the kinds that jump, the Dwars and the Chief).
    std::uint32_t followed;
    std::uint32_t ontoWatched;
    std::uint32_t ontoSecond;
    const SquareDependents* dependents;
    WindowBands bands;  // of the counted position, for the side
};

// Counts `side`'s moves in `position` entry by entry; `dependents` is filled for the counts,
// which refer to it.
void countOwnMoves(const Position& position, Side side, bool fullThoatMove, Square watched,
                   Square second, SquareDependents& dependents, OwnMoveCounts& counts);

// countOwnMoves (with the watched squares given) on `after`, the position `earlier` was
// counted on after makeMove (from, to, other side): only the entries the move can change are
// counted again, and the counts share the dependents of `earlier`. False, with `counts` unset,
// where the move changed the side's list or one of its squares, which calls for a count afresh.
bool recountAfterReply(const Position& after, const OwnMoveCounts& earlier, Square from, Square to,
                       Square watched, Square second, OwnMoveCounts& counts);

// watchMoves (side, Thoat setting and watched squares of `earlier`) on `after`, the position
// `earlier` was counted on after makeMove (from, to, side). False, with `result` unset, when
// the moves pass the list's 180, where the cut needs the list's order.
bool watchMovesAfterOwn(const Position& after, const OwnMoveCounts& earlier, Square from, Square to,
                        MoveCount& result);

// The list generateMoves gives for the side and position `counts` was counted on, made from the
// counts' targets. False, with `moves` unset, where the moves pass the list's 180.
bool listCountedMoves(const OwnMoveCounts& counts, MoveList& moves);

}  // namespace orvak
