/*
 * Keeps the video memory, the characters of its text grid and a cursor, and forwards keys, sound,
 * time and status to the back end. Text passes through writeText or writeCellChar to drawCell,
 * which changes grid and pixels together; the callers then report the change with videoChanged.
 * Whole-picture work goes through screenCopy instead: fetchScreen, change the copy, commitScreen.
 */
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/font.h"
#include "platform/screen_layout.h"

namespace orvak {

Platform::Platform(Backend& backend) : backend_(backend) {
    // The member initialiser leaves zero bytes; without the blanks, readCellChar would return '\0'
    // before the first setGraphicsMode.
    std::memset(cells_, ' ', sizeof cells_);
}

int Platform::videoModeQuery() {
    return backend_.videoModeQuery();
}

void Platform::setGraphicsMode() {
    video_.fill(0);
    std::memset(cells_, ' ', sizeof cells_);
    column_ = 1;
    row_ = 1;
    backend_.setGraphicsMode(video_);
    backend_.videoChanged();
}

void Platform::restoreTextMode() {
    backend_.restoreTextMode();
}

void Platform::fetchScreen() {
    screenCopy = video_;
}

void Platform::commitScreen() {
    // Only pixels are replaced: cells_ keeps the characters last written, and text drawn since
    // fetchScreen vanishes from the picture.
    video_ = screenCopy;
    backend_.videoChanged();
}

// The cursor is kept inside the grid.
void Platform::gotoCell(int column, int row) {
    column_ = std::clamp(column, 1, TextColumns);
    row_ = std::clamp(row, 1, TextRows);
}

// Does no bounds check, so callers must pass a cell inside the grid.
void Platform::drawCell(int column, int row, char character) {
    cells_[row - 1][column - 1] = character;
    const Glyph& glyph = glyphFor(character);
    for (int line = 0; line < 8; ++line) {
        const std::array<std::uint8_t, 2> bytes = glyphRowBytes(glyph, line);
        const int offset = textCellOffset(column, row, line);
        video_[offset] = bytes[0];
        video_[offset + 1] = bytes[1];
    }
}

// Past column 40 the cursor goes on at column 1 of the next row, as the adapter's text output
// does; characters beyond row 25 are dropped.
void Platform::writeText(char character) {
    // The wrap waits for the next character, so after a write in column 40 currentColumn() gives
    // 41.
    if (column_ > TextColumns) {
        column_ = 1;
        ++row_;
    }
    // The cursor then rests at column 1 of row 26, and text is dropped until gotoCell or
    // setGraphicsMode moves it.
    if (row_ > TextRows) {
        return;
    }
    drawCell(column_, row_, character);
    ++column_;
    backend_.videoChanged();
}

void Platform::writeText(std::string_view text) {
    for (const char character : text) {
        writeText(character);
    }
}

void Platform::writeText(int value, int minWidth) {
    char digits[12];
    int count = 0;
    // Work on the magnitude in a wider type so that the most negative int prints too.
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    // Digits come out lowest first and are printed backwards below; testing at the end gives 0 its
    // one digit.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits[count++] = '-';
    }
    // The sign counts towards the width: -42 in 5 cells gets two blanks. A longer number is never
    // cut.
    for (int pad = count; pad < minWidth; ++pad) {
        writeText(' ');
    }
    while (count > 0) {
        writeText(digits[--count]);
    }
}

// Cells outside the grid read as blank and are never written.
char Platform::readCellChar(int column, int row) const {
    if (column < 1 || column > TextColumns || row < 1 || row > TextRows) {
        return ' ';
    }
    return cells_[row - 1][column - 1];
}

void Platform::writeCellChar(int column, int row, char character) {
    if (column < 1 || column > TextColumns || row < 1 || row > TextRows) {
        return;
    }
    drawCell(column, row, character);
    backend_.videoChanged();
}

bool Platform::keyAvailable() {
    return backend_.keyAvailable();
}
bool Platform::waitForKey(int maxMs) {
    const bool key = backend_.waitForKey(maxMs);
    // Takes requests until none is left, even without a handler, so that old ones don't reach a
    // handler set later.
    for (AssistRequest request = backend_.takeAssistRequest(); request != AssistRequest::None;
         request = backend_.takeAssistRequest()) {
        if (assistHandler_ != nullptr) {
            assistHandler_->assistRequested(request);
        }
    }
    return key;
}

std::uint8_t Platform::readKey() {
    return backend_.readKey();
}
void Platform::dropTypedAheadKeys() {
    backend_.dropTypedAheadKeys();
}
void Platform::setBoardClicksWanted(bool wanted, bool boardUpright) {
    clicksWanted_ = wanted;
    clicksUpright_ = boardUpright;
    backend_.setBoardClicksWanted(wanted, boardUpright);
}
void Platform::tone(int hz) {
    backend_.tone(hz);
}
void Platform::silence() {
    backend_.silence();
}
void Platform::delayMs(int ms) {
    backend_.delayMs(ms);
}
void Platform::showStatus(std::string_view status) {
    backend_.showStatus(status);
}

void Platform::showOverlay(const Overlay& overlay) {
    overlay_ = overlay;
    backend_.showOverlay(overlay);
}

void Platform::announce(std::string_view words) {
    backend_.announce(words);
}

TimeOfDay Platform::timeOfDay() {
    return backend_.timeOfDay();
}

// The seed is the time of day in hundredths of a second.
void Platform::seedRandom() {
    const TimeOfDay now = backend_.timeOfDay();
    // 00:01:02.03 gives 62 * 100 + 3 = 6203; starts within the same hundredth share their random
    // numbers.
    const std::uint32_t hundredths = static_cast<std::uint32_t>(
        ((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths);
    random_.seed(hundredths);
}

void Platform::seedRandom(std::uint32_t seed) {
    random_.seed(seed);
}
int Platform::randomBelow(int n) {
    // When n is not positive the result is 0 and the generator doesn't advance.
    return random_.below(n);
}
double Platform::randomFraction() {
    return random_.fraction();
}

}  // namespace orvak
