#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assist_requests.h"
#include "platform/backend.h"
#include "platform/board_click.h"
#include "platform/overlay.h"
#include "platform/safe_file.h"

namespace orvak {

// Thrown when the program asks for a key and the script holds no more keys or waits.
class ScriptExhausted : public RunStopped {
  public:
    const char* what() const noexcept override { return "the key script has run dry"; }
};

// One tone as it sounded: its frequency and how long it lasted in virtual time.
struct ToneRecord {
    int hz;
    int ms;

    bool operator==(const ToneRecord&) const = default;
};

// A machine without a screen, speaker or keyboard, for tests and scripted runs.
//
// Time is virtual: the time of day starts where the caller says (12:00:00.00 unless told) and
// moves only through delayMs and through looks for a key that find none, 10 ms each. Reading
// the clock costs nothing. Crossing midnight wraps the time of day to 00:00:00.00.
//
// Keys come from a script of ordinary keys, extended keys (27 and then the scan code, with
// keyAvailable true in between) and waits (no key for a number of milliseconds of virtual time
// while the program keeps looking). Keys are handed over one at a time, never typed ahead, so
// that the reader's dropping of typed-ahead keys loses none: after the last byte of a key the
// next look finds nothing, and after a plain Esc (27 alone) the next two looks do (the look
// that tells Esc from an extended key, then the look for typed-ahead keys). When the program
// looks for a key and the script holds nothing more, ScriptExhausted is thrown.
//
// Tones are logged with their virtual duration; the video memory can be saved as a PNG.
class HeadlessBackend : public BackendDefaults {
  public:
    static constexpr TimeOfDay Noon = {12, 0, 0, 0};
    // The time a look that finds no key takes.
    static constexpr int LookMs = 10;

    explicit HeadlessBackend(TimeOfDay start = Noon);

    // The script, in the order the keys are to arrive.
    void queueKey(std::uint8_t code);
    void queueExtendedKey(std::uint8_t scanCode);
    void queueWait(int ms);
    // A left click on the centre of a playing square, handed over when the program next looks
    // for a key: while clicks are wanted, the keys that take the cursor there and Enter, as
    // the board is shown then; otherwise nothing, and that look finds no key.
    void queueClick(Square square);
    // A request of the assist layer, as the desktop's F12 gives it: handed over when the program
    // next looks for a key, and that look finds no key.
    void queueAssistRequest(AssistRequest request);
    // Every character of the text as an ordinary key.
    void queueText(std::string_view text);
    // Nothing of the script is left to hand over.
    bool scriptFinished() const;

    // Sets the virtual time of day (hour 0-23, minute, second, hundredths; out-of-range fields
    // are carried over, a whole day wraps).
    void setTimeOfDay(TimeOfDay time);
    // Virtual milliseconds since the back end was made, never wrapping.
    long long elapsedMs() const { return elapsedMs_; }

    // The mode videoModeQuery reports until the program sets the graphics mode: 3 (colour text)
    // unless told, 7 for a monochrome display.
    void setVideoMode(int mode);
    bool graphicsModeOn() const { return graphicsOn_; }
    // The program's video memory once the graphics mode is on, otherwise null.
    const VideoMemory* video() const { return video_; }
    // Saves the screen (black if the graphics mode was never set) as a PNG, as writePng does.
    FileWriteResult savePng(const std::string& path, int scale = 1) const;
    int videoChangeCount() const { return videoChanges_; }

    // Every tone sounded, in order; a tone still sounding is not in it yet.
    const std::vector<ToneRecord>& tones() const { return tones_; }
    bool toneSounding() const { return soundingHz_ != 0; }
    // The lines written in text mode, in order.
    const std::vector<std::string>& textModeLines() const { return textLines_; }
    // The last status shown, up to its first StatusCapacity bytes; empty until one is.
    static constexpr std::size_t StatusCapacity = 128;
    std::string_view status() const { return {status_.data(), statusLength_}; }

    int videoModeQuery() override;
    void setGraphicsMode(const VideoMemory& video) override;
    void restoreTextMode() override;
    void writeTextModeLine(std::string_view line) override;
    void videoChanged() override;
    bool keyAvailable() override;
    // A look that may wait: during a wait of the script it takes as many looks' time as maxMs
    // covers, rounded up to whole looks, but never past the look that ends the wait, so the
    // wait ends at the same moment as with looks one by one. A caller that waits only until it
    // next has something to do (the key reader: its clock's next second) still does all of it,
    // in far fewer looks. Elsewhere (a key pending, the looks after a key) it is one look.
    bool waitForKey(int maxMs) override;
    // Whether a look that may wait passes the whole rest of a wait of the script at once,
    // however little the caller asked for (off unless told). For a caller that only redraws
    // the clock between looks, as the key reader does, that changes nothing it ends up
    // showing: the clock is charged with the time since its last charge however often it is,
    // and the look that ends the wait still ends it where looks one by one end it. A wait then
    // costs the same whatever its length.
    void setWaitsPassWhole(bool whole) { waitsPassWhole_ = whole; }
    std::uint8_t readKey() override;
    void setBoardClicksWanted(bool wanted, bool boardUpright) override {
        clicks_.setWanted(wanted, boardUpright);
    }
    // The clicks taken as keys, for whoever records what the script did.
    const BoardClicks& boardClicks() const { return clicks_; }
    void tone(int hz) override;
    void silence() override;
    void delayMs(int ms) override;
    TimeOfDay timeOfDay() override;
    void showStatus(std::string_view status) override;

    // The overlay last shown (the assist layer's marks).
    const Overlay& overlay() const { return overlay_; }
    void showOverlay(const Overlay& overlay) override { overlay_ = overlay; }
    AssistRequest takeAssistRequest() override { return assistRequests_.take(); }

  private:
    struct Step {
        bool isWait;
        bool extended;
        std::uint8_t code;
        int ms;
        // A click on the square `code`.
        bool isClick = false;
        // A request of the assist layer, numbered as AssistRequest in `code`.
        bool isAssistRequest = false;
    };

    // A click of the script as a pointer press on the square, as shown now; false when no
    // click is wanted.
    bool pressOn(Square square);
    // A click's next byte, with the empty look that follows a key's last byte.
    std::uint8_t readClickByte();

    void advance(long long ms);
    void closeTone();

    std::vector<Step> script_;
    std::size_t next_ = 0;
    int pendingScanCode_ = -1;
    int blindLooks_ = 0;
    long long waitEnd_ = -1;
    bool waitsPassWhole_ = false;
    BoardClicks clicks_;

    long long dayMs_ = 0;
    long long elapsedMs_ = 0;

    int textMode_ = 3;
    bool graphicsOn_ = false;
    const VideoMemory* video_ = nullptr;
    int videoChanges_ = 0;

    int soundingHz_ = 0;
    long long toneStart_ = 0;
    std::vector<ToneRecord> tones_;
    std::vector<std::string> textLines_;
    // In place, so that a status shown while a game runs allocates nothing.
    std::array<char, StatusCapacity> status_{};
    std::size_t statusLength_ = 0;
    Overlay overlay_{};
    AssistRequests assistRequests_;
};

}  // namespace orvak
