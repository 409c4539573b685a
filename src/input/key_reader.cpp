#include "input/key_reader.h"

#include "platform/beep.h"

namespace orvak {

namespace {

// The first byte of an extended key; alone it is the Esc key.
constexpr std::uint8_t ExtendedPrefix = 27;

}  // namespace

void rejectKey(Platform& platform, const ProgramState& state) {
    beep(platform, state, tones::Reject);
}

KeyPress awaitKey(GameContext& game, const KeySet& accepted) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    // The first look does not wait: the clock may be due before anything has charged it.
    int waitMs = 0;
    for (;;) {
        // Between looks the back end may sleep until the clock is next due.
        if (!platform.waitForKey(waitMs)) {
            waitMs = game.clock.keyAwaited();
            continue;
        }
        KeyPress key{platform.readKey(), false};
        // An extended key's scan code follows its prefix at once; a lone Esc has nothing behind.
        if (key.code == ExtendedPrefix && platform.keyAvailable()) {
            key.code = platform.readKey();
            key.extended = true;
        }
        key.code = upperCased(key.code);
        const bool isAccepted = accepted.contains(key.code);
        if (!isAccepted) {
            rejectKey(platform, state);
            game.events.keyRefused();
        }
        platform.dropTypedAheadKeys();
        if (isAccepted) {
            return key;
        }
        waitMs = 0;
    }
}

}  // namespace orvak
