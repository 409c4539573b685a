/*
 * Prepares the display and the random generator for play and builds the version notice. The notice
 * is put together at compile time, so versionNotice only hands out a view of a constant that lasts
 * as long as the program. showTitle asks for the video mode first and, on a monochrome display,
 * returns before it seeds the generator or changes the program's state.
 */
#include "game/title.h"

#include <array>
#include <cstddef>

#include "display/board.h"
#include "display/panel.h"
#include "display/pictures.h"
#include "game/version.h"
#include "model/settings.h"
#include "model/texts.h"

namespace orvak {

namespace {

constexpr int MonochromeTextMode = 7;
constexpr int TitleColumn = 3;
constexpr int TitleRow = 1;

// The rules below row 3, row 8 and row 21, each of three pieces side by side.
constexpr std::array<int, 3> RuleLines = {21, 61, 165};
constexpr std::array<int, 3> RulePieceCentres = {16, 36, 56};

constexpr std::size_t MessageLine = 10;
constexpr std::size_t MessageLength = 30;

// "  Version" on the first message line and the version number centred on the second.
struct Notice {
    std::array<char, MessageLength> text{};
    std::size_t length = 0;
};

constexpr Notice makeNotice() {
    // Both texts must fit in ten characters: a longer version would make the unsigned subtraction
    // for the indent wrap round.
    static_assert(texts::VersionWord.size() <= MessageLine);
    static_assert(ProjectVersion.size() <= MessageLine, "the version must fit one message line");
    Notice notice;
    for (std::size_t i = 0; i < MessageLine; ++i) {
        notice.text[i] = i < texts::VersionWord.size() ? texts::VersionWord[i] : ' ';
    }
    // A version of five characters gets (10 - 5) / 2 = 2 blanks before it, and the notice is then
    // 10 + 2 + 5 = 17 long.
    const std::size_t indent = (MessageLine - ProjectVersion.size()) / 2;
    notice.length = MessageLine;
    for (std::size_t i = 0; i < indent; ++i) {
        notice.text[notice.length++] = ' ';
    }
    for (const char c : ProjectVersion) {
        notice.text[notice.length++] = c;
    }
    return notice;
}

constexpr Notice VersionNotice = makeNotice();

// One rule: its three pieces placed into the screen copy and shown together.
void drawRule(Platform& platform, int line) {
    platform.fetchScreen();
    for (const int x : RulePieceCentres) {
        xorPicture(platform.screenCopy, pictureTable[PanelRulePicture], x, line);
    }
    platform.commitScreen();
}

}  // namespace

std::string_view versionNotice() {
    return std::string_view(VersionNotice.text.data(), VersionNotice.length);
}

bool showTitle(Platform& platform, ProgramState& state, const RunOptions& options) {
    if (platform.videoModeQuery() == MonochromeTextMode) {
        platform.restoreTextMode();
        platform.backend().writeTextModeLine(texts::NoColourDisplay);
        return false;
    }
    platform.setGraphicsMode();
    if (options.fixedSeed) {
        platform.seedRandom(options.seed);
    } else {
        platform.seedRandom();
    }
    // The orientation is set before the labels and the notice are drawn, as both calls are given
    // the state.
    setBoardUpright(state, true);
    platform.gotoCell(TitleColumn, TitleRow);
    platform.writeText(texts::Title);
    drawRule(platform, RuleLines[0]);
    showSideLabels(platform, state, Black);
    drawRule(platform, RuleLines[1]);
    drawRule(platform, RuleLines[2]);
    showMessage(platform, state, versionNotice());
    return true;
}

}  // namespace orvak
