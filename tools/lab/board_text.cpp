/*
 * Turns a position into one line of board text and back. Reading first parses the text into a
 * plain 10 x 10 array and checks the piece counts there. Only then are the bordered 16 x 16 board
 * and the two piece lists built, in a local position that is copied to the caller's as the last
 * step. Writing walks the same playing rows and columns directly on the bordered board.
 */
#include "lab/board_text.h"

#include <cstring>

#include "lab/notation.h"

namespace orvak {

namespace {

constexpr int FirstRow = 3;
constexpr int LastRow = 12;
constexpr int FirstColumn = 3;
constexpr int RowWidth = 10;
// Entry 0 of a piece list stays unused, so a list holds one piece fewer than its size.
constexpr int MaxPieces = PieceListSize - 1;

// The squares of one board text, read but not yet turned into a position.
struct BoardSquares {
    PieceCode codes[RowWidth][RowWidth];
};

// Rows are named by the digit their squares carry: the first row of the text is row 9.
std::string rowLabel(int index) {
    return "row " + std::to_string(9 - index);
}

// Reads the digits of an empty run starting at `text[i]`, advancing `i`; 0 when not 1-10.
int readRun(std::string_view text, std::size_t& i) {
    int value = 0;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Only three digits are added up, so a long run of digits cannot overflow; the rest are
        // still consumed, so that the error message quotes the whole run.
        if (digits < 3) {
            value = value * 10 + (text[i] - '0');
        }
        ++digits;
        ++i;
    }
    // "10" passes, while "07" (two digits, value 7) and "100" (three digits) give 0. A lone "0"
    // needs no test, as its value is already the failure answer.
    const bool leadingZero = digits > 1 && value < 10;
    return digits > 2 || leadingZero || value > RowWidth ? 0 : value;
}

// Fills one row from left to right, each piece letter taking one square and each number that many
// empty ones: "3T6" gives 3 + 1 + 6 = 10 squares. On failure the row may be partly filled, so the
// caller must drop the whole board.
bool readRow(std::string_view row, int index, PieceCode (&codes)[RowWidth], std::string& reason) {
    int filled = 0;
    std::size_t i = 0;
    while (i < row.size()) {
        const char c = row[i];
        int count = 1;
        PieceCode code = Empty;
        if (c >= '0' && c <= '9') {
            const std::size_t start = i;
            count = readRun(row, i);
            if (count == 0) {
                reason = "bad empty run '" + quoted(row.substr(start, i - start)) + "' in " +
                         rowLabel(index) + " (1 to 10)";
                return false;
            }
        } else {
            const std::optional<PieceCode> piece = pieceFromLetter(c);
            if (!piece) {
                reason =
                    "unknown character '" + quoted(row.substr(i, 1)) + "' in " + rowLabel(index);
                return false;
            }
            code = *piece;
            ++i;
        }
        for (int k = 0; k < count; ++k, ++filled) {
            // Tested before the write, so the index never passes the end of the row: "T10" fails
            // at its eleventh square.
            if (filled == RowWidth) {
                reason = rowLabel(index) + " fills more than 10 squares";
                return false;
            }
            codes[filled] = code;
        }
    }
    if (filled != RowWidth) {
        reason = rowLabel(index) + " fills " + std::to_string(filled) + " squares, not 10";
        return false;
    }
    return true;
}

// Splits the text at each slash. Rows after the tenth are counted but not parsed, so the message
// can give the full number; a slash at the very end adds an empty eleventh row and is rejected. An
// empty text is one row that fills 0 squares and fails in readRow.
bool readSquares(std::string_view text, BoardSquares& board, std::string& reason) {
    std::size_t rows = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        const std::string_view row = text.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (rows < RowWidth && !readRow(row, static_cast<int>(rows), board.codes[rows], reason)) {
            return false;
        }
        ++rows;
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    if (rows != RowWidth) {
        reason = "board has " + std::to_string(rows) + " rows, not 10";
        return false;
    }
    return true;
}

// Counts each side's pieces, Chiefs and Princesses and rejects more than the lists can hold.
bool checkCounts(const BoardSquares& board, std::string& reason) {
    for (Side side : {Orange, Black}) {
        int pieces = 0;
        int chiefs = 0;
        int princesses = 0;
        for (const auto& row : board.codes) {
            for (const PieceCode code : row) {
                if (isPieceOf(code, side)) {
                    ++pieces;
                    chiefs += isChief(code) ? 1 : 0;
                    princesses += isPrincess(code) ? 1 : 0;
                }
            }
        }
        const std::string name = side == Orange ? "Orange" : "Black";
        // buildList adds entries without checking for room, so this limit has to hold before it
        // runs.
        if (pieces > MaxPieces) {
            reason = name + " has " + std::to_string(pieces) + " pieces, at most 20";
            return false;
        }
        if (chiefs > 1) {
            reason = name + " has " + std::to_string(chiefs) + " Chiefs, at most 1";
            return false;
        }
        // buildList remembers a single Princess square; a second Princess would replace the first
        // there and leave her out of the list.
        if (princesses > 1) {
            reason = name + " has " + std::to_string(princesses) + " Princesses, at most 1";
            return false;
        }
    }
    return true;
}

// One side's list: Chief first, the other pieces in board order, Princess last.
void buildList(const Position& position, Side side, Square (&list)[PieceListSize],
               std::uint8_t& count) {
    std::memset(list, 0, sizeof list);
    count = 0;
    // Square 0 stands for no Princess found.
    Square princess = squareOf(0);
    // The first pass takes only the Chief and the second all other pieces. A side without a Chief
    // therefore has its first other piece at entry 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = FirstRow; row <= LastRow; ++row) {
            for (int column = FirstColumn; column < FirstColumn + RowWidth; ++column) {
                const Square square = makeSquare(row, column);
                const PieceCode code = position.squares[index(square)];
                if (!isPieceOf(code, side) || isChief(code) != (pass == 0)) {
                    continue;
                }
                if (isPrincess(code)) {
                    princess = square;
                } else {
                    list[++count] = square;
                }
            }
        }
    }
    if (princess != squareOf(0)) {
        list[++count] = princess;
    }
}

}  // namespace

// Counts empty squares until a piece or the end of the row is reached and only then writes the
// number, so neighbouring empty squares always form one run and a wholly empty row becomes "10".
std::string formatBoard(const Position& position) {
    std::string text;
    for (int row = FirstRow; row <= LastRow; ++row) {
        if (row != FirstRow) {
            text += '/';
        }
        int run = 0;
        for (int column = FirstColumn; column < FirstColumn + RowWidth; ++column) {
            const PieceCode code = position.squares[index(makeSquare(row, column))];
            if (code == Empty) {
                ++run;
                continue;
            }
            if (run > 0) {
                text += std::to_string(run);
                run = 0;
            }
            text += pieceLetter(code);
        }
        if (run > 0) {
            text += std::to_string(run);
        }
    }
    return text;
}

std::string formatBoardAndEscapes(const Position& position) {
    return formatBoard(position) + ' ' + formatEscapes(position);
}

bool positionFromBoard(std::string_view text, const std::array<std::uint8_t, 2>& escapeUsed,
                       Position& position, std::string& reason) {
    BoardSquares board{};
    if (!readSquares(text, board, reason) || !checkCounts(board, reason)) {
        return false;
    }
    Position result{};
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            // The text's row 0 and column 0 are mailbox row 3 and column 3, so mailbox square (8,
            // 7) takes its code from codes[5][4], the square named E4.
            const bool playing = row >= FirstRow && row <= LastRow && column >= FirstColumn &&
                                 column < FirstColumn + RowWidth;
            result.squares[index(makeSquare(row, column))] =
                playing ? board.codes[row - FirstRow][column - FirstColumn] : Border;
        }
    }
    for (Side side : {Orange, Black}) {
        buildList(result, side, result.pieces[index(side)], result.pieceCount[index(side)]);
        // Any flag other than zero is stored as 1.
        result.escapeUsed[index(side)] = escapeUsed[index(side)] ? 1 : 0;
    }
    result.chiefTakenBy = Empty;
    result.princessTakenBy = Empty;
    position = result;
    return true;
}

}  // namespace orvak
