#pragma once

#include <string>

#include "platform/platform.h"

namespace orvak::reliability {

// Watches the screen's layout: no text in columns 11-40 (the board's area, x 80-319), and every
// cell of columns 1-10 (x 0-79) showing exactly its character's glyph or, for a cell of the
// decoration noted after the title (the rules), its picture unchanged. So nothing the board
// draws reaches the panel, and no commit of the screen copy undoes text.
class LayoutWatch {
  public:
    // From now on the panel's cells must show their text or the decoration they show now.
    void notePanel(const Platform& platform);
    // The first problem found in the panel as it is now, or an empty text. Only the panel cells
    // whose pixels changed since the last look are examined.
    std::string checkPanel(const Platform& platform);
    // The first text found in the board's area, or an empty text. Text stays in its cell until
    // other text replaces it, so a look now and then finds every piece of text put there.
    static std::string checkBoardArea(const Platform& platform);

  private:
    static constexpr int PanelColumns = 10;

    bool panelNoted_ = false;
    bool pictureCell_[Platform::TextRows][PanelColumns]{};
    VideoMemory decoration_{};
    VideoMemory lastSeen_{};
};

}  // namespace orvak::reliability
