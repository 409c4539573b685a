/*
 * Appends a SessionRecorder's growing text to one descriptor, with written_ counting the bytes
 * already there. The calls go open, follow, the game's events, then close. The first error stays
 * in error_ and stops later writes, so the event methods can ignore the result: close reports it.
 */
#include "record_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace orvak {

RecordFile::~RecordFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool RecordFile::open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    return true;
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

const char* RecordFile::failure() const {
    return std::strerror(error_);
}

void RecordFile::turnCommitted(const GameView& /*game*/, const CommittedTurn& /*turn*/) {
    writeNewLines();
}

void RecordFile::gameOver(const GameView& /*game*/, GameResult /*result*/) {
    writeNewLines();
}

void RecordFile::gameLeft(const GameView& /*game*/) {
    writeNewLines();
}

}  // namespace orvak
