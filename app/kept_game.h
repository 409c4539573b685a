#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "game/game_keeper.h"
#include "game/saved_game.h"

namespace orvak {

// The desktop's game in progress: the one to go on with at the start, and the file it is kept
// in as it goes.
class KeptGameFile final : public KeptGameStore {
  public:
    // path: the saved game's file (empty: none is kept); problems are told on `errors`, each
    // once.
    KeptGameFile(std::string path, std::FILE* errors) : path_(std::move(path)), errors_(errors) {}

    void keep(std::string_view text) override;
    void keepingStopped() override;

  private:
    std::string path_;
    std::FILE* errors_;
    bool failureTold_ = false;
};

// What the start found to go on with.
enum class ContinueFrom { NewGame, SavedGame, Refused };

// The kept game at `path`, when there is one not yet over: a bad one is moved aside and its
// reason told once on `errors`; a finished one is left for the new game to replace.
ContinueFrom findKeptGame(const std::string& path, SavedGame& game, std::FILE* errors);

// The game in a file given to go on with (never moved): SavedGame, or Refused with the reason
// told on `errors` (it cannot be read, is no saved game, or the game in it is over).
ContinueFrom readGameToContinue(const std::string& path, SavedGame& game, std::FILE* errors);

}  // namespace orvak
