#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/assist_requests.h"
#include "platform/backend.h"
#include "platform/board_click.h"
#include "platform/key_queue.h"
#include "platform/overlay.h"
#include "platform/picture_pixels.h"
#include "platform/sdl/key_translation.h"
#include "platform/sdl/picture_rows.h"
#include "platform/sdl/picture_scale.h"
#include "platform/sdl/sharp_scale.h"
#include "platform/sdl/speaker.h"
#include "platform/speech.h"

namespace orvak {

// The window's icon: size x size opaque 0xAARRGGBB pixels, row by row, read while the window
// opens; none leaves the system's usual icon.
struct WindowIcon {
    const std::uint32_t* pixels = nullptr;
    int size = 0;
};

// The platform services in a desktop window on one thread: the services that wait (keys,
// delays, the time of day) also pump the window's events and show the picture, at most about
// sixty times a second and only when it changed or the window asks for it.
class SdlBackend final : public BackendDefaults {
  public:
    // Opens the window; when that fails the back end reports a monochrome adapter and keeps
    // SDL's reason.
    explicit SdlBackend(WindowIcon icon = {}, ScaleMode scale = ScaleMode::Sharp);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool isOpen() const { return window_ != nullptr; }
    // The run is over: a stop asked for no longer interrupts the services, so that what is left
    // to do at the end (the game's last keeping reads the clock) is done whatever arrives.
    void endRun() { runEnded_ = true; }
    // Why the window could not be opened; empty while it is open.
    const char* failureReason() const { return failureReason_.data(); }

    int videoModeQuery() override;
    void setGraphicsMode(const VideoMemory& video) override;
    void restoreTextMode() override;
    void writeTextModeLine(std::string_view line) override;
    void videoChanged() override { videoDirty_ = true; }

    bool keyAvailable() override;
    bool waitForKey(int maxMs) override;
    std::uint8_t readKey() override;
    void setBoardClicksWanted(bool wanted, bool boardUpright) override {
        clicks_.setWanted(wanted, boardUpright);
    }
    // The clicks taken as keys, for whoever records what the person did.
    const BoardClicks& boardClicks() const { return clicks_; }

    void tone(int hz) override;
    void silence() override;
    void delayMs(int ms) override;
    TimeOfDay timeOfDay() override;
    // The window's title.
    void showStatus(std::string_view status) override;
    // Painted over the scaled picture at the window's resolution; F12 and Shift+F12 ask for
    // the assist layer.
    void showOverlay(const Overlay& overlay) override;
    AssistRequest takeAssistRequest() override { return assistRequests_.take(); }
    // The words go to `speech` (none: nowhere), except the cursor's steps on a click's way.
    void setSpeech(SpeechOutput* speech) { speech_ = speech; }
    void announce(std::string_view words) override;

  private:
    // Unless the user names a video driver, only the drivers that show a picture are tried.
    static void chooseVisibleDrivers();
    bool openWindow(WindowIcon icon);
    void setWindowIcon(WindowIcon icon);
    void openAudio();
    // Holds the audio device still while the speaker has nothing to render.
    void restAudioIfSilent();
    void wakeAudio();
    void closeAll();
    void fail(const char* what);

    void throwIfStopped() const;
    // Handles every pending event and shows the picture if a frame is due.
    void serviceWindow();
    void handleEvent(const SDL_Event& event);
    // Every event fetched so far: handled, and a held-back key queued.
    void handleFetchedEvents();
    void queuePendingKey();
    void toggleFullScreen();
    // A left click at window point (x, y): the board square under it, if clicks are wanted.
    void clickAt(int x, int y);
    // The pointer shows while it moves and hides once it has rested for a while.
    void pointerMoved();
    void hideRestingPointer();
    void presentIfDue();
    // The first picture, held back since the graphics mode was set, shown now that it is whole:
    // at the program's first wait or status.
    void showFirstPicture();
    // The picture in the output's 4:3 area, by the chosen scale, and the assist layer over it.
    void drawPicture();
    // The sharp scale's picture at the area's size, made anew when the size changes and
    // otherwise only in the rows that show changed picture rows; false when it cannot be made.
    bool prepareSmooth(const PictureScale& scale);
    void destroySmooth();
    void drawAssist(const PixelRect& area);
    // Waits, pumping events, until the deadline or (when untilKey) a key byte is queued.
    void waitUntil(std::uint64_t deadlineMicros, bool untilKey);
    static std::uint64_t nowMicros();
    static void audioCallback(void* self, Uint8* stream, int length);

    ScaleMode scale_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // The sharp scale's picture at the area's size, made on the processor and drawn unscaled.
    SDL_Texture* smooth_ = nullptr;
    SharpScale sharp_;
    bool smoothValid_ = false;
    // No texture of the area's size could be made: the picture goes on, nearest-scaled.
    bool smoothFailed_ = false;
    // Picture rows changed since the smooth picture was last made.
    RowSpan pendingRows_;
    int maxTextureWidth_ = 0;
    int maxTextureHeight_ = 0;
    SDL_AudioDeviceID audio_ = 0;
    bool sdlVideo_ = false;
    bool sdlAudio_ = false;
    std::array<char, 256> failureReason_{};

    const VideoMemory* video_ = nullptr;
    // What the texture holds, to upload only the rows that change.
    VideoMemory shown_{};
    bool textureValid_ = false;
    bool runEnded_ = false;
    bool videoDirty_ = false;
    bool redrawNeeded_ = false;
    bool firstPictureHeld_ = false;
    std::uint64_t nextPresentMicros_ = 0;
    std::uint64_t nextPumpMicros_ = 0;
    std::array<std::uint32_t, ScreenWidth * ScreenHeight> pixels_{};

    std::array<char, 256> title_{};

    bool fullScreen_ = false;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;

    void nameSquare(const char* text);

    KeyQueue keys_;
    BoardClicks clicks_;
    Overlay overlay_{};
    AssistRequests assistRequests_;
    // A request came since the last wait for a key ended.
    bool assistWake_ = false;
    bool pointerShown_ = true;
    std::uint64_t pointerHideMicros_ = 0;
    // A key-down's bytes held back until the events of its press are all seen, in case the
    // press also types a character that counts instead.
    KeyTranslation pendingKey_{};
    // The press under way types a character that does not count (Alt with a key).
    bool dropText_ = false;
    // After Shift+F1: the characters typed so far of the square's name, which go to the
    // question instead of the program; a key that is no character ends the naming.
    bool namingSquare_ = false;
    std::array<char, 2> squareName_{};
    int squareNameLength_ = 0;

    Speaker speaker_{48000};
    SpeechOutput* speech_ = nullptr;
};

}  // namespace orvak
