#include "platform/headless/headless_backend.h"

#include <algorithm>

#include "platform/headless/png.h"

namespace orvak {
namespace {

constexpr long long DayMs = 24LL * 60 * 60 * 1000;
constexpr int GraphicsMode = 4;
constexpr std::uint8_t Esc = 27;

}  // namespace

HeadlessBackend::HeadlessBackend(TimeOfDay start) {
    setTimeOfDay(start);
    // Room for a long game's tones, so the log rarely grows while a game runs.
    tones_.reserve(4096);
}

void HeadlessBackend::queueKey(std::uint8_t code) {
    script_.push_back({false, false, code, 0});
}

void HeadlessBackend::queueExtendedKey(std::uint8_t scanCode) {
    script_.push_back({false, true, scanCode, 0});
}

// A negative wait counts as none.
void HeadlessBackend::queueWait(int ms) {
    script_.push_back({true, false, 0, ms < 0 ? 0 : ms});
}

void HeadlessBackend::queueClick(Square square) {
    // The square travels as its index in the code byte; squareOf turns it back when the step is
    // taken.
    script_.push_back({false, false, static_cast<std::uint8_t>(index(square)), 0, true});
}

void HeadlessBackend::queueAssistRequest(AssistRequest request) {
    script_.push_back({false, false, static_cast<std::uint8_t>(request), 0, false, true});
}

void HeadlessBackend::queueText(std::string_view text) {
    for (const char c : text) {
        queueKey(static_cast<std::uint8_t>(c));
    }
}

bool HeadlessBackend::scriptFinished() const {
    // Taking an extended key moves next_ past it while its scan code is still held back, and a
    // click's step is passed before its bytes are read, so next_ alone does not tell.
    return next_ == script_.size() && pendingScanCode_ < 0 && !clicks_.keysPending();
}

void HeadlessBackend::setTimeOfDay(TimeOfDay time) {
    const long long ms =
        ((time.hour * 60LL + time.minute) * 60 + time.second) * 1000 + time.hundredths * 10LL;
    // The remainder of a negative number is negative or zero, so a day is added before the second
    // remainder: hour -1 gives -3600000, then 82800000, which is 23:00.
    dayMs_ = ((ms % DayMs) + DayMs) % DayMs;
}

void HeadlessBackend::setVideoMode(int mode) {
    textMode_ = mode;
}

FileWriteResult HeadlessBackend::savePng(const std::string& path, int scale) const {
    if (video_ == nullptr) {
        return writePng(VideoMemory{}, path, scale);
    }
    return writePng(*video_, path, scale);
}

int HeadlessBackend::videoModeQuery() {
    return graphicsOn_ ? GraphicsMode : textMode_;
}

void HeadlessBackend::setGraphicsMode(const VideoMemory& video) {
    graphicsOn_ = true;
    // Only the address is kept, so the video memory must outlive every later call of video and
    // savePng.
    video_ = &video;
}

// Back to the mode the machine started in; the last picture stays readable for savePng.
void HeadlessBackend::restoreTextMode() {
    graphicsOn_ = false;
}

void HeadlessBackend::writeTextModeLine(std::string_view line) {
    textLines_.emplace_back(line);
}

void HeadlessBackend::videoChanged() {
    ++videoChanges_;
}

bool HeadlessBackend::keyAvailable() {
    if (pendingScanCode_ >= 0) {
        return true;
    }
    if (clicks_.pending()) {
        if (clicks_.look()) {
            return true;
        }
        advance(LookMs);
        return false;
    }
    if (blindLooks_ > 0) {
        --blindLooks_;
        advance(LookMs);
        return false;
    }
    while (next_ < script_.size()) {
        const Step& step = script_[next_];
        if (step.isAssistRequest) {
            ++next_;
            assistRequests_.push(static_cast<AssistRequest>(step.code));
            advance(LookMs);
            return false;
        }
        if (step.isClick) {
            ++next_;
            if (pressOn(squareOf(step.code))) {
                return clicks_.look();
            }
            advance(LookMs);
            return false;
        }
        if (!step.isWait) {
            return true;
        }
        if (waitEnd_ < 0) {
            waitEnd_ = elapsedMs_ + step.ms;
        }
        if (elapsedMs_ < waitEnd_) {
            advance(LookMs);
            return false;
        }
        waitEnd_ = -1;
        ++next_;
    }
    throw ScriptExhausted();
}

// The time of all but the last of the looks the wait stands for passes first; the last is an
// ordinary look, so that a back end built on this one sees every look through keyAvailable.
bool HeadlessBackend::waitForKey(int maxMs) {
    // The same conditions under which keyAvailable would reach a wait step first. Starting the
    // wait while empty looks are still due would end it too early.
    const bool waiting = pendingScanCode_ < 0 && blindLooks_ == 0 && !clicks_.pending() &&
                         next_ < script_.size() && script_[next_].isWait;
    if (waiting) {
        if (waitEnd_ < 0) {
            waitEnd_ = elapsedMs_ + script_[next_].ms;
        }
        if (elapsedMs_ < waitEnd_) {
            // Both counts round up to whole looks. With 25 ms left and maxMs 15, looksLeft is 3
            // and looksWaited 2, so two looks' time passes. The clamp makes a maxMs of zero or
            // less one look; looksLeft is at least 1 here, so its bounds are in order.
            const long long looksLeft = (waitEnd_ - elapsedMs_ + LookMs - 1) / LookMs;
            const long long looksWaited = (std::max(maxMs, 0) + LookMs - 1) / LookMs;
            const long long looks =
                waitsPassWhole_ ? looksLeft : std::clamp(looksWaited, 1LL, looksLeft);
            advance((looks - 1) * LookMs);
        }
    }
    return keyAvailable();
}

// A read without a look first waits: the rest of any wait step passes, then the next key
// comes.
std::uint8_t HeadlessBackend::readKey() {
    if (pendingScanCode_ >= 0) {
        const auto scanCode = static_cast<std::uint8_t>(pendingScanCode_);
        pendingScanCode_ = -1;
        blindLooks_ = 1;
        return scanCode;
    }
    if (clicks_.pending()) {
        return readClickByte();
    }
    blindLooks_ = 0;
    while (next_ < script_.size()) {
        const Step step = script_[next_];
        ++next_;
        if (step.isClick) {
            if (pressOn(squareOf(step.code))) {
                return readClickByte();
            }
            continue;
        }
        if (step.isWait) {
            const long long end = waitEnd_ < 0 ? elapsedMs_ + step.ms : waitEnd_;
            waitEnd_ = -1;
            if (end > elapsedMs_) {
                advance(end - elapsedMs_);
            }
            continue;
        }
        if (step.extended) {
            pendingScanCode_ = step.code;
            return Esc;
        }
        blindLooks_ = step.code == Esc ? 2 : 1;
        return step.code;
    }
    throw ScriptExhausted();
}

// A click of the script reaches the board clicks as a person's would, a press of the pointer in
// the picture's pixels: the centre of the square's cell as the board is shown at that moment.
bool HeadlessBackend::pressOn(Square square) {
    int column = 0;
    int row = 0;
    screenCellOf(square, clicks_.upright(), column, row);
    return clicks_.press(cellLeft(column) + SquareWidth / 2, cellTop(row) + SquareHeight / 2);
}

std::uint8_t HeadlessBackend::readClickByte() {
    const std::uint8_t byte = clicks_.read();
    // Between the bytes of one click no empty look is due, or the reader would take the click's
    // keys apart.
    blindLooks_ = clicks_.pending() ? 0 : 1;
    return byte;
}

// A new tone ends the one sounding.
void HeadlessBackend::tone(int hz) {
    // closeTone reads the old frequency and start, so it must run before they are overwritten.
    closeTone();
    soundingHz_ = hz;
    toneStart_ = elapsedMs_;
}

void HeadlessBackend::silence() {
    closeTone();
}

void HeadlessBackend::delayMs(int ms) {
    if (ms > 0) {
        advance(ms);
    }
}

TimeOfDay HeadlessBackend::timeOfDay() {
    // Time below a hundredth is cut off. 45296780 ms is 4529678 hundredths, which gives
    // 12:34:56.78.
    const long long hundredths = dayMs_ / 10;
    return {static_cast<int>(hundredths / 360000), static_cast<int>(hundredths / 6000 % 60),
            static_cast<int>(hundredths / 100 % 60), static_cast<int>(hundredths % 100)};
}

void HeadlessBackend::showStatus(std::string_view status) {
    // copy stops at the size of the array and returns the number of bytes it took, so a longer
    // status is cut and needs no ending zero.
    statusLength_ = status.copy(status_.data(), status_.size());
}

void HeadlessBackend::advance(long long ms) {
    elapsedMs_ += ms;
    // One remainder is enough here, as dayMs_ is never negative and the callers pass no negative
    // time.
    dayMs_ = (dayMs_ + ms) % DayMs;
}

void HeadlessBackend::closeTone() {
    // Frequency 0 means silence, so a second silence, or tone(0), logs nothing.
    if (soundingHz_ != 0) {
        tones_.push_back({soundingHz_, static_cast<int>(elapsedMs_ - toneStart_)});
        soundingHz_ = 0;
    }
}

}  // namespace orvak
