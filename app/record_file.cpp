#include "record_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/saved_game.h"
#include "platform/file_read.h"

namespace orvak {

namespace {

// How every saved game's text begins (docs/saved-game.md), damaged ones too.
constexpr std::string_view SavedGameStart = "orvak saved game ";

bool startsAsSavedGame(std::string_view text) {
    return text.starts_with(SavedGameStart);
}

}  // namespace

RecordFile::~RecordFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool RecordFile::open(const std::string& path, std::span<const std::string> saved) {
    // Never waits (a pipe that nobody reads is refused) and never empties the file yet.
    constexpr int Flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool made = false;
    fd_ = ::open(path.c_str(), Flags);
    if (fd_ < 0 && errno == ENOENT) {
        fd_ = ::open(path.c_str(), Flags | O_CREAT | O_EXCL, 0666);
        made = fd_ >= 0;
        if (fd_ < 0 && errno == EEXIST) {
            // A link to a file not there yet, which is made through it.
            fd_ = ::open(path.c_str(), Flags | O_CREAT, 0666);
        }
    }
    if (fd_ < 0) {
        error_ = errno;
        struct stat status {};
        if (error_ == ENXIO && ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
            refused_ = "it is a pipe that nobody reads";
        }
        return false;
    }
    refused_ = refusal(path, saved);
    struct stat status {};
    if (refused_.empty() && ::fstat(fd_, &status) != 0) {
        error_ = errno;
    }
    if (refused_.empty() && error_ == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        ::ftruncate(fd_, 0) != 0) {
        error_ = errno;
    }
    // From here on the record's writes wait for a slow reader as any writer would.
    if (refused_.empty() && error_ == 0 &&
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) {
        error_ = errno;
    }
    if (refused_.empty() && error_ == 0) {
        return true;
    }
    ::close(fd_);
    fd_ = -1;
    if (made) {
        ::unlink(path.c_str());
    }
    return false;
}

std::string RecordFile::refusal(const std::string& path, std::span<const std::string> saved) const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        return std::strerror(errno);
    }
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        return "not a regular file, a pipe or a character device";
    }
    for (const std::string& game : saved) {
        struct stat other {};
        if (!game.empty() && ::stat(game.c_str(), &other) == 0 && other.st_dev == status.st_dev &&
            other.st_ino == status.st_ino) {
            return "it is the saved game " + game;
        }
    }
    // A file the program cannot read is passed by: it cannot tell, and the person named it.
    const FileReadResult start = readFileWithin(path, MaxSavedGameBytes);
    if (start && startsAsSavedGame(start.content)) {
        return "it holds a saved game";
    }
    return {};
}
bool RecordFile::follow(SessionRecorder& recorder) {
    recorder_ = &recorder;
    return writeNewLines();
}

// The record is the whole text from its start, not the new part: with written_ at 100 and a record
// of 140 bytes, 40 are written.
bool RecordFile::writeUpTo(std::string_view record) {
    if (fd_ < 0 || error_ != 0) {
        return false;
    }
    while (written_ < record.size()) {
        const ssize_t n = ::write(fd_, record.data() + written_, record.size() - written_);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes sets no errno, so a full disk is given as the reason.
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            return false;
        }
        written_ += static_cast<std::size_t>(n);
    }
    // A terminal, a pipe or /dev/null cannot be synced, and need not be.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        error_ = errno;
        return false;
    }
    return true;
}

bool RecordFile::writeNewLines() {
    return recorder_ != nullptr && writeUpTo(recorder_->wholeLines());
}

bool RecordFile::close() {
    bool written = recorder_ != nullptr && writeUpTo(recorder_->finish());
    // The descriptor is closed even after a failed write, but the close's own error is stored only
    // when the writes worked, so failure() names the first cause.
    if (fd_ >= 0 && ::close(fd_) != 0 && written) {
        error_ = errno;
        written = false;
    }
    fd_ = -1;
    return written;
}

std::string RecordFile::failure() const {
    return refused_.empty() ? std::strerror(error_) : refused_;
}

void RecordFile::turnCommitted(const GameView& /*game*/, const CommittedTurn& /*turn*/) {
    writeNewLines();
}

void RecordFile::turnsTakenBack(const GameView& /*game*/) {
    writeNewLines();
}

void RecordFile::gameOver(const GameView& /*game*/, GameResult /*result*/) {
    writeNewLines();
}

void RecordFile::gameLeft(const GameView& /*game*/) {
    writeNewLines();
}

}  // namespace orvak
