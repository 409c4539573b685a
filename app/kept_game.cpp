/*
 * Finds the game to go on with at the start and writes the running game's text to its file. Both
 * finding functions fill the caller's game, which is to be used only when they return SavedGame.
 * An empty path means that nothing is kept: the methods return at once and findKeptGame answers
 * NewGame.
 */
#include "kept_game.h"

#include "platform/file_read.h"
#include "saved_game_file.h"

namespace orvak {

void KeptGameFile::keep(std::string_view text) {
    if (path_.empty()) {
        return;
    }
    // Every call tries the write again, but failureTold_ is not reset here, so a later failure is
    // silent even after a write that worked.
    const FileWriteResult written = writeSavedGameFile(path_, text);
    if (!written && !failureTold_) {
        failureTold_ = true;
        std::fprintf(errors_, "orvak: cannot keep the game in %s: %s\n", path_.c_str(),
                     written.reason.c_str());
    }
}

void KeptGameFile::keepingStopped() {
    if (path_.empty()) {
        return;
    }
    std::fprintf(errors_, "orvak: the game is too long to keep; %s holds it as it was\n",
                 path_.c_str());
}

ContinueFrom findKeptGame(const std::string& path, SavedGame& game, std::FILE* errors) {
    if (path.empty()) {
        return ContinueFrom::NewGame;
    }
    const SavedGameLoad load = loadSavedGameFile(path, game);
    switch (load.outcome) {
        case SavedGameLoad::Outcome::None:
            return ContinueFrom::NewGame;
        case SavedGameLoad::Outcome::Loaded:
            return game.ended ? ContinueFrom::NewGame : ContinueFrom::SavedGame;
        case SavedGameLoad::Outcome::Refused:
            break;
    }
    std::fprintf(errors, "orvak: %s; a new game starts\n", load.reason.c_str());
    return ContinueFrom::Refused;
}

ContinueFrom readGameToContinue(const std::string& path, SavedGame& game, std::FILE* errors) {
    // Read here and not through loadSavedGameFile, which would move a file it refuses aside.
    const FileReadResult file = readFileWithin(path, MaxSavedGameBytes);
    if (!file) {
        std::fprintf(errors, "orvak: cannot read the saved game %s: %s\n", path.c_str(),
                     file.reason.c_str());
        return ContinueFrom::Refused;
    }
    const SavedGameCheck checked = readSavedGame(file.content, game);
    if (!checked) {
        std::fprintf(errors, "orvak: the saved game %s cannot be continued: %s\n", path.c_str(),
                     checked.reason.c_str());
        return ContinueFrom::Refused;
    }
    // Only after the check above does ended tell about this file's game.
    if (game.ended) {
        std::fprintf(errors, "orvak: the game in %s is over\n", path.c_str());
        return ContinueFrom::Refused;
    }
    return ContinueFrom::SavedGame;
}

}  // namespace orvak
