#include "engine/move_choice.h"

#include <cstdlib>

#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/make_move.h"
#include "rules/movegen.h"
#include "rules/threats.h"

namespace orvak {

namespace {

// The opening choice: lists this long are first cut to 36 + randomBelow(5) moves.
constexpr int OpeningLongList = 41;
constexpr int OpeningKeptBase = 36;
constexpr int OpeningKeptSpread = 5;
// Until this many moves have been played the opening keeps a sixth of its list, then half.
constexpr int OpeningEarlyMoves = 2;
constexpr int OpeningEarlyDivisor = 6;
constexpr int OpeningLaterDivisor = 2;
// The opening's search depth is its own, whatever the game's setting.
constexpr std::int16_t OpeningDepth = 2;
// The Escape lands more than this many rows and more than this many columns away.
constexpr int EscapeMinDistance = 3;

// Makes entry i the list's only move.
void keepOnly(MoveList& list, int i) {
    list.from[1] = list.from[i];
    list.to[1] = list.to[i];
    list.count = 1;
}

// True when the move goes between the two Chiefs' squares, in either direction.
bool isChiefTakesChief(const Position& position, Square from, Square to) {
    const PieceCode a = position.squares[index(from)];
    const PieceCode b = position.squares[index(to)];
    return (a == pieceOf(Orange, Chief) && b == pieceOf(Black, Chief)) ||
           (a == pieceOf(Black, Chief) && b == pieceOf(Orange, Chief));
}

// The winning capture is played at once: the list shrinks to the last such move in it.
void keepChiefCapture(const EngineSettings& state, MoveList& list, const Position& position) {
    if (!chiefMeetsChief(list, state.computerSide, position)) {
        return;
    }
    for (int i = list.count; i >= 1; --i) {
        if (isChiefTakesChief(position, list.from[i], list.to[i])) {
            keepOnly(list, i);
            return;
        }
    }
}

// Taking the person's Princess wins at once; the search would not always see it, since a
// position threatening her and the Chief scores the won game's clamped score too and the search
// tries a capture of a Princess last. As with the Chief, the last such move in the list is kept.
void keepPrincessCapture(const EngineSettings& state, MoveList& list, const Position& position) {
    const PieceCode princess = pieceOf(state.humanSide, Princess);
    for (int i = list.count; i >= 1; --i) {
        if (position.squares[index(list.to[i])] == princess) {
            keepOnly(list, i);
            return;
        }
    }
}

// Whether the person could answer the move by taking the computer's Princess or its Chief
// (or the move took the person's Chief, which this test cannot tell from a lost one).
bool exposesPrincessOrChief(const EngineSettings& state, EngineWork& work, const Position& position,
                            Move move) {
    work.scratchPosition = position;
    makeMove(move.from, move.to, state.computerSide, work.scratchPosition);
    generateMoves(work.scratchPosition, state.humanSide, work.scratchMoves,
                  state.fullThoatMove != 0);
    return princessInDanger(work.scratchMoves, state.computerSide, work.scratchPosition) ||
           chiefMeetsChief(work.scratchMoves, state.computerSide, work.scratchPosition);
}

// One computer's turn in the making, with what it has done so far.
struct Choice {
    const EngineSettings& state;
    EngineWork& work;
    GameRecord& record;
    ChoiceHooks& hooks;
    bool escaped = false;
    bool trapped = false;
    bool noMove = false;
};

void turnOn(Choice& choice, MoveList& list, Move& move);

std::int16_t searchRoot(Choice& choice, std::int16_t depth, MoveList& list, std::int16_t& start,
                        Move& move) {
    SearchContext context{choice.state, choice.record, choice.hooks, choice.work};
    const SearchResult result =
        searchComputer(context, depth, list, choice.record.position, WonScore, start, move);
    move = result.move;
    return result.score;
}

// Drops every move of the piece on `square`, keeping the order, unless that leaves no move.
void dropMovesFrom(MoveList& list, Square square) {
    int kept = 0;
    for (int i = 1; i <= list.count; ++i) {
        kept += list.from[i] != square ? 1 : 0;
    }
    if (kept == 0) {
        return;
    }
    int next = 0;
    for (int i = 1; i <= list.count; ++i) {
        if (list.from[i] != square) {
            ++next;
            list.from[next] = list.from[i];
            list.to[next] = list.to[i];
            list.setScore(next, list.score(i));
        }
    }
    list.count = static_cast<std::uint8_t>(next);
}

bool onHomeRow(Square square) {
    const int row = rowOf(square);
    return row == 3 || row == 4 || row == 11 || row == 12;
}

// The Escape while the Princess still has it, else a capture of the person's Chief if there is
// one; otherwise the unsafe choice stands.
void rescuePrincess(Choice& choice, MoveList& list, Move& move) {
    const EngineSettings& state = choice.state;
    Position& position = choice.record.position;
    const Side side = state.computerSide;
    if (position.escapeUsed[index(side)] == 0) {
        position.escapeUsed[index(side)] = 1;
        const Square princess = position.pieces[index(side)][position.pieceCount[index(side)]];
        list.count = 0;
        choice.escaped = true;
        choice.hooks.announce(ChoiceEvent::EscapeTaken);
        for (int row = 3; row <= 12; ++row) {
            for (int column = 3; column <= 12; ++column) {
                const Square square = makeSquare(row, column);
                if (position.squares[index(square)] == Empty &&
                    std::abs(row - rowOf(princess)) > EscapeMinDistance &&
                    std::abs(column - columnOf(princess)) > EscapeMinDistance) {
                    list.append(princess, square);
                }
            }
        }
        shuffleRuns(position, list, choice.hooks);
        turnOn(choice, list, move);
        return;
    }

    choice.trapped = true;
    choice.hooks.announce(ChoiceEvent::PrincessTrapped);
    EngineWork& work = choice.work;
    work.scratchPosition = position;
    generateMoves(work.scratchPosition, side, work.scratchMoves, state.fullThoatMove != 0);
    const Square chief = findChief(state.humanSide, position).square;
    MoveList& moves = work.scratchMoves;
    for (int i = moves.count; i >= 1; --i) {
        if (moves.to[i] == chief) {
            keepOnly(moves, i);
            turnOn(choice, moves, move);
            return;
        }
    }
}

// Shuffles, searches and checks the choice; searches again from the next entry while the
// search stopped early on an unsafe choice, and falls back on rescuePrincess at the end.
void searchSafeMove(Choice& choice, MoveList& list, Move& move) {
    const EngineSettings& state = choice.state;
    shuffleRuns(choice.record.position, list, choice.hooks);
    std::int16_t start = 1;
    bool unsafe = false;
    do {
        const std::int16_t previous = start;
        searchRoot(choice, state.searchDepth, list, start, move);
        unsafe = exposesPrincessOrChief(state, choice.work, choice.record.position, move);
        if (unsafe && start == previous) {
            ++start;
        }
    } while (unsafe && start < list.count);
    if (unsafe) {
        rescuePrincess(choice, list, move);
    }
}

void chooseOpening(Choice& choice, MoveList& list, Move& move);

// One turn's choice on `list`; the fallbacks play a turn of their own on their own list. A turn
// without a move leaves `move` as it was.
void turnOn(Choice& choice, MoveList& list, Move& move) {
    const EngineSettings& state = choice.state;
    GameRecord& record = choice.record;
    keepChiefCapture(state, list, record.position);
    keepPrincessCapture(state, list, record.position);
    record.timeLeft = 1;
    Move chosen = move;
    if (list.count == 0) {
        choice.noMove = true;
        choice.hooks.announce(ChoiceEvent::NoMove);
    } else if (list.count == 1) {
        chosen = {list.from[1], list.to[1]};
    } else if (state.openingPhase) {
        chooseOpening(choice, list, chosen);
    } else {
        searchSafeMove(choice, list, chosen);
    }
    move = chosen;
    choice.hooks.announce(ChoiceEvent::TurnEnded);
}

// The choice while the opening lasts: a randomly thinned list, searched.
void chooseOpening(Choice& choice, MoveList& list, Move& move) {
    const EngineSettings& state = choice.state;
    const Position& position = choice.record.position;
    ChoiceHooks& hooks = choice.hooks;

    sortByTargetSquare(list, position);
    for (int i = 1; i <= list.count; ++i) {
        list.setScore(i, onHomeRow(list.from[i]) ? 1 : 0);
    }
    sortMoves(list, 1, list.count);

    const Side side = state.computerSide;
    dropMovesFrom(list, position.pieces[index(side)][position.pieceCount[index(side)]]);
    if (list.count >= OpeningLongList) {
        list.count =
            static_cast<std::uint8_t>(OpeningKeptBase + hooks.randomBelow(OpeningKeptSpread));
    }

    for (int i = 1; i <= list.count; ++i) {
        list.setScore(i, static_cast<std::int16_t>(hooks.randomBelow(2)));
    }
    sortMoves(list, 1, list.count);
    const int divisor =
        state.movesPlayed < OpeningEarlyMoves ? OpeningEarlyDivisor : OpeningLaterDivisor;
    if (list.count >= divisor) {
        list.count = static_cast<std::uint8_t>(list.count / divisor);
    } else if (list.count > 1) {
        list.count = 1;
    }

    sortByTargetSquare(list, position);
    std::int16_t start = 1;
    searchRoot(choice, OpeningDepth, list, start, move);
}

}  // namespace

ComputerChoice chooseComputerMove(const EngineSettings& settings, EngineWork& work,
                                  GameRecord& record, MoveList& list, ChoiceHooks& hooks,
                                  Move previous) {
    Choice choice{settings, work, record, hooks};
    ComputerChoice result{previous};
    turnOn(choice, list, result.move);
    if (choice.noMove) {
        result.outcome = ChoiceOutcome::NoMove;
    } else if (choice.trapped) {
        result.outcome = ChoiceOutcome::Trapped;
    } else if (choice.escaped) {
        result.outcome = ChoiceOutcome::Escaped;
    }
    return result;
}

void shuffleRuns(const Position& position, MoveList& list, ChoiceHooks& hooks) {
    int last = list.count;
    while (last >= 1) {
        const PieceCode code = position.squares[index(list.from[last])];
        int first = last;
        while (first > 1 && position.squares[index(list.from[first - 1])] == code) {
            --first;
        }
        for (int i = last; i >= first; --i) {
            list.setScore(i, static_cast<std::int16_t>(hooks.randomBelow(100)));
        }
        sortMoves(list, first, last);
        last = first - 1;
    }
}

}  // namespace orvak
