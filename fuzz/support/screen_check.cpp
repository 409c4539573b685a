/*
 * Compares the video memory with the characters the platform reports for its cells. notePanel
 * takes the reference picture and marks the cells that hold decoration; until it has run,
 * checkPanel reports nothing. After that checkPanel tests the cells that differ from lastSeen_ and
 * copies those that pass into it, so later calls have little to do. checkBoardArea uses no stored
 * picture and looks at characters alone.
 */
#include "screen_check.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/font.h"
#include "platform/screen_layout.h"

namespace orvak::reliability {

namespace {

// A cell is eight lines of two bytes, and all 16 must match the glyph.
bool cellShowsGlyph(const VideoMemory& video, int column, int row, char character) {
    const Glyph& glyph = glyphFor(character);
    for (int line = 0; line < 8; ++line) {
        const int offset = textCellOffset(column, row, line);
        const std::array<std::uint8_t, 2> bytes = glyphRowBytes(glyph, line);
        if (video[offset] != bytes[0] || video[offset + 1] != bytes[1]) {
            return false;
        }
    }
    return true;
}

bool sameCell(const VideoMemory& video, const VideoMemory& other, int column, int row) {
    for (int line = 0; line < 8; ++line) {
        const int offset = textCellOffset(column, row, line);
        if (video[offset] != other[offset] || video[offset + 1] != other[offset + 1]) {
            return false;
        }
    }
    return true;
}

std::string cellText(int column, int row) {
    return "cell " + std::to_string(column) + "," + std::to_string(row);
}

}  // namespace

void LayoutWatch::notePanel(const Platform& platform) {
    decoration_ = platform.videoMemory();
    lastSeen_ = decoration_;
    for (int row = 1; row <= Platform::TextRows; ++row) {
        for (int column = 1; column <= PanelColumns; ++column) {
            const char character = platform.readCellChar(column, row);
            // Rows and columns count from 1 on the screen and from 0 in the array. A cell whose
            // pixels are not its character's glyph is taken for decoration.
            pictureCell_[row - 1][column - 1] =
                !cellShowsGlyph(decoration_, column, row, character);
        }
    }
    panelNoted_ = true;
}

std::string LayoutWatch::checkBoardArea(const Platform& platform) {
    for (int row = 1; row <= Platform::TextRows; ++row) {
        for (int column = PanelColumns + 1; column <= Platform::TextColumns; ++column) {
            const char character = platform.readCellChar(column, row);
            if (character != ' ') {
                return "text '" + std::string(1, character) + "' in " + cellText(column, row);
            }
        }
    }
    return {};
}

std::string LayoutWatch::checkPanel(const Platform& platform) {
    if (!panelNoted_) {
        return {};
    }
    const VideoMemory& video = platform.videoMemory();
    for (int row = 1; row <= Platform::TextRows; ++row) {
        bool rowChanged = false;
        for (int line = 0; line < 8 && !rowChanged; ++line) {
            const int offset = textCellOffset(1, row, line);
            // A quick test for the whole row: ten cells of two bytes make 20 bytes a line, and a
            // row without changes is skipped.
            rowChanged = std::memcmp(&video[offset], &lastSeen_[offset], 2 * PanelColumns) != 0;
        }
        for (int column = 1; rowChanged && column <= PanelColumns; ++column) {
            if (sameCell(video, lastSeen_, column, row)) {
                continue;
            }
            const char character = platform.readCellChar(column, row);
            // Decoration must look as it did in notePanel, even if it changed and changed back;
            // any other cell may take new text as long as its pixels follow.
            const bool fine = pictureCell_[row - 1][column - 1]
                                  ? sameCell(video, decoration_, column, row)
                                  : cellShowsGlyph(video, column, row, character);
            if (!fine) {
                // Returning before the copy below leaves lastSeen_ as it was, so the next call
                // finds the same cell again if it is still wrong.
                return "the pixels of panel " + cellText(column, row) + " are not what it shows";
            }
            for (int line = 0; line < 8; ++line) {
                const int offset = textCellOffset(column, row, line);
                lastSeen_[offset] = video[offset];
                lastSeen_[offset + 1] = video[offset + 1];
            }
        }
    }
    return {};
}

}  // namespace orvak::reliability
