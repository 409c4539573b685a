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
    // Refused and still in its place (it could not be read or moved aside): nothing may be
    // kept there until the person has dealt with it.
    bool stays = false;
};

// Reads and checks the saved game at `path` (at most MaxSavedGameBytes). A file that is no
// game to go on with is never deleted: it is moved aside as PATH.bad (or PATH.bad.1, .2, ...
// when that name is taken), and the reason names where it went. A file that cannot be read
// (no permission), something other than a file, or a file that cannot be moved aside (every
// name taken, a file system that can neither link nor rename without replacing) stays where it
// is.
SavedGameLoad loadSavedGameFile(const std::string& path, SavedGame& game);

// The lock held for a run by the copy of the program that keeps its game at `path`: an
// exclusive flock on PATH.lock (its folder made as for the game), so that a second copy with the
// same state folder, which finds it taken, keeps nothing over the first one's game. It is let
// go when the program ends, however it ends.
class KeptGameLock {
  public:
    enum class Outcome {
        // This run holds the lock.
        Held,
        // Another process holds it.
        Taken,
        // It cannot be had (the folder cannot be made, no locks on this file system): `reason`.
        Unavailable,
    };

    KeptGameLock() = default;
    ~KeptGameLock();
    KeptGameLock(const KeptGameLock&) = delete;
    KeptGameLock& operator=(const KeptGameLock&) = delete;

    Outcome take(const std::string& path);
    const std::string& reason() const { return reason_; }

  private:
    int fd_ = -1;
    std::string reason_;
};

}  // namespace orvak
