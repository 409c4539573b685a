/*
 * Gathers termination signals and direct requests into one flag that nothing clears, so a stop
 * once asked for stays asked for.
 */
#include "platform/sdl/stop_request.h"

#include <signal.h>
#include <atomic>

namespace orvak {
namespace {

std::atomic<bool> stopFlag{false};
// A handler can interrupt code anywhere, so its store must not wait for a lock.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onStopSignal(int) {
    stopFlag.store(true, std::memory_order_relaxed);
}

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // The terminal that started the program closing.
    sigaction(SIGHUP, &action, nullptr);
}

void requestStop() {
    stopFlag.store(true, std::memory_order_relaxed);
}

bool stopRequested() {
    return stopFlag.load(std::memory_order_relaxed);
}

}  // namespace orvak
