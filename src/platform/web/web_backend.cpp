#include "platform/web/web_backend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "model/square_name.h"
#include "model/texts.h"
#include "platform/overlay.h"
#include "platform/web/web_keys.h"

// The page's side of the back end. Module.orvakAudio (an AudioContext, a square-wave
// oscillator and its gain) is made by the page on the first key or click, since browsers keep
// audio off until then; Module.orvakToneLog, when the page keeps one, gets every tone call.
// The pieces are JavaScript, which the C++ formatter would break.
// clang-format off

// Gives the page back to the browser until a key or pointer press arrives or ms have passed.
EM_JS(void, orvak_web_wait, (int ms), {
    if (Module.orvakLooks !== undefined) {
        Module.orvakLooks++;
    }
    Asyncify.handleSleep(function(wakeUp) {
        var done = false;
        var timer = 0;
        var finish = function() {
            if (done) {
                return;
            }
            done = true;
            clearTimeout(timer);
            Module.orvakWake = null;
            wakeUp();
        };
        timer = setTimeout(finish, ms);
        Module.orvakWake = finish;
    });
});

// Ends a wait once the event handler that calls this has returned.
EM_JS(void, orvak_web_notify, (), {
    var wake = Module.orvakWake;
    if (wake) {
        Promise.resolve().then(wake);
    }
});

// The picture goes into the page's 320 x 200 canvas, which the page scales onto the screen.
EM_JS(void, orvak_web_draw, (const std::uint8_t* rgba, int size), {
    var canvas = Module.orvakCanvas;
    if (!canvas) {
        canvas = Module.orvakCanvas = window.orvakSharpScale.picture;
        Module.orvakContext = canvas.getContext('2d', {alpha : false});
        Module.orvakImage = Module.orvakContext.createImageData(canvas.width, canvas.height);
    }
    Module.orvakImage.data.set(HEAPU8.subarray(rgba, rgba + size));
    Module.orvakContext.putImageData(Module.orvakImage, 0, 0);
    window.orvakSharpScale.present();
    if (Module.orvakFirstFrame) {
        Module.orvakFirstFrame();
        Module.orvakFirstFrame = null;
    }
});

// A square wave at hz, or silence for 0, with ramps of a few milliseconds so that switching
// never clicks. A silent context is suspended, so that it costs nothing while the game waits.
EM_JS(void, orvak_web_tone, (int hz), {
    if (Module.orvakToneLog) {
        Module.orvakToneLog.push({hz : hz, at : performance.now()});
    }
    var audio = Module.orvakAudio;
    if (!audio) {
        return;
    }
    var ramp = 0.004;
    var level = 0.06;
    var gain = audio.gain.gain;
    var now = audio.context.currentTime;
    clearTimeout(audio.suspendTimer);
    gain.cancelScheduledValues(now);
    gain.setValueAtTime(gain.value, now);
    if (hz > 0) {
        if (audio.context.state !== 'running') {
            audio.context.resume().catch(function(){});
        }
        audio.oscillator.frequency.setValueAtTime(hz, now);
        gain.linearRampToValueAtTime(level, now + ramp);
    } else {
        gain.linearRampToValueAtTime(0, now + ramp);
        audio.suspendTimer = setTimeout(
            function() { audio.context.suspend().catch(function(){}); }, 100);
    }
});

// The local time of day in hundredths of a second since midnight. The zone's offset is looked
// up once a minute, since the search asks for the time constantly.
EM_JS(int, orvak_web_time_of_day, (), {
    var now = Date.now();
    if (!(now < Module.orvakZoneUntil)) {
        Module.orvakZoneOffset = new Date(now).getTimezoneOffset() * 60000;
        Module.orvakZoneUntil = now - now % 60000 + 60000;
    }
    var day = 86400000;
    var local = ((now - Module.orvakZoneOffset) % day + day) % day;
    return Math.floor(local / 10);
});

EM_JS(void, orvak_web_listen_pointer, (), {
    var canvas = document.getElementById('screen');
    Module.orvakPointer = function(event) {
        if (!event.isPrimary || event.button !== 0) {
            return;
        }
        var box = canvas.getBoundingClientRect();
        var x = Math.floor((event.clientX - box.left) * 320 / box.width);
        var y = Math.floor((event.clientY - box.top) * 200 / box.height);
        Module._orvak_web_pointer(x, y);
    };
    canvas.addEventListener('pointerdown', Module.orvakPointer);
});

EM_JS(void, orvak_web_unlisten_pointer, (), {
    document.getElementById('screen').removeEventListener('pointerdown', Module.orvakPointer);
});

EM_JS(void, orvak_web_toggle_full_screen, (), {
    if (Module.orvakToggleFullScreen) {
        Module.orvakToggleFullScreen();
    }
});

EM_JS(void, orvak_web_status, (const char* text, int length), {
    var line = document.getElementById('status');
    if (line) {
        line.textContent = UTF8ToString(text, length);
    }
});

// The status as the page's title and as the visible line beside the picture, where the page
// may add notices of its own (Module.orvakShowStatus).
EM_JS(void, orvak_web_show_status, (const char* text, int length), {
    var status = UTF8ToString(text, length);
    if (Module.orvakShowStatus) {
        Module.orvakShowStatus(status);
        return;
    }
    document.title = status;
    var line = document.getElementById('status');
    if (line) {
        line.textContent = status;
    }
});

// The assist layer's canvas, laid over the picture at the screen's own resolution and letting
// the pointer through to it: made on first use, fitted to the picture's box, cleared; its size
// in pixels is written to width and height.
EM_JS(void, orvak_web_assist_begin, (int* width, int* height), {
    var screen = document.getElementById('screen');
    var overlay = Module.orvakAssistCanvas;
    if (!overlay) {
        overlay = Module.orvakAssistCanvas = document.createElement('canvas');
        overlay.id = 'assist';
        overlay.setAttribute('aria-hidden', 'true');
        overlay.style.position = 'absolute';
        overlay.style.pointerEvents = 'none';
        document.body.appendChild(overlay);
        var refit = function() {
            if (Module._orvak_web_assist_redraw) {
                Module._orvak_web_assist_redraw();
            }
        };
        new ResizeObserver(refit).observe(screen);
        addEventListener('resize', refit);
        document.addEventListener('fullscreenchange', refit);
    }
    var box = screen.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    overlay.style.left = (box.left + scrollX) + 'px';
    overlay.style.top = (box.top + scrollY) + 'px';
    overlay.style.width = box.width + 'px';
    overlay.style.height = box.height + 'px';
    overlay.width = Math.max(1, Math.round(box.width * ratio));
    overlay.height = Math.max(1, Math.round(box.height * ratio));
    overlay.getContext('2d').clearRect(0, 0, overlay.width, overlay.height);
    HEAP32[width >> 2] = overlay.width;
    HEAP32[height >> 2] = overlay.height;
});

// Rows of pixels of the assist layer: count groups of colour (0xRRGGBB), x, y and width.
EM_JS(void, orvak_web_assist_spans, (const int* spans, int count), {
    var context = Module.orvakAssistCanvas.getContext('2d');
    var colour = -1;
    for (var i = 0; i < count; ++i) {
        var at = (spans >> 2) + 4 * i;
        if (HEAP32[at] !== colour) {
            colour = HEAP32[at];
            context.fillStyle = '#' + (0x1000000 + colour).toString(16).slice(1);
        }
        context.fillRect(HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3], 1);
    }
});

// Words for a screen reader, handed to the page's live region.
EM_JS(void, orvak_web_announce, (const char* text, int length), {
    if (Module.orvakAnnounce) {
        Module.orvakAnnounce(UTF8ToString(text, length));
    }
});

// Move entry's cursor and the piece held, by name ("E1"; empty for none, both empty once entry
// has ended), to the page (Module.orvakCursor), which keeps the board's words in step.
EM_JS(void, orvak_web_cursor, (const char* cursor, int cursorLength, const char* held,
                               int heldLength), {
    if (Module.orvakCursor) {
        Module.orvakCursor(UTF8ToString(cursor, cursorLength), UTF8ToString(held, heldLength));
    }
});

// Why a typed move was not played, shown beside the page's field (Module.orvakTypedNote).
EM_JS(void, orvak_web_typed_note, (const char* text, int length), {
    if (Module.orvakTypedNote) {
        Module.orvakTypedNote(UTF8ToString(text, length));
    }
});

// clang-format on

namespace orvak {
namespace {

// A reason told for a typed move, put together without the heap.
class Reason {
  public:
    void add(std::string_view words) {
        const std::size_t room = text_.size() - length_;
        const std::size_t count = std::min(words.size(), room);
        std::copy_n(words.data(), count, text_.data() + length_);
        length_ += count;
    }
    void add(char c) { add(std::string_view(&c, 1)); }
    std::string_view view() const { return {text_.data(), length_}; }

  private:
    std::array<char, 128> text_{};
    std::size_t length_ = 0;
};

// How long a read that finds no key gives the page back before it looks again.
constexpr int ReadWaitMs = 1000;

EM_BOOL onKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* /*user*/) {
    WebBackend* backend = WebBackend::active();
    if (backend == nullptr) {
        return EM_FALSE;
    }
    const WebModifiers modifiers{event->shiftKey != 0, event->ctrlKey != 0, event->altKey != 0,
                                 event->metaKey != 0};
    const WebKey key = translateWebKey(event->key, event->code, modifiers, backend->gameKeys());
    switch (key.action) {
        case WebKeyAction::Deliver:
            backend->pressKey(key.bytes, key.count);
            return EM_TRUE;
        case WebKeyAction::DeliverAndPass:
            backend->pressKey(key.bytes, key.count);
            return EM_FALSE;
        case WebKeyAction::ToggleFullScreen:
            if (event->repeat == 0) {
                orvak_web_toggle_full_screen();
            }
            return EM_TRUE;
        case WebKeyAction::Review:
            if (event->repeat == 0) {
                backend->requestAssist(AssistRequest::Review);
            }
            return EM_TRUE;
        case WebKeyAction::None:
            break;
    }
    return EM_FALSE;
}

// The overlay's spans handed to the page in batches.
class SpanBatch final : public OverlaySpanSink {
  public:
    explicit SpanBatch(const Overlay& overlay) : overlay_(overlay) {}
    ~SpanBatch() { flush(); }
    SpanBatch(const SpanBatch&) = delete;
    SpanBatch& operator=(const SpanBatch&) = delete;
    void span(const OverlaySpan& span) override {
        if (count_ == Capacity) {
            flush();
        }
        int* at = &spans_[static_cast<std::size_t>(4 * count_++)];
        at[0] = static_cast<int>(overlay_.palette[span.colour % Overlay::MaxColours]);
        at[1] = span.x;
        at[2] = span.y;
        at[3] = span.width;
    }

  private:
    static constexpr int Capacity = 1024;
    void flush() {
        if (count_ > 0) {
            orvak_web_assist_spans(spans_.data(), count_);
            count_ = 0;
        }
    }
    const Overlay& overlay_;
    std::array<int, 4 * Capacity> spans_{};
    int count_ = 0;
};

}  // namespace

WebBackend* WebBackend::active_ = nullptr;

WebBackend::WebBackend(GameKeyTest gameKeys) : gameKeys_(gameKeys) {
    active_ = this;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKeyDown);
    orvak_web_listen_pointer();
}

WebBackend::~WebBackend() {
    stopListening();
    active_ = nullptr;
}

void WebBackend::stopListening() {
    if (active_ != this) {
        return;
    }
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    orvak_web_unlisten_pointer();
    silence();
    active_ = nullptr;
}

// Shown at the program's first wait or status, once the screen cleared here has been drawn
// on: the page's first picture is the board, never a black frame before it.
void WebBackend::setGraphicsMode(const VideoMemory& video) {
    video_ = &video;
    shownValid_ = false;
    videoDirty_ = true;
}

void WebBackend::restoreTextMode() {
    // The page keeps showing the last picture.
    silence();
}

void WebBackend::writeTextModeLine(std::string_view line) {
    orvak_web_status(line.data(), static_cast<int>(line.size()));
}

void WebBackend::showStatus(std::string_view status) {
    orvak_web_show_status(status.data(), static_cast<int>(status.size()));
    // A new status is a moment the person should see, such as the last move's record line before
    // the computer thinks: the page paints now, since the search itself never gives the browser
    // the thread.
    present();
    emscripten_sleep(0);
}

// The cursor's steps on a click's way are not said, only what its last key does.
void WebBackend::announce(std::string_view words) {
    if (clicks_.underway()) {
        return;
    }
    orvak_web_announce(words.data(), static_cast<int>(words.size()));
}

void WebBackend::present() {
    if (video_ == nullptr || !videoDirty_) {
        return;
    }
    videoDirty_ = false;
    if (shownValid_ && std::memcmp(shown_.data(), video_->data(), shown_.size()) == 0) {
        return;
    }
    shown_ = *video_;
    shownValid_ = true;
    expandPicture(shown_, CanvasColours, rgba_.data());
    orvak_web_draw(reinterpret_cast<const std::uint8_t*>(rgba_.data()),
                   static_cast<int>(sizeof rgba_));
}

void WebBackend::showOverlay(const Overlay& overlay) {
    if (assistShown_ && overlay == overlay_) {
        return;
    }
    overlay_ = overlay;
    drawAssist();
}

void WebBackend::drawAssist() {
    if (!assistShown_ && overlay_.empty()) {
        return;
    }
    int width = 0;
    int height = 0;
    orvak_web_assist_begin(&width, &height);
    assistShown_ = true;
    SpanBatch batch(overlay_);
    overlaySpans(overlay_, {0, 0, width, height}, batch);
}

void WebBackend::requestAssist(AssistRequest request) {
    assistRequests_.push(request);
    orvak_web_notify();
}

void WebBackend::pressKey(const std::uint8_t* bytes, int count) {
    clicks_.clear();
    typed_.clear();
    keys_.push(bytes, count);
    orvak_web_notify();
}

void WebBackend::pointerPressed(int x, int y) {
    typed_.clear();
    if (clicks_.press(x, y)) {
        orvak_web_notify();
    }
}

void WebBackend::typeMove(std::string_view text) {
    lastTyped_ = readTypedMove(text);
    Reason reason;
    switch (lastTyped_.text) {
        case TypedText::Move: {
            const TypedOutcome outcome = typed_.start(lastTyped_, clicks_);
            if (outcome == TypedOutcome::Going) {
                orvak_web_notify();
            }
            tellTyped(outcome);
            return;
        }
        case TypedText::NotTwo:
            reason.add(texts::TypedMoveShape);
            break;
        case TypedText::NotASquare:
            for (const char c : lastTyped_.word.substr(0, 8)) {
                reason.add(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
            }
            reason.add(texts::TypedMoveNotASquare);
            break;
        case TypedText::SameSquare:
            reason.add(texts::TypedMoveSameSquare);
            break;
    }
    tellReason(reason.view());
}

void WebBackend::tellTyped(TypedOutcome outcome) {
    Reason reason;
    switch (outcome) {
        case TypedOutcome::Going:
            return;
        case TypedOutcome::NotNow:
            reason.add(texts::TypedMoveNotNow);
            break;
        case TypedOutcome::NotPickedUp:
        case TypedOutcome::NotPutDown: {
            const auto from = squareName(lastTyped_.from);
            const auto to = squareName(lastTyped_.to);
            reason.add({from.data(), from.size()});
            reason.add(' ');
            reason.add({to.data(), to.size()});
            reason.add(texts::TypedMoveNotPlayed);
            break;
        }
    }
    tellReason(reason.view());
}

void WebBackend::tellReason(std::string_view reason) {
    orvak_web_typed_note(reason.data(), static_cast<int>(reason.size()));
    announce(reason);
}

void WebBackend::entryReported(Square cursor, Square selected) {
    typed_.entryChanged(cursor, selected);
    const auto cursorName = squareName(cursor);
    const auto heldName = squareName(selected);
    const bool entering = cursor != squareOf(0);
    const bool holding = selected != squareOf(0);
    orvak_web_cursor(cursorName.data(), entering ? 2 : 0, heldName.data(), holding ? 2 : 0);
}

void WebBackend::advanceTyped() {
    const TypedOutcome outcome = typed_.advance(clicks_);
    tellTyped(outcome);
}

bool WebBackend::keyAvailable() {
    if (clicks_.pending()) {
        return clicks_.look();
    }
    return !keys_.empty();
}

bool WebBackend::waitForKey(int maxMs) {
    // A wait for a key comes once the last key has been handled: the moment for a typed move's
    // next click, since the last one's Enter has done what it does.
    advanceTyped();
    // A click's keys follow one another without a wait.
    if (clicks_.pending() || !keys_.empty() || maxMs <= 0) {
        return keyAvailable();
    }
    present();
    orvak_web_wait(maxMs);
    return keyAvailable();
}

std::uint8_t WebBackend::readKey() {
    for (;;) {
        if (clicks_.pending()) {
            return clicks_.read();
        }
        if (!keys_.empty()) {
            return keys_.pop();
        }
        present();
        orvak_web_wait(ReadWaitMs);
    }
}

void WebBackend::tone(int hz) {
    orvak_web_tone(hz);
}

void WebBackend::silence() {
    orvak_web_tone(0);
}

void WebBackend::delayMs(int ms) {
    present();
    emscripten_sleep(static_cast<unsigned>(ms > 0 ? ms : 0));
}

TimeOfDay WebBackend::timeOfDay() {
    const int hundredths = orvak_web_time_of_day();
    return {hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100};
}

}  // namespace orvak

extern "C" {

EMSCRIPTEN_KEEPALIVE void orvak_web_pointer(int x, int y) {
    if (orvak::WebBackend* backend = orvak::WebBackend::active()) {
        backend->pointerPressed(x, y);
    }
}

// The page's assist switch and hint entry: a request as AssistRequest numbers it.
EMSCRIPTEN_KEEPALIVE void orvak_web_assist_request(int request) {
    if (orvak::WebBackend* backend = orvak::WebBackend::active()) {
        backend->requestAssist(static_cast<orvak::AssistRequest>(request));
    }
}

// The assist layer drawn afresh, after the picture's box has moved or changed size.
EMSCRIPTEN_KEEPALIVE void orvak_web_assist_redraw() {
    if (orvak::WebBackend* backend = orvak::WebBackend::active()) {
        backend->drawAssist();
    }
}

// A move typed in the page's field, as UTF-8 in the buffer the page wrote it to.
EMSCRIPTEN_KEEPALIVE char* orvak_web_typed_move_buffer() {
    static char typed[64];
    return typed;
}
EMSCRIPTEN_KEEPALIVE void orvak_web_type_move() {
    if (orvak::WebBackend* backend = orvak::WebBackend::active()) {
        const char* typed = orvak_web_typed_move_buffer();
        backend->typeMove({typed, std::strlen(typed)});
    }
}

// A key from the page's own buttons: an ordinary code, or a scan code when extended.
EMSCRIPTEN_KEEPALIVE void orvak_web_button(int code, int extended) {
    if (orvak::WebBackend* backend = orvak::WebBackend::active()) {
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(extended != 0 ? 27 : code),
                                       static_cast<std::uint8_t>(code)};
        backend->pressKey(extended != 0 ? bytes : bytes + 1, extended != 0 ? 2 : 1);
    }
}
}
