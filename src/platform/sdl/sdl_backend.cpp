#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string_view>

#include "platform/overlay.h"
#include "platform/sdl/picture_scale.h"
#include "platform/sdl/stop_request.h"
#include "platform/sdl/window_size.h"

namespace orvak {
namespace {

constexpr std::uint64_t FrameMicros = 1000000 / 60;
// How often the time-of-day service, which the search calls constantly, looks at the window.
constexpr std::uint64_t PumpMicros = 10000;
// The longest single sleep. A signal does not cut the wait for the window's events short, so a
// stop request is seen within this.
constexpr int MaxSleepMs = 250;
// How long the pointer rests before it is hidden.
constexpr std::uint64_t PointerRestMicros = 2000000;

// The overlay's spans as rectangles, handed to the renderer a batch of one colour at a time.
class RectBatch final : public OverlaySpanSink {
  public:
    RectBatch(SDL_Renderer* renderer, const Overlay& overlay)
        : renderer_(renderer), overlay_(overlay) {}
    ~RectBatch() { flush(); }
    RectBatch(const RectBatch&) = delete;
    RectBatch& operator=(const RectBatch&) = delete;

    void span(const OverlaySpan& span) override {
        if (count_ == static_cast<int>(rects_.size()) || span.colour != colour_) {
            flush();
            colour_ = span.colour;
        }
        rects_[static_cast<std::size_t>(count_++)] = {span.x, span.y, span.width, 1};
    }

  private:
    void flush() {
        if (count_ == 0) {
            return;
        }
        const std::uint32_t rgb = overlay_.palette[colour_ % Overlay::MaxColours];
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(rgb >> 16),
                               static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255);
        SDL_RenderFillRects(renderer_, rects_.data(), count_);
        count_ = 0;
    }

    SDL_Renderer* renderer_;
    const Overlay& overlay_;
    std::array<SDL_Rect, 512> rects_{};
    int count_ = 0;
    std::uint8_t colour_ = 0;
};

}  // namespace

SdlBackend::SdlBackend(WindowIcon icon, ScaleMode scale) : scale_(scale) {
    // Signals are ours: SDL must not turn them into quit events of its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!openWindow(icon)) {
        closeAll();
    }
}

SdlBackend::~SdlBackend() {
    closeAll();
}

void SdlBackend::fail(const char* what) {
    std::snprintf(failureReason_.data(), failureReason_.size(), "%s: %s", what, SDL_GetError());
}

void SdlBackend::chooseVisibleDrivers() {
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (requested != nullptr && requested[0] != '\0') {
        return;
    }
    // Left to itself SDL falls back on drivers that draw nowhere; with none of the others
    // working there is no display, and the adapter check must fail.
    constexpr std::string_view Invisible[] = {"offscreen", "dummy", "evdev"};
    // Without a runtime directory or a socket a Wayland client cannot connect, and its library
    // would only add a complaint of its own to the adapter check's message.
    const char* runtimeDirectory = SDL_getenv("XDG_RUNTIME_DIR");
    const bool waylandReachable = (runtimeDirectory != nullptr && runtimeDirectory[0] != '\0') ||
                                  SDL_getenv("WAYLAND_SOCKET") != nullptr;
    std::array<char, 256> list{};
    std::size_t length = 0;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (std::find(std::begin(Invisible), std::end(Invisible), name) != std::end(Invisible) ||
            (name == "wayland" && !waylandReachable) || length + name.size() + 2 > list.size()) {
            continue;
        }
        if (length > 0) {
            list[length++] = ',';
        }
        name.copy(list.data() + length, name.size());
        length += name.size();
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, length > 0 ? list.data() : "none");
}

bool SdlBackend::openWindow(WindowIcon icon) {
    chooseVisibleDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("cannot open the display");
        return false;
    }
    sdlVideo_ = true;
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        // On X11 a window's size is its size in pixels, so SDL's own software renderer is as
        // sharp as any; a 320 x 200 picture needs no graphics card, and this way the window
        // shows in a fraction of the time a GL context takes and costs far less than GL on a
        // software rasteriser (virtual machines, headless servers). Elsewhere the accelerated
        // renderer keeps high-DPI screens sharp. SDL_RENDER_DRIVER still decides if set.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    SDL_Rect usable{};
    WindowSize size = defaultWindowSize(0, 0);
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = defaultWindowSize(usable.w, usable.h);
    }
    constexpr std::string_view Name = "ORVAK";
    Name.copy(title_.data(), Name.size());
    window_ =
        SDL_CreateWindow(title_.data(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        fail("cannot open a window");
        return false;
    }
    // Below the picture's own size rows and columns of it would be lost.
    SDL_SetWindowMinimumSize(window_, ScreenWidth, 240);
    windowedWidth_ = size.width;
    windowedHeight_ = size.height;
    setWindowIcon(icon);

    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        fail("cannot draw in the window");
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxTextureWidth_ = info.max_texture_width;
        maxTextureHeight_ = info.max_texture_height;
    }
    // Opaque pixels in the common window format: no blending, no conversion on the way.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 ScreenWidth, ScreenHeight);
    if (texture_ == nullptr) {
        fail("cannot draw in the window");
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_StartTextInput();

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

void SdlBackend::setWindowIcon(WindowIcon icon) {
    if (icon.pixels == nullptr || icon.size <= 0) {
        return;
    }
    // SDL copies the pixels and never writes them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.pixels), icon.size, icon.size, 32,
        icon.size * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    // Without it the window shows the system's usual icon; nothing else depends on it.
    if (surface != nullptr) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
}

void SdlBackend::openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    sdlAudio_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = audioCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (audio_ == 0) {
        // No speaker: the game plays silently.
        return;
    }
    // The device opens paused; it runs only while there is something to hear.
    speaker_.setSampleRate(obtained.freq);
    restAudioIfSilent();
}

void SdlBackend::restAudioIfSilent() {
    if (audio_ == 0 || !speaker_.mayRest()) {
        return;
    }
    // A paused device's thread still wakes about a hundred times a second to hand the driver
    // silence; held, it sleeps until the device is let go.
    SDL_LockAudioDevice(audio_);
    // No buffer is being rendered now, so the speaker's answer is final.
    if (!speaker_.mayRest()) {
        SDL_UnlockAudioDevice(audio_);
        return;
    }
    SDL_PauseAudioDevice(audio_, 1);
    speaker_.setResting(true);
}

void SdlBackend::wakeAudio() {
    SDL_PauseAudioDevice(audio_, 0);
    // The audio thread renders its next buffer at once, with the tone already asked for.
    SDL_UnlockAudioDevice(audio_);
    speaker_.setResting(false);
}

void SdlBackend::closeAll() {
    if (audio_ != 0) {
        // Closing waits for the audio thread, which must not be held.
        if (speaker_.resting()) {
            SDL_UnlockAudioDevice(audio_);
            speaker_.setResting(false);
        }
        SDL_CloseAudioDevice(audio_);
        audio_ = 0;
    }
    destroySmooth();
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdlAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio_ = false;
    }
    if (sdlVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlVideo_ = false;
    }
    SDL_Quit();
}

int SdlBackend::videoModeQuery() {
    // 3 is the colour text mode a desktop starts in; 7 the monochrome display that fails the
    // adapter check.
    return isOpen() ? 3 : 7;
}

void SdlBackend::setGraphicsMode(const VideoMemory& video) {
    if (!isOpen()) {
        return;
    }
    video_ = &video;
    textureValid_ = false;
    videoDirty_ = true;
    nextPresentMicros_ = 0;
    // The screen just cleared is still being drawn on: shown as it is, it would be a black
    // frame, and the board would wait a frame's time behind it.
    firstPictureHeld_ = true;
}

void SdlBackend::showFirstPicture() {
    if (!firstPictureHeld_) {
        return;
    }
    firstPictureHeld_ = false;
    presentIfDue();
    if (audio_ == 0 && !sdlAudio_) {
        // After the first frame, so that the picture is not held up by the sound system.
        openAudio();
    }
}

void SdlBackend::restoreTextMode() {
    silence();
    video_ = nullptr;
    if (isOpen()) {
        SDL_HideWindow(window_);
    }
}

void SdlBackend::writeTextModeLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void SdlBackend::throwIfStopped() const {
    if (!runEnded_ && stopRequested()) {
        throw RunStopped();
    }
}

std::uint64_t SdlBackend::nowMicros() {
    static const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t counter = SDL_GetPerformanceCounter();
    return counter / frequency * 1000000 + counter % frequency * 1000000 / frequency;
}

void SdlBackend::serviceWindow() {
    if (!isOpen()) {
        return;
    }
    SDL_PumpEvents();
    handleFetchedEvents();
    presentIfDue();
}

void SdlBackend::handleFetchedEvents() {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handleEvent(event);
    }
    // A press's text follows its key-down at once, so none is coming for the held-back key.
    queuePendingKey();
}

void SdlBackend::queuePendingKey() {
    if (pendingKey_.count != 0) {
        keys_.push(pendingKey_.bytes, pendingKey_.count);
        pendingKey_ = {};
    }
}

// The characters of a square's name: a letter and a digit, asked about once both are typed.
void SdlBackend::nameSquare(const char* text) {
    for (const char* c = text; *c != '\0' && namingSquare_; ++c) {
        squareName_[static_cast<std::size_t>(squareNameLength_++)] = *c;
        if (squareNameLength_ < 2) {
            continue;
        }
        namingSquare_ = false;
        char letter = squareName_[0];
        if (letter >= 'a' && letter <= 'j') {
            letter = static_cast<char>(letter - 'a' + 'A');
        }
        const char digit = squareName_[1];
        const bool named = letter >= 'A' && letter <= 'J' && digit >= '0' && digit <= '9';
        assistRequests_.push(named ? squareQuestion(letter - 'A', digit - '0')
                                   : AssistRequest::AskNoSquare);
        assistWake_ = true;
    }
}

void SdlBackend::announce(std::string_view words) {
    if (speech_ != nullptr && !clicks_.underway()) {
        speech_->say(words);
    }
}

void SdlBackend::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_TEXTINPUT) {
        queuePendingKey();
    }
    switch (event.type) {
        case SDL_QUIT:
            requestStop();
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = event.key.keysym;
            const KeyTranslation t = translateKeyDown(k.sym, k.scancode, k.mod);
            dropText_ = t.action == KeyAction::Deliver && !t.textCounts;
            if (t.action == KeyAction::Deliver) {
                pendingKey_ = t;
            } else if (t.action == KeyAction::ToggleFullScreen && event.key.repeat == 0) {
                toggleFullScreen();
            } else if (t.action == KeyAction::ToggleAssist && event.key.repeat == 0) {
                assistRequests_.push(AssistRequest::Toggle);
                assistWake_ = true;
            } else if (t.action == KeyAction::AskHint && event.key.repeat == 0) {
                assistRequests_.push(AssistRequest::Hint);
                assistWake_ = true;
            } else if (t.action == KeyAction::Request && event.key.repeat == 0) {
                assistRequests_.push(t.request);
                assistWake_ = true;
            } else if (t.action == KeyAction::NameSquare && event.key.repeat == 0) {
                namingSquare_ = true;
                squareNameLength_ = 0;
                assistRequests_.push(AssistRequest::AskSquareName);
                assistWake_ = true;
            } else if (t.action == KeyAction::Review && event.key.repeat == 0) {
                assistRequests_.push(AssistRequest::Review);
                assistWake_ = true;
            }
            if (t.action == KeyAction::Deliver) {
                namingSquare_ = false;
            }
            break;
        }
        case SDL_KEYUP:
            dropText_ = false;
            break;
        case SDL_TEXTINPUT: {
            if (dropText_) {
                break;
            }
            // The press typed a character after all: the character counts, not the key-down.
            pendingKey_ = {};
            if (namingSquare_) {
                nameSquare(event.text.text);
                break;
            }
            std::uint8_t bytes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
            const int n = translateText(event.text.text, bytes, SDL_TEXTINPUTEVENT_TEXT_SIZE);
            for (int i = 0; i < n; ++i) {
                keys_.push(&bytes[i], 1);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            pointerMoved();
            if (event.button.button == SDL_BUTTON_LEFT) {
                clickAt(event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            pointerMoved();
            break;
        case SDL_WINDOWEVENT:
            redrawNeeded_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            textureValid_ = false;
            smoothValid_ = false;
            redrawNeeded_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            textureValid_ = false;
            destroySmooth();
            redrawNeeded_ = true;
            break;
        default:
            break;
    }
}

void SdlBackend::toggleFullScreen() {
    if (!fullScreen_) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
            fullScreen_ = true;
        }
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        // Some systems come back with a screen-sized window.
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        fullScreen_ = false;
    }
    redrawNeeded_ = true;
}

void SdlBackend::presentIfDue() {
    if (firstPictureHeld_ || (!videoDirty_ && !redrawNeeded_)) {
        return;
    }
    const std::uint64_t now = nowMicros();
    if (now < nextPresentMicros_) {
        return;
    }
    if (video_ != nullptr && videoDirty_) {
        const RowSpan rows =
            textureValid_ ? changedRows(shown_, *video_) : RowSpan{0, ScreenHeight};
        if (!rows.empty()) {
            shown_ = *video_;
            expandPicture(shown_, ArgbColours, pixels_.data());
            const SDL_Rect band{0, rows.first, ScreenWidth, rows.end - rows.first};
            SDL_UpdateTexture(texture_, &band, pixels_.data() + rows.first * ScreenWidth,
                              ScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
            textureValid_ = true;
            pendingRows_ = pendingRows_.joined(rows);
            redrawNeeded_ = true;
        }
    }
    videoDirty_ = false;
    if (!redrawNeeded_) {
        return;
    }
    redrawNeeded_ = false;
    drawPicture();
    SDL_RenderPresent(renderer_);
    // Presents never take more than about a quarter of the time, however large the screen.
    const std::uint64_t spent = nowMicros() - now;
    nextPresentMicros_ = now + std::max(FrameMicros, 4 * spent);
}

void SdlBackend::drawPicture() {
    SDL_Texture* source = nullptr;
    SDL_Rect area{};
    if (video_ != nullptr && textureValid_) {
        // In pixels, which on a high-DPI screen are more than the window's units.
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const PictureScale scale = pictureScale(width, height);
        area = {scale.area.x, scale.area.y, scale.area.width, scale.area.height};
        source = texture_;
        if (scale_ == ScaleMode::Sharp && prepareSmooth(scale)) {
            source = smooth_;
        }
    }
    pendingRows_ = {};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (source != nullptr) {
        SDL_RenderCopy(renderer_, source, nullptr, &area);
        drawAssist({area.x, area.y, area.w, area.h});
    }
}

void SdlBackend::drawAssist(const PixelRect& area) {
    if (overlay_.empty()) {
        return;
    }
    RectBatch batch(renderer_, overlay_);
    overlaySpans(overlay_, {area.x, area.y, area.width, area.height}, batch);
}

void SdlBackend::showOverlay(const Overlay& overlay) {
    if (overlay == overlay_) {
        return;
    }
    overlay_ = overlay;
    redrawNeeded_ = true;
}

bool SdlBackend::prepareSmooth(const PictureScale& scale) {
    const int width = scale.area.width;
    const int height = scale.area.height;
    if (smoothFailed_ || width <= 0 || height <= 0 || width > SharpScale::MaxWidth ||
        (maxTextureWidth_ > 0 && width > maxTextureWidth_) ||
        (maxTextureHeight_ > 0 && height > maxTextureHeight_)) {
        return false;
    }
    if (smooth_ != nullptr &&
        (sharp_.width() != width || sharp_.height() != height || sharp_.factor() != scale.factor)) {
        destroySmooth();
    }
    if (smooth_ == nullptr) {
        smooth_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
        if (smooth_ == nullptr) {
            // Not retried at every frame.
            smoothFailed_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(smooth_, SDL_BLENDMODE_NONE);
        sharp_ = SharpScale(scale.factor, width, height);
        smoothValid_ = false;
    }
    const RowSpan rows = smoothValid_ ? sharp_.outputRows(pendingRows_) : RowSpan{0, height};
    if (!rows.empty()) {
        const SDL_Rect band{0, rows.first, width, rows.end - rows.first};
        void* memory = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(smooth_, &band, &memory, &pitch) != 0) {
            destroySmooth();
            smoothFailed_ = true;
            return false;
        }
        sharp_.render(pixels_.data(), rows, static_cast<std::uint32_t*>(memory),
                      pitch / static_cast<int>(sizeof(std::uint32_t)));
        SDL_UnlockTexture(smooth_);
    }
    smoothValid_ = true;
    return true;
}

void SdlBackend::destroySmooth() {
    if (smooth_ != nullptr) {
        SDL_DestroyTexture(smooth_);
        smooth_ = nullptr;
    }
    smoothValid_ = false;
}

void SdlBackend::clickAt(int x, int y) {
    // Window units to output pixels (more of them on a high-DPI screen), then to the picture.
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PixelRect area = pictureScale(outputWidth, outputHeight).area;
    if (windowWidth <= 0 || windowHeight <= 0 || area.width <= 0 || area.height <= 0) {
        return;
    }
    const long long outputX = static_cast<long long>(x) * outputWidth / windowWidth;
    const long long outputY = static_cast<long long>(y) * outputHeight / windowHeight;
    if (outputX < area.x || outputY < area.y) {
        return;
    }
    const int pictureX = static_cast<int>((outputX - area.x) * ScreenWidth / area.width);
    const int pictureY = static_cast<int>((outputY - area.y) * ScreenHeight / area.height);
    clicks_.press(pictureX, pictureY);
}

void SdlBackend::pointerMoved() {
    pointerHideMicros_ = nowMicros() + PointerRestMicros;
    if (!pointerShown_) {
        SDL_ShowCursor(SDL_ENABLE);
        pointerShown_ = true;
    }
}

void SdlBackend::hideRestingPointer() {
    if (pointerShown_ && isOpen() && nowMicros() >= pointerHideMicros_) {
        SDL_ShowCursor(SDL_DISABLE);
        pointerShown_ = false;
    }
}

void SdlBackend::waitUntil(std::uint64_t deadlineMicros, bool untilKey) {
    showFirstPicture();
    for (;;) {
        throwIfStopped();
        // Events already fetched; the wait below fetches new ones from the system.
        if (isOpen()) {
            handleFetchedEvents();
        }
        presentIfDue();
        hideRestingPointer();
        restAudioIfSilent();
        throwIfStopped();
        if (untilKey && (!keys_.empty() || clicks_.keysPending())) {
            return;
        }
        // Once for each request, so that a waiter that leaves it waiting does not spin.
        if (untilKey && assistWake_) {
            assistWake_ = false;
            return;
        }
        const std::uint64_t now = nowMicros();
        if (now >= deadlineMicros) {
            return;
        }
        std::uint64_t wake = deadlineMicros;
        if (videoDirty_ || redrawNeeded_) {
            wake = std::min(wake, std::max(nextPresentMicros_, now));
        }
        if (pointerShown_ && isOpen()) {
            wake = std::min(wake, std::max(pointerHideMicros_, now));
        }
        const int sleepMs =
            static_cast<int>(std::clamp<std::uint64_t>((wake - now + 999) / 1000, 1, MaxSleepMs));
        SDL_Event event;
        if (!isOpen()) {
            SDL_Delay(static_cast<Uint32>(sleepMs));
        } else {
            const int got = SDL_WaitEventTimeout(&event, sleepMs);
            // The wait has just looked at the system's events.
            nextPumpMicros_ = nowMicros() + PumpMicros;
            if (got != 0) {
                handleEvent(event);
            }
        }
    }
}

// A click's keys come before the keyboard's, one at a time.
bool SdlBackend::keyAvailable() {
    throwIfStopped();
    if (clicks_.pending()) {
        return clicks_.look();
    }
    if (keys_.empty()) {
        serviceWindow();
        throwIfStopped();
        if (clicks_.pending()) {
            return clicks_.look();
        }
    }
    return !keys_.empty();
}

bool SdlBackend::waitForKey(int maxMs) {
    // A click's keys follow one another without a wait.
    if (maxMs <= 0 || clicks_.pending()) {
        return keyAvailable();
    }
    throwIfStopped();
    if (keys_.empty()) {
        waitUntil(nowMicros() + static_cast<std::uint64_t>(maxMs) * 1000, true);
    }
    if (clicks_.pending()) {
        return clicks_.look();
    }
    return !keys_.empty();
}

std::uint8_t SdlBackend::readKey() {
    for (;;) {
        if (clicks_.pending()) {
            return clicks_.read();
        }
        if (!keys_.empty()) {
            return keys_.pop();
        }
        waitUntil(nowMicros() + MaxSleepMs * 1000, true);
    }
}

void SdlBackend::tone(int hz) {
    speaker_.setTone(hz);
    if (speaker_.mustWake()) {
        wakeAudio();
    }
}

void SdlBackend::silence() {
    speaker_.setTone(0);
}

void SdlBackend::delayMs(int ms) {
    const std::uint64_t start = nowMicros();
    waitUntil(start + static_cast<std::uint64_t>(std::max(ms, 0)) * 1000, false);
}

TimeOfDay SdlBackend::timeOfDay() {
    throwIfStopped();
    const std::uint64_t now = nowMicros();
    if (now >= nextPumpMicros_ || ((videoDirty_ || redrawNeeded_) && now >= nextPresentMicros_)) {
        nextPumpMicros_ = now + PumpMicros;
        serviceWindow();
        throwIfStopped();
    }
    const auto clock = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(clock);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(clock.time_since_epoch()).count() %
        1000000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(micros / 10000)};
}

void SdlBackend::showStatus(std::string_view status) {
    if (!isOpen()) {
        return;
    }
    // A status comes with a picture the person is meant to see, even before a long search.
    showFirstPicture();
    std::size_t length = std::min(status.size(), title_.size() - 1);
    // A cut title ends at a whole character.
    while (length < status.size() && length > 0 &&
           (static_cast<unsigned char>(status[length]) & 0xC0) == 0x80) {
        --length;
    }
    if (std::string_view(title_.data()) == status.substr(0, length)) {
        return;
    }
    status.copy(title_.data(), length);
    title_[length] = '\0';
    SDL_SetWindowTitle(window_, title_.data());
}

void SdlBackend::audioCallback(void* self, Uint8* stream, int length) {
    static_cast<SdlBackend*>(self)->speaker_.fill(reinterpret_cast<std::int16_t*>(stream),
                                                  length / static_cast<int>(sizeof(std::int16_t)));
}

}  // namespace orvak
