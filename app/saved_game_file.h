#pragma once

#include <string>
#include <string_view>

#include "game/saved_game.h"
#include "platform/safe_file.h"

namespace orvak {

// Where the desktop keeps the game in progress: $XDG_STATE_HOME/orvak/game.txt, or
// ~/.local/state/orvak/game.txt when that is unset, empty or not an absolute path. Empty when
// neither it nor HOME is set.
std::string savedGamePath(const char* stateHome, const char* home);
// The same from the environment.
std::string savedGamePath();

// Writes the text through the safe writer, making the file's folder (and the folders above it)
// first, with permissions for the person alone.
FileWriteResult writeSavedGameFile(const std::string& path, std::string_view text);

// What looking for a saved game found.
struct SavedGameLoad {
    enum class Outcome {
        // No file: a new game.
        None,
        // `game` holds the checked game.
        Loaded,
        // A file that cannot be continued; `reason` says why in one line, to be told once.
        Refused,
    };
    Outcome outcome = Outcome::None;
    std::string reason;
};

// Reads and checks the saved game at `path` (at most MaxSavedGameBytes). A file that is no
// game to go on with is never deleted: it is moved aside as PATH.bad (or PATH.bad.1, .2, ...
// when that name is taken), and the reason names where it went. A file that cannot be read
// (no permission) is left where it is.
SavedGameLoad loadSavedGameFile(const std::string& path, SavedGame& game);

}  // namespace orvak
