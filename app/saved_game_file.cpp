#include "saved_game_file.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_read.h"

namespace orvak {

namespace {

constexpr const char* FolderName = "/orvak";
constexpr const char* FileName = "/game.txt";
// The most names tried for a file moved aside.
constexpr int MostAsideNames = 1000;

// Makes the folder and every missing one above it; errno tells why not. The names are built in
// a fixed buffer, as every move of a game comes through here.
bool makeFolders(std::string_view folder) {
    std::array<char, PATH_MAX> part{};
    if (folder.size() >= part.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string_view name = folder.substr(0, slash);
        std::memcpy(part.data(), name.data(), name.size());
        part[name.size()] = '\0';
        if (::mkdir(part.data(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
    }
}

// Gives the file the name `aside` when nothing stands there (never replacing what does): by a
// link, or where the file system has none (vfat) by a rename that does not replace. False with
// errno EEXIST when the name is taken.
bool moveTo(const std::string& path, const std::string& aside) {
    if (::link(path.c_str(), aside.c_str()) == 0) {
        ::unlink(path.c_str());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) {
        return false;
    }
    return ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0;
}

// Moves the file to the first free name of PATH.bad, PATH.bad.1, ...; that name, or empty.
std::string moveAside(const std::string& path) {
    for (int i = 0; i < MostAsideNames; ++i) {
        std::string aside = path;
        aside.append(".bad");
        if (i > 0) {
            aside.append(".").append(std::to_string(i));
        }
        if (moveTo(path, aside)) {
            return aside;
        }
        if (errno != EEXIST) {
            return {};
        }
    }
    return {};
}

// The folder of `path`, made with the folders above it; false (errno tells why) when it
// cannot be.
bool makeFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ||
           makeFolders(std::string_view(path).substr(0, slash));
}

}  // namespace

std::string savedGamePath(const char* stateHome, const char* home) {
    if (stateHome != nullptr && stateHome[0] == '/') {
        return std::string(stateHome) + FolderName + FileName;
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/state" + FolderName + FileName;
    }
    return {};
}

std::string savedGamePath() {
    return savedGamePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

FileWriteResult writeSavedGameFile(const std::string& path, std::string_view text) {
    if (!makeFolderOf(path)) {
        return {false, std::string("cannot make its folder: ") + std::strerror(errno)};
    }
    return writeFileSafely(path, text);
}

SavedGameLoad loadSavedGameFile(const std::string& path, SavedGame& game) {
    const FileReadResult file = readFileWithin(path, MaxSavedGameBytes);
    std::string reason;
    if (!file) {
        // Nothing there: not even the folder (or a file in the folder's place, which keeping
        // the game will name).
        if (file.error == ENOENT || file.error == ENOTDIR) {
            return {};
        }
        // A file the system would not read, or something other than a file, is not the
        // game's to move.
        struct stat status {};
        if (file.error != 0 || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            return {SavedGameLoad::Outcome::Refused,
                    "the saved game " + path + " cannot be read: " + file.reason, true};
        }
        reason = file.reason;
    } else {
        const SavedGameCheck checked = readSavedGame(file.content, game);
        if (checked) {
            return {SavedGameLoad::Outcome::Loaded, {}};
        }
        reason = checked.reason;
    }
    const std::string aside = moveAside(path);
    const std::string where = aside.empty() ? "; it could not be moved aside and stays where it is"
                                            : "; it is kept as " + aside;
    return {SavedGameLoad::Outcome::Refused,
            "the saved game " + path + " cannot be continued: " + reason + where, aside.empty()};
}

KeptGameLock::~KeptGameLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

KeptGameLock::Outcome KeptGameLock::take(const std::string& path) {
    const std::string lockPath = path + ".lock";
    if (!makeFolderOf(lockPath)) {
        reason_ = std::string("cannot make its folder: ") + std::strerror(errno);
        return Outcome::Unavailable;
    }
    // Never waits: not on a pipe put in its place, not for the other copy.
    const int fd =
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason_ = std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Outcome::Taken;
        }
        reason_ = std::strerror(error);
        return Outcome::Unavailable;
    }
    fd_ = fd;
    return Outcome::Held;
}

}  // namespace orvak
