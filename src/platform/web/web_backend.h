#pragma once

#include <array>
#include <cstdint>

#include "platform/assist_requests.h"
#include "platform/backend.h"
#include "platform/board_click.h"
#include "platform/key_queue.h"
#include "platform/overlay.h"
#include "platform/picture_pixels.h"
#include "platform/typed_move.h"
#include "platform/web/web_keys.h"

namespace orvak {

// The platform services in a browser page, on one thread: the canvas shows the picture, the
// page's key and pointer events fill the key queue, Web Audio sounds the tones and the time
// of day is the browser's. The services that wait (the wait for a key, a read that finds none,
// delays) give the page back to the browser, which draws and delivers events meanwhile;
// everything else runs straight through, so the search is never interrupted. The picture is
// drawn when the program waits.
class WebBackend final : public BackendDefaults {
  public:
    // Listens to the page's keys and pointer; one back end at a time. The game's own keys
    // are kept from the browser, every other key reaches the game and the browser both.
    explicit WebBackend(GameKeyTest gameKeys);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // After the program has ended: the last picture stays, keys go back to the browser.
    void stopListening();

    int videoModeQuery() override { return 3; }
    void setGraphicsMode(const VideoMemory& video) override;
    void restoreTextMode() override;
    void writeTextModeLine(std::string_view line) override;
    void videoChanged() override { videoDirty_ = true; }

    bool keyAvailable() override;
    // Gives the page back to the browser until a key or click arrives or maxMs have passed.
    bool waitForKey(int maxMs) override;
    std::uint8_t readKey() override;
    void setBoardClicksWanted(bool wanted, bool boardUpright) override {
        clicks_.setWanted(wanted, boardUpright);
    }

    void tone(int hz) override;
    void silence() override;
    void delayMs(int ms) override;
    TimeOfDay timeOfDay() override;
    // The page's title, as the desktop window's, and the line beside the picture.
    void showStatus(std::string_view status) override;
    // To the page's live region, which a screen reader reads out.
    void announce(std::string_view words) override;

    // On a canvas of its own over the picture, at the screen's resolution.
    void showOverlay(const Overlay& overlay) override;
    AssistRequest takeAssistRequest() override { return assistRequests_.take(); }
    // The marks drawn again, fitted to where the picture is now.
    void drawAssist();
    // From the page's menu: a request of the assist layer, which ends a wait for a key.
    void requestAssist(AssistRequest request);

    // From the page: a key press as bytes (27 and a scan code for an extended key), and a
    // press of the pointer at pixel (x, y) of the picture.
    void pressKey(const std::uint8_t* bytes, int count);
    void pointerPressed(int x, int y);
    // From the page's field beside the board: a move typed as text, played as clicks on its
    // squares; a text that is no move, or a move not played, is told why.
    void typeMove(std::string_view text);
    // Move entry's cursor and the piece held (square 0 for none), from the game as it reports
    // them: handed to the page, and to a typed move under way.
    void entryReported(Square cursor, Square selected);

    static WebBackend* active() { return active_; }
    GameKeyTest gameKeys() const { return gameKeys_; }

  private:
    void present();
    void advanceTyped();
    void tellTyped(TypedOutcome outcome);
    void tellReason(std::string_view reason);
    static WebBackend* active_;
    GameKeyTest gameKeys_;

    const VideoMemory* video_ = nullptr;
    VideoMemory shown_{};
    bool shownValid_ = false;
    bool videoDirty_ = false;
    std::array<std::uint32_t, ScreenWidth * ScreenHeight> rgba_{};

    KeyQueue keys_;

    BoardClicks clicks_;
    TypedMoves typed_;
    ReadMove lastTyped_{};
    Overlay overlay_{};
    bool assistShown_ = false;
    AssistRequests assistRequests_;
};

}  // namespace orvak
