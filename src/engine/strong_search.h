#pragma once

#include <cstdint>

#include "engine/search.h"
#include "engine/transposition_table.h"
#include "model/position.h"
#include "model/types.h"

namespace orvak {

// The stronger computer's levels, 1-9 as the level keys choose them.
inline constexpr int StrongLevelCount = 9;

// How far one level searches: iterations up to `depth`, each beyond `wholeDepth` stopped once
// the search has visited `nodes` positions (the last whole iteration's move stands, or a better
// one the stopped iteration found), with or without the search of captures at its leaves.
// Counted in positions, not seconds, so that every machine plays the same moves.
struct StrongLimits {
    int depth;
    std::uint64_t nodes;
    bool quiescence;
    int wholeDepth = 0;
};

// The limits of level 1-9 (others are brought into that range).
StrongLimits strongLimits(int level);

// What one search is asked: the side to move and the rules in force.
struct StrongQuestion {
    Side side = Orange;
    bool fullThoatMove = true;
    // Moves already made while both sides had five pieces or fewer (the eleventh draws).
    std::int16_t forcesLowCount = 0;
    // Whether a side's Escape may land on the other Princess: the person's may, unless the fair
    // Escape is on; the computer's never does.
    bool escapeTakesPrincess[2] = {false, false};
    // Seconds after which a search stops whatever its limits, as a safety; 0 for none.
    double timeCap = 0;
};

struct StrongAnswer {
    Move move;  // from square 0 when the side has no move
    int score;  // from the mover's side: pawns of 100, a won game near WinScore
    int depth;  // the deepest whole iteration
    std::uint64_t nodes;
    bool outOfTime = false;  // stopped by the time cap rather than by its limits
};

inline constexpr int StrongWinScore = 30000;

// The search and everything it works in. Large (its per-ply positions and lists): whoever owns
// one keeps it for the whole run, so that a search takes no memory of its own.
class StrongSearch {
  public:
    explicit StrongSearch(TranspositionTable& table) : table_(table) {}
    StrongSearch(const StrongSearch&) = delete;
    StrongSearch& operator=(const StrongSearch&) = delete;

    // The best move found for `question.side` on `position`. The table and the move ordering's
    // memory start empty for every search, so the answer depends on the arguments alone. The
    // clock (hooks, when given) serves the time cap and the thinking mark's blink, whose state
    // is `blink`.
    StrongAnswer search(const Position& position, const StrongQuestion& question,
                        const StrongLimits& limits, SearchHooks* hooks, std::uint8_t& blink);

    static constexpr int MaxPly = 64;
    static constexpr int MaxEntries = 256;

  private:
    struct Ply {
        Position position;
        MoveList generated;
        Square from[MaxEntries];
        Square to[MaxEntries];
        std::int32_t key[MaxEntries];
        int count;
        std::uint64_t hash;
        std::int16_t forcesLow;
        Move killers[2];
    };

    int negamax(int ply, int depth, int alpha, int beta, Side side);
    int quiesce(int ply, int alpha, int beta, Side side);
    void listMoves(int ply, Side side, bool capturesOnly, bool quietEscapes, Move tableMove);
    int pickNext(Ply& area, int i);
    // Makes entry i of ply's list on the next ply's position; returns the game's verdict on it
    // from the mover's side: 0 going on, 1 won, 2 drawn.
    int makeEntry(int ply, int i, Side side);
    void takeBackEntry(int ply, int i);
    // Counts a position visited; true once the search is to stop.
    bool countNode();
    // Whether the time cap has passed; blinks the thinking mark on the way.
    bool pollClock();
    // A drawn game's score for `side` to move.
    int drawFor(Side side) const;
    void rewardQuiet(Ply& area, Side side, Move move, int depth);

    TranspositionTable& table_;
    Ply plies_[MaxPly + 1];
    std::int32_t history_[2][16][256];
    StrongQuestion question_;
    StrongLimits limits_{};
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;
    bool timedOut_ = false;
    int iterationDepth_ = 0;
    SearchHooks* hooks_ = nullptr;
    std::uint8_t* blink_ = nullptr;
    double startTime_ = 0;
    Move rootBest_{};
    int rootScore_ = 0;
};

// The program's one strong search, its table in static storage, ready before play begins.
StrongSearch& sharedStrongSearch();

// The same static evaluation the search stands on at its leaves: material and square values of
// `side` less those of the other side.
int strongStaticScore(const Position& position, Side side);

}  // namespace orvak
