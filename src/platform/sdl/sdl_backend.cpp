#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string_view>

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
    window_ = SDL_CreateWindow("ORVAK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        fail("cannot open a window");
        return false;
    }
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
    // The 320 x 200 picture fills a 320 x 240 logical area: the monitor's 4:3 shape, each
    // pixel 1.2 times as tall as wide, centred with black bars in any other window shape.
    SDL_RenderSetLogicalSize(renderer_, ScreenWidth, 240);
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
    wave_ = SquareWave(obtained.freq);
    SDL_PauseAudioDevice(audio_, 0);
}

void SdlBackend::closeAll() {
    if (audio_ != 0) {
        SDL_CloseAudioDevice(audio_);
        audio_ = 0;
    }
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
    if (stopRequested()) {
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
            std::uint8_t bytes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
            const int n = translateText(event.text.text, bytes, SDL_TEXTINPUTEVENT_TEXT_SIZE);
            for (int i = 0; i < n; ++i) {
                keys_.push(&bytes[i], 1);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            redrawNeeded_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            textureValid_ = false;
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
    if (!videoDirty_ && !redrawNeeded_) {
        return;
    }
    const std::uint64_t now = nowMicros();
    if (now < nextPresentMicros_) {
        return;
    }
    if (video_ != nullptr && videoDirty_) {
        videoDirty_ = false;
        if (!textureValid_ || std::memcmp(shown_.data(), video_->data(), shown_.size()) != 0) {
            shown_ = *video_;
            expandPicture(shown_, pixels_.data());
            SDL_UpdateTexture(texture_, nullptr, pixels_.data(),
                              ScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
            textureValid_ = true;
            redrawNeeded_ = true;
        }
    }
    videoDirty_ = false;
    if (!redrawNeeded_) {
        return;
    }
    redrawNeeded_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (video_ != nullptr && textureValid_) {
        const SDL_Rect whole{0, 0, ScreenWidth, 240};
        SDL_RenderCopy(renderer_, texture_, nullptr, &whole);
    }
    SDL_RenderPresent(renderer_);
    // Presents never take more than about a quarter of the time, however large the screen.
    const std::uint64_t spent = nowMicros() - now;
    nextPresentMicros_ = now + std::max(FrameMicros, 4 * spent);
}

void SdlBackend::waitUntil(std::uint64_t deadlineMicros, bool untilKey) {
    for (;;) {
        throwIfStopped();
        // Events already fetched; the wait below fetches new ones from the system.
        if (isOpen()) {
            handleFetchedEvents();
        }
        presentIfDue();
        throwIfStopped();
        if (untilKey && !keys_.empty()) {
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

bool SdlBackend::keyAvailable() {
    throwIfStopped();
    if (keys_.empty()) {
        serviceWindow();
        throwIfStopped();
    }
    return !keys_.empty();
}

bool SdlBackend::waitForKey(int maxMs) {
    if (maxMs <= 0) {
        return keyAvailable();
    }
    throwIfStopped();
    if (keys_.empty()) {
        waitUntil(nowMicros() + static_cast<std::uint64_t>(maxMs) * 1000, true);
    }
    return !keys_.empty();
}

std::uint8_t SdlBackend::readKey() {
    while (keys_.empty()) {
        waitUntil(nowMicros() + MaxSleepMs * 1000, true);
    }
    return keys_.pop();
}

void SdlBackend::tone(int hz) {
    toneHz_.store(hz, std::memory_order_relaxed);
}

void SdlBackend::silence() {
    toneHz_.store(0, std::memory_order_relaxed);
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

void SdlBackend::audioCallback(void* self, Uint8* stream, int length) {
    auto* backend = static_cast<SdlBackend*>(self);
    backend->wave_.setTarget(backend->toneHz_.load(std::memory_order_relaxed));
    backend->wave_.render(reinterpret_cast<std::int16_t*>(stream),
                          length / static_cast<int>(sizeof(std::int16_t)));
}

}  // namespace orvak
