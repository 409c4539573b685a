// orvak_e2e_check: the end-to-end test's eyes and ears. It compares a screenshot of the real
// game's window with pictures drawn by the display library itself, plans key presses for a
// move, and finds tones in a raw recording of the sound.
//
//   orvak_e2e_check title SHOT           title, side labels and the opening board
//   orvak_e2e_check cursor SQUARE SHOT   the opening board with the cursor on SQUARE (hex)
//   orvak_e2e_check plan                 a first move for Black: "FROM TO KEYS..."
//   orvak_e2e_check answered FROM TO SHOT  Black's move made and one answer from Orange
//   orvak_e2e_check message TEXT [LEVEL] SHOT  the message box shows TEXT (and a level)
//   orvak_e2e_check tone RAW HZ MS [N]   a tone (exactly N tones if told) of HZ lasting about MS
//                                        in 48 kHz mono s16 samples
//   orvak_e2e_check clock SHOT           prints the seconds the person's clock shows
//   orvak_e2e_check icon XPROP           the window icon in xprop's _NET_WM_ICON output is the
//                                        program's icon
//   orvak_e2e_check path FROM TO UPRIGHT  the cursor keys from square FROM to TO (names such as
//                                        F0) on the upright (1) or turned (0) board
//   orvak_e2e_check assist UPRIGHT CURSOR TARGETS LAST HINT SHOT
//                                        the opening board (turned unless UPRIGHT) with the
//                                        cursor's mark on CURSOR (names, comma-separated: the
//                                        cursor and the piece picked up) under the assist layer,
//                                        whose discs mark exactly TARGETS (names, comma-separated,
//                                        or -), whose frames mark LAST and HINT (FROM-TO, or -)
//   orvak_e2e_check assist-answered FROM TO [off] SHOT  Black's move FROM-TO and one answer
//                                        from Orange, the answer's two squares framed as the last
//                                        move, the square names and nothing else marked (with off:
//                                        nothing marked at all)
//
// Exit status 0 when the check holds, 1 when not (with what differs on standard error), 2 on
// bad use.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "display/assist_overlay.h"
#include "display/board.h"
#include "display/panel.h"
#include "display/window_icon.h"
#include "model/position.h"
#include "model/square_name.h"
#include "model/state.h"
#include "platform/board_click.h"
#include "platform/platform.h"
#include "platform/screen_layout.h"
#include "rules/make_move.h"
#include "rules/movegen.h"

namespace orvak {
namespace {

// A machine that only holds a picture.
class PictureBackend final : public BackendDefaults {
  public:
    int videoModeQuery() override { return 3; }
    void setGraphicsMode(const VideoMemory&) override {}
    void restoreTextMode() override {}
    void writeTextModeLine(std::string_view) override {}
    void videoChanged() override {}
    bool keyAvailable() override { return false; }
    std::uint8_t readKey() override { return 0; }
    void tone(int) override {}
    void silence() override {}
    void delayMs(int) override {}
    TimeOfDay timeOfDay() override { return {12, 0, 0, 0}; }
};

constexpr std::uint32_t Palette[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};

// The window's picture brought back to 320 x 200 colour numbers (-1: no palette colour).
struct Screen {
    int colour[ScreenHeight][ScreenWidth];
    // The screenshot itself, 0xRRGGBB, for the marks drawn at the window's resolution.
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> window;
    double scale = 1;
    double left = 0;
    double top = 0;
};

bool readScreenshot(const char* path, Screen& screen) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    if (!in || magic != "P6" || (maxValue != 255 && maxValue != 65535) || width < 320 ||
        height < 240) {
        std::fprintf(stderr, "%s: not a P6 screenshot of the window\n", path);
        return false;
    }
    // Samples of one or two bytes, most significant first.
    const int sampleBytes = maxValue == 255 ? 1 : 2;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3 * sampleBytes);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    if (!in) {
        std::fprintf(stderr, "%s: short screenshot\n", path);
        return false;
    }
    screen.width = width;
    screen.height = height;
    screen.window.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < screen.window.size(); ++i) {
        const unsigned char* p = &rgb[i * 3 * sampleBytes];
        screen.window[i] = (p[0] << 16) | (p[sampleBytes] << 8) | p[2 * sampleBytes];
    }
    // The 320 x 240 logical area, scaled by the same factor both ways and centred.
    const double scale = std::min(width / 320.0, height / 240.0);
    const double left = (width - 320 * scale) / 2;
    const double top = (height - 240 * scale) / 2;
    screen.scale = scale;
    screen.left = left;
    screen.top = top;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            const int px = static_cast<int>(left + (x + 0.5) * scale);
            const int py = static_cast<int>(top + (y + 0.5) * 1.2 * scale);
            const unsigned char* p =
                &rgb[(static_cast<std::size_t>(py) * width + px) * 3 * sampleBytes];
            const std::uint32_t value = (p[0] << 16) | (p[sampleBytes] << 8) | p[2 * sampleBytes];
            screen.colour[y][x] = -1;
            for (int c = 0; c < 4; ++c) {
                if (Palette[c] == value) {
                    screen.colour[y][x] = c;
                }
            }
        }
    }
    return true;
}

// Pixels of a rectangle that differ from the expected picture.
int differences(const Screen& shot, const VideoMemory& expected, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += shot.colour[y][x] != pixelAt(expected, x, y);
        }
    }
    return count;
}

// The board's squares (24 x 20 pixels right of the panel) whose pixels differ.
int differingSquares(const Screen& shot, const VideoMemory& expected) {
    int squares = 0;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            const int x = 80 + 24 * column;
            const int y = 20 * row;
            squares += differences(shot, expected, x, y, x + 24, y + 20) != 0;
        }
    }
    return squares;
}

struct Expected {
    PictureBackend backend;
    Platform platform{backend};
    ProgramState state;
    Position position{};

    Expected() {
        platform.setGraphicsMode();
        setUpPosition(position);
    }
    const VideoMemory& picture() const { return platform.videoMemory(); }
};

int report(const char* what, int wrong) {
    if (wrong != 0) {
        std::fprintf(stderr, "%s: %d differ\n", what, wrong);
        return 1;
    }
    return 0;
}

int checkTitle(const char* shotPath) {
    Screen shot;
    if (!readScreenshot(shotPath, shot)) {
        return 1;
    }
    Expected e;
    drawBoard(e.platform, true, e.position);
    showCursorMark(e.platform, true, CursorStart[1]);
    e.platform.gotoCell(3, 1);
    e.platform.writeText("ORVAK");
    showSideLabels(e.platform, e.state, Black);
    const int title = differences(shot, e.picture(), 0, 0, 80, 8);
    const int labels = differences(shot, e.picture(), 0, 24, 80, 32) +
                       differences(shot, e.picture(), 0, 40, 80, 48);
    const int board = differences(shot, e.picture(), 80, 0, 320, 200);
    return report("title pixels", title) | report("side label pixels", labels) |
           report("opening board pixels", board);
}

int checkCursor(Square square, const char* shotPath) {
    Screen shot;
    if (!readScreenshot(shotPath, shot)) {
        return 1;
    }
    Expected e;
    drawBoard(e.platform, true, e.position);
    showCursorMark(e.platform, true, square);
    return report("board pixels with the cursor moved",
                  differences(shot, e.picture(), 80, 0, 320, 200));
}

// Cursor keys that take the cursor from one square to another on the upright board.
void printPath(Square from, Square to) {
    Square cursor = from;
    while (cursor != to) {
        const int dr = rowOf(to) - rowOf(cursor);
        const int dc = columnOf(to) - columnOf(cursor);
        const char* key = dr < 0   ? (dc < 0   ? "Home"
                                      : dc > 0 ? "Prior"
                                               : "Up")
                          : dr > 0 ? (dc < 0   ? "End"
                                      : dc > 0 ? "Next"
                                               : "Down")
                                   : (dc < 0 ? "Left" : "Right");
        cursor =
            makeSquare(rowOf(cursor) + (dr > 0) - (dr < 0), columnOf(cursor) + (dc > 0) - (dc < 0));
        std::printf(" %s", key);
    }
}

// A first move for Black, from the square right of the cursor's start, and the keys that make
// it from the start.
int planMove() {
    Expected e;
    MoveList moves{};
    generateMoves(e.position, Black, moves, true);
    for (int i = 1; i <= moves.count; ++i) {
        const Square from = moves.from[i];
        const Square to = moves.to[i];
        if (from != CursorStart[1] + 1) {
            continue;
        }
        std::printf("%02X %02X", index(from), index(to));
        printPath(CursorStart[1], from);
        std::printf(" Return");
        printPath(from, to);
        std::printf(" Return\n");
        return 0;
    }
    std::fprintf(stderr, "no such move for Black\n");
    return 1;
}

int checkAnswered(Square from, Square to, const char* shotPath) {
    Screen shot;
    if (!readScreenshot(shotPath, shot)) {
        return 1;
    }
    Expected e;
    makeMove(from, to, Black, e.position);
    drawBoard(e.platform, true, e.position);
    showCursorMark(e.platform, true, CursorStart[1]);
    // Black's own move stands, the cursor is back for Black's turn, and exactly the two squares
    // of Orange's answer differ.
    const int mine =
        differences(shot, e.picture(), 80 + 24 * (columnOf(from) - 3), 20 * (rowOf(from) - 3),
                    80 + 24 * (columnOf(from) - 2), 20 * (rowOf(from) - 2)) +
        differences(shot, e.picture(), 80 + 24 * (columnOf(to) - 3), 20 * (rowOf(to) - 3),
                    80 + 24 * (columnOf(to) - 2), 20 * (rowOf(to) - 2));
    const int squares = differingSquares(shot, e.picture());
    if (mine != 0 || squares != 2) {
        std::fprintf(stderr, "move pixels differing %d, squares differing %d (want 0 and 2)\n",
                     mine, squares);
        return 1;
    }
    return 0;
}

int checkMessage(const char* text, int level, const char* shotPath) {
    Screen shot;
    if (!readScreenshot(shotPath, shot)) {
        return 1;
    }
    Expected e;
    showMessage(e.platform, e.state, text);
    if (level > 0) {
        e.platform.gotoCell(9, 22);
        e.platform.writeText(level, 1);
    }
    return report("message pixels", differences(shot, e.picture(), 0, 168, 80, 192));
}

// Sounding stretches of the recording: a run of samples away from zero, ended by 20 ms of
// silence. wanted 0 asks for at least one.
int checkTone(const char* rawPath, int hz, int ms, int wanted) {
    std::ifstream in(rawPath, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    const std::size_t count = bytes.size() / 2;
    std::vector<std::int16_t> s(count);
    std::memcpy(s.data(), bytes.data(), count * 2);
    constexpr int Rate = 48000;
    int found = 0;
    std::size_t i = 0;
    while (i < count) {
        while (i < count && std::abs(s[i]) < 64) {
            ++i;
        }
        if (i >= count) {
            break;
        }
        const std::size_t start = i;
        std::size_t last = i;
        int rises = 0;
        std::size_t firstRise = 0;
        std::size_t lastRise = 0;
        while (i < count && i - last < Rate / 50) {
            if (std::abs(s[i]) >= 64) {
                last = i;
            }
            if (i > start && s[i - 1] < 0 && s[i] > 0) {
                if (rises == 0) {
                    firstRise = i;
                }
                lastRise = i;
                ++rises;
            }
            ++i;
        }
        const double lengthMs = (last - start + 1) * 1000.0 / Rate;
        const double frequency =
            rises > 1 ? (rises - 1) * static_cast<double>(Rate) / (lastRise - firstRise) : 0;
        std::fprintf(stderr, "tone at %.3f s: %.1f Hz for %.0f ms\n",
                     static_cast<double>(start) / Rate, frequency, lengthMs);
        if (std::abs(frequency - hz) < hz * 0.01 && std::abs(lengthMs - ms) < ms * 0.25) {
            ++found;
        }
    }
    const bool right = wanted == 0 ? found > 0 : found == wanted;
    if (!right) {
        std::fprintf(stderr, "%d tones of %d Hz for about %d ms in %zu samples, want %d\n", found,
                     hz, ms, count, wanted);
    }
    return right ? 0 : 1;
}

// The seconds of the person's clock (the lower of the two) in the screenshot, found by drawing
// every value of the first hour; -1 when none matches.
int readClock(const char* shotPath) {
    Screen shot;
    if (!readScreenshot(shotPath, shot)) {
        return 1;
    }
    Expected e;
    for (int seconds = 0; seconds < 3600; ++seconds) {
        showClock(e.platform, true, e.state.computerSide, 0);
        showClock(e.platform, true, e.state.humanSide, seconds);
        // The clocks' text rows, 5 and 7.
        if (differences(shot, e.picture(), 0, 32, 80, 40) == 0 &&
            differences(shot, e.picture(), 0, 48, 80, 56) == 0) {
            std::printf("%d\n", seconds);
            return 0;
        }
    }
    std::fprintf(stderr, "no clock of the first hour matches\n");
    return 1;
}

// xprop's "_NET_WM_ICON=WIDTH, HEIGHT, PIXEL, ..." against the icon drawn here.
int checkIcon(const char* xpropPath) {
    std::ifstream in(xpropPath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        std::fprintf(stderr, "the window has no icon: %s\n", text.c_str());
        return 1;
    }
    std::vector<unsigned long> values;
    const char* p = text.c_str() + equals + 1;
    for (;;) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(p, &end, 0);
        if (end == p) {
            break;
        }
        values.push_back(v);
        p = end;
        while (*p == ',' || *p == ' ' || *p == '\n') {
            ++p;
        }
    }
    std::vector<std::uint32_t> icon(IconSize * IconSize);
    drawIcon(icon.data());
    if (values.size() < 2 || values[0] != IconSize || values[1] != IconSize ||
        values.size() < 2 + icon.size()) {
        std::fprintf(stderr, "the window's icon is not %d x %d\n", IconSize, IconSize);
        return 1;
    }
    int wrong = 0;
    for (std::size_t i = 0; i < icon.size(); ++i) {
        wrong += values[2 + i] != icon[i];
    }
    return report("icon pixels", wrong);
}

Square parseSquare(const char* text) {
    return static_cast<Square>(std::strtol(text, nullptr, 16));
}

// A square by its name in the move record ("F0"); square 0 for anything else.
Square namedSquare(std::string_view name) {
    if (name.size() != 2 || name[0] < 'A' || name[0] > 'J' || name[1] < '0' || name[1] > '9') {
        return Square{};
    }
    return makeSquare(12 - (name[1] - '0'), 3 + (name[0] - 'A'));
}

std::string nameOf(Square square) {
    const std::array<char, 2> name = squareName(square);
    return {name.data(), name.size()};
}

// Names separated by commas or dashes ("C3,D3" or "D0-G3"); "-" for none.
std::vector<Square> namedSquares(const char* text) {
    std::vector<Square> squares;
    const std::string list = text;
    for (std::size_t at = 0; at + 2 <= list.size(); at += 3) {
        const Square square = namedSquare(std::string_view(list).substr(at, 2));
        if (square != Square{}) {
            squares.push_back(square);
        }
    }
    return squares;
}

int printCursorPath(const char* fromName, const char* toName, bool upright) {
    const Square from = namedSquare(fromName);
    const Square to = namedSquare(toName);
    if (from == Square{} || to == Square{}) {
        std::fprintf(stderr, "not a square name\n");
        return 2;
    }
    // On the turned board the keys move the cursor as seen, the other way round on the squares.
    if (upright) {
        printPath(from, to);
    } else {
        printPath(makeSquare(15 - rowOf(from), 15 - columnOf(from)),
                  makeSquare(15 - rowOf(to), 15 - columnOf(to)));
    }
    std::printf("\n");
    return 0;
}

// The window pixels of the screen cell (column, row) that show an assist colour.
int markPixels(const Screen& shot, int column, int row, AssistColour colour) {
    const std::uint32_t rgb = AssistRgb[static_cast<int>(colour)];
    const int x0 = static_cast<int>(shot.left + (80 + 24 * column) * shot.scale);
    const int x1 = static_cast<int>(shot.left + (80 + 24 * (column + 1)) * shot.scale);
    const int y0 = static_cast<int>(shot.top + 20 * row * 1.2 * shot.scale);
    const int y1 = static_cast<int>(shot.top + 20 * (row + 1) * 1.2 * shot.scale);
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += shot.window[static_cast<std::size_t>(y) * shot.width + x] == rgb;
        }
    }
    return count;
}

// The squares that show a mark of the colour, as the board is shown, by their names.
std::string markedSquares(const Screen& shot, bool upright, AssistColour colour) {
    std::vector<std::string> names;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            // A mark is dozens of pixels; a stray few are not one.
            if (markPixels(shot, column, row, colour) > 8) {
                names.push_back(nameOf(squareAtScreenCell(column, row, upright)));
            }
        }
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ",") + name;
    }
    return text.empty() ? "-" : text;
}

std::string sortedNames(std::vector<Square> squares) {
    std::vector<std::string> names;
    for (const Square square : squares) {
        names.push_back(nameOf(square));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ",") + name;
    }
    return text.empty() ? "-" : text;
}

int expectMarks(const Screen& shot, bool upright, AssistColour colour, const char* what,
                const std::vector<Square>& squares) {
    const std::string shown = markedSquares(shot, upright, colour);
    const std::string wanted = sortedNames(squares);
    if (shown != wanted) {
        std::fprintf(stderr, "%s marked on %s, want %s\n", what, shown.c_str(), wanted.c_str());
        return 1;
    }
    return 0;
}

int checkAssist(bool upright, const char* cursor, const char* targets, const char* last,
                const char* hint, const char* shotPath) {
    Screen shot;
    if (!readScreenshot(shotPath, shot)) {
        return 1;
    }
    Expected e;
    drawBoard(e.platform, upright, e.position);
    for (const Square square : namedSquares(cursor)) {
        showCursorMark(e.platform, upright, square);
    }
    e.platform.gotoCell(3, 1);
    e.platform.writeText("ORVAK");
    // The picture read back under the marks is the game's own, then the marks themselves.
    return report("title pixels", differences(shot, e.picture(), 0, 0, 80, 8)) |
           report("board pixels", differences(shot, e.picture(), 80, 0, 320, 200)) |
           expectMarks(shot, upright, AssistColour::Target, "targets", namedSquares(targets)) |
           expectMarks(shot, upright, AssistColour::LastMove, "the last move", namedSquares(last)) |
           expectMarks(shot, upright, AssistColour::Hint, "the hint", namedSquares(hint));
}

int checkAssistAnswered(Square from, Square to, bool assistOn, const char* shotPath) {
    if (checkAnswered(from, to, shotPath) != 0) {
        return 1;
    }
    Screen shot;
    readScreenshot(shotPath, shot);
    Expected e;
    makeMove(from, to, Black, e.position);
    drawBoard(e.platform, true, e.position);
    showCursorMark(e.platform, true, CursorStart[1]);
    std::vector<Square> answer;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            const int x = 80 + 24 * column;
            const int y = 20 * row;
            if (differences(shot, e.picture(), x, y, x + 24, y + 20) != 0) {
                answer.push_back(squareAtScreenCell(column, row, true));
            }
        }
    }
    if (!assistOn) {
        answer.clear();
    }
    const int names = expectMarks(shot, true, AssistColour::Name, "names", {});
    return expectMarks(shot, true, AssistColour::LastMove, "the last move", answer) |
           expectMarks(shot, true, AssistColour::Target, "targets", {}) |
           expectMarks(shot, true, AssistColour::Hint, "the hint", {}) |
           (assistOn ? 1 - names : names);
}

}  // namespace
}  // namespace orvak

int main(int argc, char** argv) {
    using namespace orvak;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "title" && argc == 3) {
        return checkTitle(argv[2]);
    }
    if (command == "cursor" && argc == 4) {
        return checkCursor(parseSquare(argv[2]), argv[3]);
    }
    if (command == "plan" && argc == 2) {
        return planMove();
    }
    if (command == "answered" && argc == 5) {
        return checkAnswered(parseSquare(argv[2]), parseSquare(argv[3]), argv[4]);
    }
    if (command == "message" && (argc == 4 || argc == 5)) {
        return checkMessage(argv[2], argc == 5 ? std::atoi(argv[3]) : 0, argv[argc - 1]);
    }
    if (command == "tone" && (argc == 5 || argc == 6)) {
        return checkTone(argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                         argc == 6 ? std::atoi(argv[5]) : 0);
    }
    if (command == "clock" && argc == 3) {
        return readClock(argv[2]);
    }
    if (command == "icon" && argc == 3) {
        return checkIcon(argv[2]);
    }
    if (command == "path" && argc == 5) {
        return printCursorPath(argv[2], argv[3], std::atoi(argv[4]) != 0);
    }
    if (command == "assist" && argc == 8) {
        return checkAssist(std::atoi(argv[2]) != 0, argv[3], argv[4], argv[5], argv[6], argv[7]);
    }
    if (command == "assist-answered" && (argc == 5 || argc == 6)) {
        const bool off = argc == 6 && std::string_view(argv[4]) == "off";
        return checkAssistAnswered(namedSquare(argv[2]), namedSquare(argv[3]), !off,
                                   argv[argc - 1]);
    }
    std::fputs(
        "usage: orvak_e2e_check "
        "title|cursor|plan|answered|message|tone|clock|icon|path|assist|assist-answered ...\n",
        stderr);
    return 2;
}
