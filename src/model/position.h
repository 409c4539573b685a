#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "model/types.h"

namespace orvak {

// The most moves a MoveList holds; moves stand in entries 1..count.
inline constexpr int MaxMoves = 180;
// Entries of a piece list: entry 0 is the search sentinel, entries 1..20 the pieces.
inline constexpr int PieceListSize = 21;

// A list of moves: 725 bytes, count, then the from, to and score arrays (entries 0-180).
// Scores are signed 16-bit values kept as raw bytes so that the record has no padding.
struct MoveList {
    std::uint8_t count;
    Square from[MaxMoves + 1];
    Square to[MaxMoves + 1];
    std::uint8_t scoreBytes[2 * (MaxMoves + 1)];

    std::int16_t score(int i) const {
        std::int16_t value;
        std::memcpy(&value, &scoreBytes[2 * i], sizeof value);
        return value;
    }
    void setScore(int i, std::int16_t value) {
        std::memcpy(&scoreBytes[2 * i], &value, sizeof value);
    }

    // Appends (f, t) unless the list is full: a 181st move is dropped, never written past entry
    // 180.
    void append(Square f, Square t) {
        if (count >= MaxMoves) {
            return;
        }
        ++count;
        from[count] = f;
        to[count] = t;
    }

    // Exchanges two entries with their from, to and score.
    void swapEntries(int i, int j) {
        std::swap(from[i], from[j]);
        std::swap(to[i], to[j]);
        std::swap(scoreBytes[2 * i], scoreBytes[2 * j]);
        std::swap(scoreBytes[2 * i + 1], scoreBytes[2 * j + 1]);
    }
};

static_assert(sizeof(MoveList) == 725);
static_assert(offsetof(MoveList, count) == 0);
static_assert(offsetof(MoveList, from) == 1);
static_assert(offsetof(MoveList, to) == 182);
static_assert(offsetof(MoveList, scoreBytes) == 363);

// A whole game position: 1029 bytes in a fixed layout, copied whole and never undone.
struct Position {
    PieceCode squares[256];
    Square pieces[2][PieceListSize];
    std::uint8_t pieceCount[2];
    MoveList spareMoves;
    std::uint8_t escapeUsed[2];
    PieceCode chiefTakenBy;
    PieceCode princessTakenBy;
};

static_assert(sizeof(Position) == 1029);
static_assert(offsetof(Position, squares) == 0);
static_assert(offsetof(Position, pieces) == 256);
static_assert(offsetof(Position, pieceCount) == 298);
static_assert(offsetof(Position, spareMoves) == 300);
static_assert(offsetof(Position, escapeUsed) == 1025);
static_assert(offsetof(Position, chiefTakenBy) == 1027);
static_assert(offsetof(Position, princessTakenBy) == 1028);

// The opening piece lists, entry 0 being 0; Black's entry i is 255 minus Orange's entry i.
extern const std::array<std::array<Square, PieceListSize>, 2> StartLists;

// Fills the squares with the Border ring, the empty board and the pieces: the board half of the
// set-up, which the board is drawn from before the lists are set.
void setUpSquares(Position& position);

// Copies the start lists, sets the counts to 20, clears spareMoves, the Escape flags and the
// capture slots: the rest of the set-up, after setUpSquares.
void setUpListsAndFlags(Position& position);

// The opening position: setUpSquares, then setUpListsAndFlags.
void setUpPosition(Position& position);

}  // namespace orvak
