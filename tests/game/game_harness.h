#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/board.h"
#include "game/game.h"
#include "game/game_loop.h"
#include "input/game_context.h"
#include "lab/board_text.h"
#include "lab/notation.h"
#include "model/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replay/replay_run.h"
#include "replay/script.h"
#include "tests/support/screen_text.h"

namespace orvak::testing {

// A message as the three panel lines of ten show it: the text padded with blanks to 30.
inline std::string laidOut(std::string_view text) {
    std::string lines(text.substr(0, 30));
    lines.resize(30, ' ');
    return lines;
}

// The playing square named like "A9" (column letter, row digit).
inline Square sq(std::string_view name) {
    const auto square = parseSquare(name);
    EXPECT_TRUE(square.has_value()) << name;
    return square.value_or(squareOf(0));
}

// A piece on a named square, by its letter: upper case Orange, lower case Black.
struct Placement {
    const char* square;
    char piece;
};

// Board text with the given pieces and every other square empty.
inline std::string boardText(std::initializer_list<Placement> pieces) {
    char grid[10][10];
    for (auto& row : grid) {
        for (char& cell : row) {
            cell = '.';
        }
    }
    for (const Placement& p : pieces) {
        const Square square = sq(p.square);
        grid[rowOf(square) - 3][columnOf(square) - 3] = p.piece;
    }
    std::string text;
    for (int row = 0; row < 10; ++row) {
        if (row > 0) {
            text += '/';
        }
        int run = 0;
        for (int column = 0; column < 10; ++column) {
            if (grid[row][column] == '.') {
                ++run;
                continue;
            }
            if (run > 0) {
                text += std::to_string(run);
                run = 0;
            }
            text += grid[row][column];
        }
        if (run > 0) {
            text += std::to_string(run);
        }
    }
    return text;
}

// The cursor keys that walk the cursor from one square to another on the upright board.
inline std::string cursorPath(Square from, Square to) {
    std::string keys;
    for (int row = rowOf(from); row < rowOf(to); ++row) {
        keys += "Down ";
    }
    for (int row = rowOf(from); row > rowOf(to); --row) {
        keys += "Up ";
    }
    for (int column = columnOf(from); column < columnOf(to); ++column) {
        keys += "Right ";
    }
    for (int column = columnOf(from); column > columnOf(to); --column) {
        keys += "Left ";
    }
    return keys;
}

// The keys of a whole move from the cursor's start square: walk, Enter, walk, Enter.
inline std::string moveKeys(Square cursorStart, std::string_view from, std::string_view to) {
    return cursorPath(cursorStart, sq(from)) + "Enter " + cursorPath(sq(from), sq(to)) + "Enter ";
}

// Hands a key script to the back end; the script must be valid.
inline void queueKeys(HeadlessBackend& backend, std::string_view script) {
    const ParsedScript parsed = parseScript(script);
    ASSERT_FALSE(parsed.error.has_value()) << parsed.error->reason;
    queueScript(backend, parsed.steps);
}

// A machine with a game in progress that tests drive piece by piece: the graphics mode is on,
// a new game is set up, and the position can be replaced by one from board text.
class GameHarness {
  public:
    explicit GameHarness(TimeOfDay start = HeadlessBackend::Noon) : backend(start) {
        platform.setGraphicsMode();
        platform.seedRandom(1);
    }

    HeadlessBackend backend;
    Platform platform{backend};
    ProgramState state;
    GameRecord record{};
    Game game{platform, state, record};

    void startGame() { newGame(game); }

    // The game goes on from this position, with the person on Black to move.
    void setBoard(std::string_view board, std::array<std::uint8_t, 2> escapes = {0, 0}) {
        std::string reason;
        ASSERT_TRUE(positionFromBoard(board, escapes, record.position, reason)) << reason;
        drawBoard(platform, state.boardUpright != 0, record.position);
    }

    void keys(std::string_view script) { queueKeys(backend, script); }

    // Runs `part` until it returns or looks for a key the script does not have; true when the
    // keys ran out.
    template <typename Part>
    bool runsDry(Part part) {
        try {
            part();
        } catch (const ScriptExhausted&) {
            return true;
        }
        return false;
    }

    std::string panelRow(int row) const { return panelText(platform, row); }
    std::string message() const { return panelRow(22) + panelRow(23) + panelRow(24); }
    const std::vector<ToneRecord>& tones() const { return backend.tones(); }

    static std::string panelText(const Platform& platform, int row) {
        return rowText(platform, row);
    }
};

// The whole program on its own headless machine, from a key script.
struct ProgramRun {
    explicit ProgramRun(std::string_view script, std::optional<std::uint32_t> seed = 1,
                        TimeOfDay start = HeadlessBackend::Noon, int videoMode = 3)
        : backend(start) {
        backend.setVideoMode(videoMode);
        queueKeys(backend, script);
        outcome = runReplay(platform, ReplayOptions{seed});
    }

    HeadlessBackend backend;
    Platform platform{backend};
    ReplayOutcome outcome;

    std::string panelRow(int row) const { return GameHarness::panelText(platform, row); }
    std::string message() const { return panelRow(22) + panelRow(23) + panelRow(24); }
    const std::vector<ToneRecord>& tones() const { return backend.tones(); }
    std::string board() const { return formatBoard(outcome.record.position); }
    bool waiting() const { return !outcome.ended; }
};

inline constexpr ToneRecord RejectTone = {440, 250};
inline constexpr ToneRecord ComputerMovedTone = {220, 500};

// How many of the tones are `tone`.
inline int countTone(const std::vector<ToneRecord>& tones, ToneRecord tone) {
    int count = 0;
    for (const ToneRecord& t : tones) {
        count += t == tone ? 1 : 0;
    }
    return count;
}

}  // namespace orvak::testing
