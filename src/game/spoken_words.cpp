/*
 * Composes the spoken sentences by appending fixed fragments, square names and piece names to a
 * text the caller passes in. Nothing is cleared or said here, so a caller can join several
 * sentences in one text. The functions read the position, move list or clocks they are given and
 * keep nothing between calls. Only the danger sentence writes anywhere else, using the caller's
 * move list as its working space.
 */
#include "game/spoken_words.h"

#include <array>
#include <charconv>
#include <string_view>

#include "game/clock.h"
#include "model/square_name.h"
#include "model/texts.h"
#include "rules/movegen.h"

namespace orvak::spoken {

namespace {

// The playing squares from the top row (9) down, each row from the left.
template <typename Visit>
void eachSquare(Visit visit) {
    for (int row = 3; row <= 12; ++row) {
        for (int column = 3; column <= 12; ++column) {
            visit(makeSquare(row, column));
        }
    }
}

// Leaves the words ready for a piece name to follow directly, hence the space added after the
// side's name.
template <std::size_t Capacity>
void addOwner(FixedText<Capacity>& words, Side owner, Side person) {
    if (owner == person) {
        words.add(texts::SpokenYour);
    } else {
        words.add(texts::SpokenTheLower);
        words.add(texts::SpokenSides[index(owner)]);
        words.add(' ');
    }
}

template <std::size_t Capacity>
void addKindOn(FixedText<Capacity>& words, PieceCode code, Square square) {
    words.add(texts::SpokenPieces[index(kindOf(code))]);
    words.add(texts::SpokenOn);
    addSquare(words, square);
}

}  // namespace

template <std::size_t Capacity>
void addSquare(FixedText<Capacity>& words, Square square) {
    const std::array<char, 2> name = squareName(square);
    words.add(std::string_view(name.data(), name.size()));
}

// The template's body is in this source file, so the two text sizes are instantiated here for the
// others; a further size needs its own line or it will not link.
template void addSquare(SpokenLine& words, Square square);
template void addSquare(SpokenAnswer& words, Square square);

void addSquareWords(SpokenLine& words, const Position& position, Square square, Square held) {
    addSquare(words, square);
    words.add(texts::SpokenListSeparator);
    const PieceCode code = position.squares[index(square)];
    // An empty square returns here, before the test for the piece held, so it is never called
    // held.
    if (!isPiece(code)) {
        words.add(texts::SpokenEmpty);
        return;
    }
    words.add(texts::SpokenSides[index(sideOf(code))]);
    words.add(' ');
    words.add(texts::SpokenPieces[index(kindOf(code))]);
    if (square == held) {
        words.add(texts::SpokenHeld);
    }
}

// Works from the piece codes alone, without a position, so it does not matter whether the move has
// been played yet. The moving piece is named by its side even when it is the person's own; only
// the captured one can be "your".
void addMoveWords(SpokenLine& words, PieceCode moving, Square from, Square to, PieceCode captured,
                  Side person) {
    words.add(texts::SpokenSides[index(sideOf(moving))]);
    words.add(' ');
    words.add(texts::SpokenPieces[index(kindOf(moving))]);
    words.add(' ');
    addSquare(words, from);
    if (!isPiece(captured)) {
        words.add(texts::SpokenTo);
        addSquare(words, to);
        return;
    }
    words.add(texts::SpokenTakes);
    addOwner(words, sideOf(captured), person);
    addKindOn(words, captured, to);
}

// Scans the moves already listed in the record and generates none, so that list has to be current
// for the side to move.
void addReach(SpokenAnswer& words, const GameRecord& record, Square held) {
    const Position& position = record.position;
    const PieceCode code = position.squares[index(held)];
    bool any = false;
    // A target listed more than once for this piece is named only once.
    std::array<bool, 256> named{};
    // Move lists are filled from 1, so the count itself is the last valid index.
    for (int i = 1; i <= record.moves.count; ++i) {
        const Square to = record.moves.to[i];
        if (record.moves.from[i] != held || named[index(to)]) {
            continue;
        }
        named[index(to)] = true;
        words.add(any ? texts::SpokenListSeparator : texts::SpokenCanReach);
        any = true;
        addSquare(words, to);
    }
    if (!any) {
        words.add(texts::SpokenCanReachNothing);
    }
    // Added whether or not a move was found: a Princess with nowhere to go is still told of an
    // unused Escape.
    if (isPrincess(code) && position.escapeUsed[index(sideOf(code))] == 0) {
        words.add(texts::SpokenOrEscape);
    }
}

void addTargets(SpokenAnswer& words, const GameRecord& record, Square held) {
    words.add(texts::SpokenThe);
    addKindOn(words, record.position.squares[index(held)], held);
    addReach(words, record, held);
}

// Finds the Princess by walking the board, lists the other side's moves and names the origin of
// each move that ends on her square, once per piece.
void addDanger(SpokenLine& words, const Position& position, Side threatened, Side person,
               bool fullThoatMove, MoveList& moves) {
    const PieceCode princess = pieceOf(threatened, Princess);
    Square target = squareOf(0);
    eachSquare([&](Square square) {
        if (position.squares[index(square)] == princess) {
            target = square;
        }
    });
    words.add(threatened == person ? std::string_view("Your ") : texts::SpokenThe);
    if (threatened != person) {
        words.add(texts::SpokenSides[index(threatened)]);
        words.add(' ');
    }
    addKindOn(words, princess, target);
    words.add(texts::SpokenInDanger);
    const Side attacker = other(threatened);
    generateMoves(position, attacker, moves, fullThoatMove);
    std::array<bool, 256> named{};
    bool any = false;
    for (int i = 1; i <= moves.count; ++i) {
        const Square from = moves.from[i];
        if (moves.to[i] != target || named[index(from)]) {
            continue;
        }
        named[index(from)] = true;
        if (any) {
            words.add(texts::SpokenAnd);
        }
        any = true;
        // The side is not named here: the attackers all belong to the side opposite the Princess
        // just mentioned.
        if (attacker == person) {
            words.add(texts::SpokenYour);
        } else {
            words.add(texts::SpokenTheLower);
        }
        addKindOn(words, position.squares[index(from)], from);
    }
}

void addPiecesOf(SpokenAnswer& words, const Position& position, Side side) {
    words.add(texts::SpokenSides[index(side)]);
    words.add(':');
    // Chooses between the space after the colon and the comma between pieces; still true after the
    // walk, it means the side has none.
    bool first = true;
    eachSquare([&](Square square) {
        const PieceCode code = position.squares[index(square)];
        if (!isPieceOf(code, side)) {
            return;
        }
        words.add(first ? " " : ", ");
        first = false;
        words.add(texts::SpokenPieces[index(kindOf(code))]);
        words.add(' ');
        addSquare(words, square);
    });
    if (first) {
        words.add(' ');
        words.add(texts::SpokenNone);
    }
}

void addPiecesOfKind(SpokenAnswer& words, const Position& position, PieceCode kind) {
    words.add(texts::SpokenPiecesPlural[index(kind)]);
    words.add(':');
    for (const Side side : {Orange, Black}) {
        words.add(' ');
        words.add(texts::SpokenSides[index(side)]);
        // Starts afresh for each side, so one can have squares and the other none: "Panthans:
        // Orange A8, B8. Black none."
        bool first = true;
        eachSquare([&](Square square) {
            if (position.squares[index(square)] != pieceOf(side, kind)) {
                return;
            }
            words.add(first ? " " : ", ");
            first = false;
            addSquare(words, square);
        });
        if (first) {
            words.add(' ');
            words.add(texts::SpokenNone);
        }
        words.add('.');
    }
}

namespace {

// Good for 0 to 99 only: 7 gives "07", while 100 would give a first character past '9'.
void addTwoDigits(SpokenLine& words, int value) {
    words.add(static_cast<char>('0' + value / 10));
    words.add(static_cast<char>('0' + value % 10));
}

// Hours appear only when there are some, and the minutes are then padded to two digits: 3725
// seconds give 1:02:05, 65 give 1:05 and 12 give 0:12.
void addTime(SpokenLine& words, int seconds) {
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    if (hours > 0) {
        std::array<char, 12> digits{};
        // to_chars writes no terminator, so the length is taken from the end pointer it returns.
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), hours).ptr;
        words.add(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
        words.add(':');
        addTwoDigits(words, minutes);
    } else if (minutes >= 10) {
        addTwoDigits(words, minutes);
    } else {
        words.add(static_cast<char>('0' + minutes));
    }
    words.add(':');
    addTwoDigits(words, seconds % 60);
}

}  // namespace

void addClocks(SpokenLine& words, const ProgramState& state) {
    words.add(texts::SpokenClocks);
    bool first = true;
    // The person's clock comes first, whichever colour that is.
    for (const Side side : {state.humanSide, state.computerSide}) {
        if (!first) {
            words.add(texts::SpokenListSeparator);
        }
        first = false;
        words.add(texts::SpokenSides[index(side)]);
        words.add(' ');
        addTime(words, shownSeconds(state.clockTotal[index(side)]));
    }
}

void addEscapes(SpokenLine& words, const Position& position) {
    for (const Side side : {Orange, Black}) {
        if (side == Black) {
            words.add(texts::SpokenListSeparator);
        }
        words.add(texts::SpokenSides[index(side)]);
        words.add(position.escapeUsed[index(side)] == 0 ? texts::SpokenEscapeUnused
                                                        : texts::SpokenEscapeUsed);
    }
}

}  // namespace orvak::spoken
