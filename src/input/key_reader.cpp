#include "input/key_reader.h"

#include "display/panel.h"

namespace orvak {

namespace {

constexpr int RejectHz = 440;
constexpr int RejectMs = 250;
// The first byte of an extended key; alone it is the Esc key.
constexpr std::uint8_t ExtendedPrefix = 27;

}  // namespace

void rejectKey(Platform& platform, const ProgramState& state) {
    beep(platform, state, RejectHz, RejectMs);
}

KeyPress awaitKey(Platform& platform, ProgramState& state, const KeySet& accepted) {
    for (;;) {
        if (!platform.keyAvailable()) {
            if (state.gameEnded == 0) {
                refreshClock(platform, state, state.humanSide);
            }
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
        }
        while (platform.keyAvailable()) {
            platform.readKey();
        }
        if (isAccepted) {
            state.lastKey = key.code;
            state.lastKeyExtended = key.extended ? 1 : 0;
            return key;
        }
    }
}

}  // namespace orvak
