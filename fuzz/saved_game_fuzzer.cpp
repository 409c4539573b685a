// The saved game's reader from arbitrary bytes: no crash; a refusal gives a one-line reason; a
// text it accepts writes out as a text that reads back as the same game, and puts back a
// position that passes the invariant check.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/saved_game.h"
#include "rules/invariants.h"

namespace {

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Kept between runs: a saved game is too large for the stack of every call.
orvak::SavedGame read;
orvak::SavedGame again;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvak;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SavedGameCheck checked = readSavedGame(text, read);
    if (!checked) {
        if (checked.reason.find('\n') != std::string::npos) {
            fault("a reason of more than one line: " + checked.reason);
        }
        return 0;
    }
    const std::string written = savedGameString(read);
    const SavedGameCheck reread = readSavedGame(written, again);
    if (!reread) {
        fault("its own text is refused: " + reread.reason + "\n" + written);
    }
    if (savedGameString(again) != written) {
        fault("its text reads back as another game:\n" + written);
    }
    ProgramState state;
    GameRecord record{};
    restoreSavedGame(read, 0, state, record);
    const std::string problem = checkPosition(record.position);
    if (!problem.empty()) {
        fault("the position put back: " + problem);
    }
    return 0;
}
