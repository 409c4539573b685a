#pragma once

#include <cstdint>
#include <string_view>

#include "platform/backend.h"
#include "platform/random.h"

namespace orvak {

// Acts on the person's requests of the assist layer, which the back end hands over while the
// program waits for a key.
class AssistRequestHandler {
  public:
    virtual void assistRequested(AssistRequest request) = 0;

  protected:
    ~AssistRequestHandler() = default;
};

// The PC services the program calls: the video memory and its working copy, the 40 x 25 grid
// of 8 x 8 text cells drawn into it, the keyboard, the speaker, time and the random generator.
// What every machine shares is here; what differs is the Backend's.
class Platform {
  public:
    explicit Platform(Backend& backend);

    int videoModeQuery();
    // 320 x 200, four colours, the screen cleared to colour 0.
    void setGraphicsMode();
    void restoreTextMode();

    // Copies all of the video memory into screenCopy, or back.
    void fetchScreen();
    void commitScreen();
    VideoMemory screenCopy{};
    const VideoMemory& videoMemory() const { return video_; }

    // Text cursor to a 1-based cell (column 1-40, row 1-25).
    void gotoCell(int column, int row);
    int currentRow() const { return row_; }
    int currentColumn() const { return column_; }
    // Each character replaces its whole cell (glyph in colour 2 on colour 0) and moves the
    // cursor one cell right.
    void writeText(std::string_view text);
    void writeText(char character);
    // An integer right-aligned in at least minWidth cells.
    void writeText(int value, int minWidth);
    char readCellChar(int column, int row) const;
    void writeCellChar(int column, int row, char character);

    bool keyAvailable();
    // Waits until a key byte waits or about maxMs milliseconds have passed; the assist layer's
    // requests that came meanwhile go to the handler, if there is one.
    bool waitForKey(int maxMs);
    std::uint8_t readKey();
    // Drops the keys typed ahead of the key just read.
    void dropTypedAheadKeys();
    // Board clicks are taken as keys only while wanted; the board's way up names their squares.
    void setBoardClicksWanted(bool wanted, bool boardUpright);
    // As last set, to put back after a passing view that takes no clicks.
    bool boardClicksWanted() const { return clicksWanted_; }
    bool boardClicksUpright() const { return clicksUpright_; }

    void tone(int hz);
    void silence();
    void delayMs(int ms);
    TimeOfDay timeOfDay();

    // The status line outside the screen, as the back end shows it.
    void showStatus(std::string_view status);
    // The shapes the back end paints over its picture, outside the video memory (the assist
    // layer's marks), and who acts on the person's requests of the layer (none: they are
    // dropped).
    void showOverlay(const Overlay& overlay);
    // The shapes shown last, to put back after shapes of a passing view.
    const Overlay& shownOverlay() const { return overlay_; }
    void setAssistRequestHandler(AssistRequestHandler* handler) { assistHandler_ = handler; }
    // The panel's news in words, for a screen reader, as the back end passes them on.
    void announce(std::string_view words);

    // Seeds the generator from the time of day, or with a given seed.
    void seedRandom();
    void seedRandom(std::uint32_t seed);
    // An integer in 0..n-1.
    int randomBelow(int n);
    // A real in [0, 1).
    double randomFraction();
    // The generator's whole state, to put a saved game's back and go on with the same numbers.
    std::uint64_t randomState() const { return random_.state(); }
    void setRandomState(std::uint64_t state) { random_.seed(state); }

    Backend& backend() { return backend_; }

    // The text grid's size; cells are numbered from 1.
    static constexpr int TextColumns = 40;
    static constexpr int TextRows = 25;

  private:
    // Draws one glyph into its cell of the video memory and notes the character.
    void drawCell(int column, int row, char character);

    Backend& backend_;
    AssistRequestHandler* assistHandler_ = nullptr;
    Overlay overlay_{};
    bool clicksWanted_ = false;
    bool clicksUpright_ = true;
    VideoMemory video_{};
    char cells_[TextRows][TextColumns]{};
    int column_ = 1;
    int row_ = 1;
    RandomGenerator random_;
};

}  // namespace orvak
