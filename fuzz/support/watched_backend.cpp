/*
 * Runs the headless machine with a source of keys that is asked for more while the program runs. A
 * look for a key on a dry script raises ScriptExhausted; it is caught here, the source gets a
 * chance to queue keys, and the look is repeated. Changes of the picture lead to a check of the
 * panel, and the first problem is kept.
 */
#include "watched_backend.h"

#include "machinery_scope.h"

namespace orvak::reliability {

void WatchedBackend::notePanel() {
    const test_support::MachineryScope scope;
    if (platform_ != nullptr) {
        layout_.notePanel(*platform_);
    }
}

// True when the source queued at least one step.
bool WatchedBackend::typeMore() {
    if (keys_ == nullptr) {
        return false;
    }
    keys_->typeMore(*this);
    return !scriptFinished();
}

// Only a look that finds the script dry asks for more: the looks right after a key (which find
// nothing) come first, so the source sees the key's effect before it decides.
bool WatchedBackend::keyAvailable() {
    const test_support::MachineryScope scope;
    try {
        return HeadlessBackend::keyAvailable();
    } catch (const ScriptExhausted&) {
        if (!typeMore()) {
            // Nothing was queued, so the exception goes on to the program and ends the run.
            throw;
        }
    }
    // This second look stands outside the try block, so the source is asked at most once per call.
    return HeadlessBackend::keyAvailable();
}

std::uint8_t WatchedBackend::readKey() {
    const test_support::MachineryScope scope;
    try {
        return HeadlessBackend::readKey();
    } catch (const ScriptExhausted&) {
        if (!typeMore()) {
            throw;
        }
    }
    return HeadlessBackend::readKey();
}

void WatchedBackend::noteLayoutProblem(std::string problem) {
    // Later problems are dropped, so the one reported is the earliest seen.
    if (!problem.empty() && !layoutFault_.has_value()) {
        layoutFault_ = std::move(problem);
    }
}

void WatchedBackend::lookAtBoardArea() {
    // This can run inside keyAvailable or readKey, where a scope is already open; the depth is a
    // count, so nesting does no harm.
    const test_support::MachineryScope scope;
    if (platform_ != nullptr) {
        noteLayoutProblem(LayoutWatch::checkBoardArea(*platform_));
    }
}

void WatchedBackend::videoChanged() {
    const test_support::MachineryScope scope;
    HeadlessBackend::videoChanged();
    // After a first fault the panel is not compared any more, as a second one would not be kept.
    if (platform_ != nullptr && !layoutFault_.has_value()) {
        noteLayoutProblem(layout_.checkPanel(*platform_));
    }
}

void WatchedBackend::tone(int hz) {
    const test_support::MachineryScope scope;
    HeadlessBackend::tone(hz);
}

void WatchedBackend::silence() {
    const test_support::MachineryScope scope;
    HeadlessBackend::silence();
}

void WatchedBackend::delayMs(int ms) {
    const test_support::MachineryScope scope;
    HeadlessBackend::delayMs(ms);
}

TimeOfDay WatchedBackend::timeOfDay() {
    const test_support::MachineryScope scope;
    if (keys_ != nullptr && keys_->clockStepMs() > 0) {
        // The extra time passes before the clock is read, so this reading already shows it.
        HeadlessBackend::delayMs(keys_->clockStepMs());
    }
    return HeadlessBackend::timeOfDay();
}

}  // namespace orvak::reliability
