/*
 * Compares the characters the platform holds for its text cells with the pixels in video memory.
 * notePanelDecoration is called once the panel is drawn and records which cells hold pictures;
 * checkScreenLayout later holds the screen to that record. Cells are numbered from 1, and one
 * covers eight lines of two bytes.
 */
#include "screen_check.h"

#include <cstdint>

#include "display/font.h"
#include "display/screen_layout.h"

namespace orvak::reliability {

namespace {

// Must match the second dimension of PanelDecoration::pictureCell, which is indexed by column - 1.
constexpr int PanelColumns = 10;

// The two video bytes of glyph row r as the platform draws text: set bits in colour 2.
std::uint8_t glyphByte(std::uint8_t nibble) {
    // Widens four one-bit pixels to two bits each, leftmost first: 1010 becomes 10 00 10 00, or
    // 0x88.
    int value = 0;
    for (int bit = 3; bit >= 0; --bit) {
        value = (value << 2) | (((nibble >> bit) & 1) != 0 ? 2 : 0);
    }
    return static_cast<std::uint8_t>(value);
}

bool cellShowsGlyph(const VideoMemory& video, int column, int row, char character) {
    const Glyph& glyph = glyphFor(character);
    for (int r = 0; r < 8; ++r) {
        const int offset = screenLineOffset((row - 1) * 8 + r) + (column - 1) * 2;
        if (video[offset] != glyphByte(glyph[r] >> 4) ||
            video[offset + 1] != glyphByte(glyph[r] & 15)) {
            return false;
        }
    }
    return true;
}

bool cellUnchanged(const VideoMemory& video, const VideoMemory& before, int column, int row) {
    for (int r = 0; r < 8; ++r) {
        const int offset = screenLineOffset((row - 1) * 8 + r) + (column - 1) * 2;
        if (video[offset] != before[offset] || video[offset + 1] != before[offset + 1]) {
            return false;
        }
    }
    return true;
}

std::string cellText(int column, int row) {
    return "cell " + std::to_string(column) + "," + std::to_string(row);
}

}  // namespace

PanelDecoration notePanelDecoration(const Platform& platform) {
    PanelDecoration decoration;
    // Taken before the loop, so the cells are judged on the same bytes that later checks compare
    // with.
    decoration.video = platform.videoMemory();
    for (int row = 1; row <= Platform::TextRows; ++row) {
        for (int column = 1; column <= PanelColumns; ++column) {
            decoration.pictureCell[row - 1][column - 1] =
                !cellShowsGlyph(decoration.video, column, row, platform.readCellChar(column, row));
        }
    }
    return decoration;
}

std::string checkScreenLayout(const Platform& platform, const PanelDecoration* decoration) {
    for (int row = 1; row <= Platform::TextRows; ++row) {
        for (int column = PanelColumns + 1; column <= Platform::TextColumns; ++column) {
            const char character = platform.readCellChar(column, row);
            // Here just the characters are looked at, since the board's own pixels may change
            // freely.
            if (character != ' ') {
                return "text '" + std::string(1, character) + "' in " + cellText(column, row);
            }
        }
    }
    // Without a decoration there is nothing to tell pictures from damaged text, so the panel is
    // not checked.
    if (decoration == nullptr) {
        return {};
    }
    const VideoMemory& video = platform.videoMemory();
    for (int row = 1; row <= Platform::TextRows; ++row) {
        for (int column = 1; column <= PanelColumns; ++column) {
            const bool fine =
                decoration->pictureCell[row - 1][column - 1]
                    ? cellUnchanged(video, decoration->video, column, row)
                    : cellShowsGlyph(video, column, row, platform.readCellChar(column, row));
            if (!fine) {
                return "the pixels of panel " + cellText(column, row) + " are not what it shows";
            }
        }
    }
    return {};
}

}  // namespace orvak::reliability
