/*
 * Settles at the start whether this run keeps its game and which saved game it goes on with, then
 * rewrites the kept file each time a new text is handed over. startKeeping takes the lock before
 * it looks at the file and turns keeping off in KeptGameFile when the file must be left alone.
 * After that, keep writes and reports only changes between working and failing. Reading a file
 * named by the person is separate and leaves the kept file untouched.
 */
#include "kept_game.h"

#include "model/texts.h"
#include "platform/file_read.h"
#include "saved_game_file.h"
#include "status_note.h"

namespace orvak {

namespace {

ContinueFrom findKeptGame(const std::string& path, SavedGame& game, std::FILE* errors,
                          bool& stays) {
    // `stays` is set only for a refused file, so the caller must start it as false.
    const SavedGameLoad load = loadSavedGameFile(path, game);
    switch (load.outcome) {
        case SavedGameLoad::Outcome::None:
            return ContinueFrom::NewGame;
        case SavedGameLoad::Outcome::Loaded:
            // A finished game counts as none, although `game` has been filled with it; use `game`
            // only on SavedGame.
            return game.ended ? ContinueFrom::NewGame : ContinueFrom::SavedGame;
        case SavedGameLoad::Outcome::Refused:
            break;
    }
    stays = load.stays;
    std::fprintf(errors, "orvak: %s; a new game starts%s\n", load.reason.c_str(),
                 load.stays ? ", not kept until that file is moved away or removed" : "");
    return ContinueFrom::Refused;
}

}  // namespace

void KeptGameFile::keepNothing(std::string_view note) {
    // Nothing turns this on again, so keep and keepingStopped do nothing for the rest of the run.
    keeping_ = false;
    setNote(note);
}

void KeptGameFile::noteIn(StatusNote& status) {
    status_ = &status;
    // startKeeping may set a note before there is a window to show it; it is handed over here.
    status.setNote(note_);
}

void KeptGameFile::setNote(std::string_view note) {
    // Only the view is stored, so the text behind it must outlive this object.
    note_ = note;
    if (status_ != nullptr) {
        status_->setNote(note);
    }
}

void KeptGameFile::keep(std::string_view text) {
    if (!keeping_ || path_.empty()) {
        return;
    }
    const FileWriteResult written = writeSavedGameFile(path_, text);
    // Goes on only when the state changes: success while not failing (true against false) and
    // failure while failing (false against true) both return. A disk that stays full is thus told
    // once and not after every move.
    if (static_cast<bool>(written) != failing_) {
        return;
    }
    failing_ = !written;
    if (failing_) {
        std::fprintf(errors_, "orvak: cannot keep the game in %s: %s\n", path_.c_str(),
                     written.reason.c_str());
        setNote(texts::NoteCannotKeep);
    } else {
        std::fprintf(errors_, "orvak: the game is kept again in %s\n", path_.c_str());
        setNote({});
    }
}

void KeptGameFile::keepingStopped() {
    if (!keeping_ || path_.empty()) {
        return;
    }
    // Nothing is written here, so the file still holds the last text that keep stored.
    std::fprintf(errors_, "orvak: the game is too long to keep; %s holds it as it was\n",
                 path_.c_str());
    setNote(texts::NoteTooLongToKeep);
}

ContinueFrom startKeeping(const std::string& path, bool lookForGame, KeptGameLock& lock,
                          KeptGameFile& file, SavedGame& game, std::FILE* errors) {
    if (path.empty()) {
        std::fputs("orvak: neither HOME nor XDG_STATE_HOME is set: the game is not kept\n", errors);
        file.keepNothing(texts::NoteNowhereToKeep);
        return ContinueFrom::NewGame;
    }
    // Comes before any look at the file, and also when no game is looked for, because this run
    // will write over the file either way.
    switch (lock.take(path)) {
        case KeptGameLock::Outcome::Held:
            break;
        case KeptGameLock::Outcome::Taken:
            std::fprintf(errors,
                         "orvak: another orvak is keeping its game in %s; this game is not kept\n",
                         path.c_str());
            file.keepNothing(texts::NoteAnotherCopyKeeps);
            return ContinueFrom::NewGame;
        case KeptGameLock::Outcome::Unavailable:
            // Keeping may still work; only a second copy would go unnoticed.
            std::fprintf(errors,
                         "orvak: cannot lock %s.lock: %s; a second orvak would not be noticed\n",
                         path.c_str(), lock.reason().c_str());
            break;
    }
    if (!lookForGame) {
        return ContinueFrom::NewGame;
    }
    bool stays = false;
    const ContinueFrom found = findKeptGame(path, game, errors, stays);
    // Without this the first keep would write over the refused file that could not be moved aside.
    if (stays) {
        file.keepNothing(texts::NoteKeptGameInTheWay);
    }
    return found;
}

ContinueFrom readGameToContinue(const std::string& path, SavedGame& game, std::FILE* errors) {
    // Reads at most the size a saved game may have. Unlike loadSavedGameFile at the start, nothing
    // here moves a refused file.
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
    // The file is valid but has nothing left to play. readGameToReview leaves this test out, since
    // a finished game can be stepped through.
    if (game.ended) {
        std::fprintf(errors, "orvak: the game in %s is over\n", path.c_str());
        return ContinueFrom::Refused;
    }
    return ContinueFrom::SavedGame;
}

bool readGameToReview(const std::string& path, SavedGame& game, std::FILE* errors) {
    const FileReadResult file = readFileWithin(path, MaxSavedGameBytes);
    if (!file) {
        std::fprintf(errors, "orvak: cannot read the saved game %s: %s\n", path.c_str(),
                     file.reason.c_str());
        return false;
    }
    const SavedGameCheck checked = readSavedGame(file.content, game);
    if (!checked) {
        std::fprintf(errors, "orvak: the saved game %s cannot be reviewed: %s\n", path.c_str(),
                     checked.reason.c_str());
        return false;
    }
    return true;
}

// Call it after startKeeping, which settles file.keeping(), and before the first keep, which
// replaces the game to be listed.
void listReplacedGame(const std::string& path, const KeptGameFile& file, GameListStore& list,
                      SavedGame& scratch) {
    if (!file.keeping() || path.empty()) {
        return;
    }
    // A game that cannot be read is replaced as before; an ended one was listed when it ended.
    const FileReadResult read = readFileWithin(path, MaxSavedGameBytes);
    // The order matters: `scratch` holds this game only once readSavedGame has succeeded. A game
    // without moves is not worth a place in the list.
    if (!read || !readSavedGame(read.content, scratch) || scratch.ended ||
        scratch.movesPlayed == 0) {
        return;
    }
    // Lists the text just as it was read, not one written anew from `scratch`.
    list.add(read.content, ListedResult::Abandoned, scratch.movesPlayed);
}

}  // namespace orvak
