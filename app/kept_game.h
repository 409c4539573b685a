#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "game/game_keeper.h"
#include "game/game_list.h"
#include "game/saved_game.h"

namespace orvak {

class KeptGameLock;
class StatusNote;

// The desktop's game in progress: the one to go on with at the start, and the file it is kept
// in as it goes. What keeps it from being kept is told on `errors` when it begins, and again
// when it recurs after the game was kept; while it lasts a note after the window's title says
// so too.
class KeptGameFile final : public KeptGameStore {
  public:
    // path: the saved game's file (empty: none is kept).
    KeptGameFile(std::string path, std::FILE* errors) : path_(std::move(path)), errors_(errors) {}

    // Nothing is kept in this run (the reason is told already); `note` says so after the title.
    void keepNothing(std::string_view note);
    bool keeping() const { return keeping_; }
    // The notes go after the status shown through `status` from now on.
    void noteIn(StatusNote& status);

    void keep(std::string_view text) override;
    void keepingStopped() override;

  private:
    void setNote(std::string_view note);

    std::string path_;
    std::FILE* errors_;
    StatusNote* status_ = nullptr;
    std::string_view note_;
    bool keeping_ = true;
    bool failing_ = false;
};

// What the start found to go on with.
enum class ContinueFrom { NewGame, SavedGame, Refused };

// The start of a run's keeping at `path`: the lock on the kept game taken and, when
// `lookForGame`, the kept game found in `game` when there is one not yet over (a bad one is
// moved aside and its reason told once on `errors`; a finished one is left for the new game
// to replace). Nothing is kept in this run, with the reason told once on `errors` and noted
// in `file`, when there is no state folder, when another copy of the program holds the lock
// (its game is then not even read), or when a refused game stays in the file's place.
ContinueFrom startKeeping(const std::string& path, bool lookForGame, KeptGameLock& lock,
                          KeptGameFile& file, SavedGame& game, std::FILE* errors);

// The game in a file given to go on with (never moved): SavedGame, or Refused with the reason
// told on `errors` (it cannot be read, is no saved game, or the game in it is over).
ContinueFrom readGameToContinue(const std::string& path, SavedGame& game, std::FILE* errors);
// Reads and checks the saved game at `path` to review it, over or not; a file that cannot be
// read or is no saved game is told on `errors` and refused (false).
bool readGameToReview(const std::string& path, SavedGame& game, std::FILE* errors);

// The kept game at `path` when this run starts another one in its place (--new, --continue
// FILE): an unfinished game with moves played goes to `list` as abandoned. Only for a run that
// keeps its game there (file.keeping()): another copy's game is its own. `scratch` holds the
// game read (large: keep it static).
void listReplacedGame(const std::string& path, const KeptGameFile& file, GameListStore& list,
                      SavedGame& scratch);

}  // namespace orvak
