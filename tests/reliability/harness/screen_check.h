#pragma once

#include <string>

#include "display/platform.h"

namespace orvak::reliability {

// The panel as the title leaves it: which of the text cells of columns 1-10 show a picture
// (the rules) rather than their character, and those pictures' bytes.
struct PanelDecoration {
    bool pictureCell[Platform::TextRows][10]{};
    VideoMemory video{};
};

// Notes the cells of columns 1-10 whose pixels are not their character's glyph.
PanelDecoration notePanelDecoration(const Platform& platform);

// The screen's layout: no text in columns 11-40 (the board's area, x 80-319), and every cell of
// columns 1-10 (x 0-79) showing exactly its character's glyph, or, for a decoration cell, its
// picture unchanged. So nothing the board draws reaches the panel, and no commit of the screen
// copy undoes text. Returns the first problem found, or an empty text.
std::string checkScreenLayout(const Platform& platform, const PanelDecoration* decoration);

}  // namespace orvak::reliability
