/*
 * Reads a whole regular file into memory within a limit, or gives the reason it could not. The
 * file is opened first and examined through its descriptor, so the checks and the reads concern
 * the same file.
 */
#include "platform/file_read.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvak {

namespace {

FileReadResult refused(std::string reason, int error = 0) {
    return {false, {}, std::move(reason), error};
}

FileReadResult failedWith(int error) {
    return refused(std::strerror(error), error);
}

std::string sizeText(std::size_t bytes) {
    return bytes % 1024 == 0 ? std::to_string(bytes / 1024) + " KiB"
                             : std::to_string(bytes) + " bytes";
}

}  // namespace

FileReadResult readFileWithin(const std::string& path, std::size_t limit) {
    // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer; the type check
    // below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return failedWith(errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        // Saved first, because close may change errno.
        const int error = errno;
        ::close(fd);
        return failedWith(error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return refused(S_ISDIR(status.st_mode) ? "it is a folder" : "not a regular file");
    }
    if (static_cast<std::size_t>(status.st_size) > limit) {
        ::close(fd);
        return refused("larger than " + sizeText(limit));
    }
    FileReadResult result{true, {}, {}, 0};
    // One byte beyond the limit shows growth since fstat: with limit 10, an eleventh byte read
    // means refusal, while exactly 10 passes.
    result.content.resize(limit + 1);
    std::size_t done = 0;
    while (done < result.content.size()) {
        const ssize_t n = ::read(fd, result.content.data() + done, result.content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failedWith(error);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > limit) {
        return refused("larger than " + sizeText(limit));
    }
    // Cuts off the unread tail, also when the file shrank meanwhile.
    result.content.resize(done);
    return result;
}

}  // namespace orvak
