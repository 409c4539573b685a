/*
 * Fills a mkstemp file in the target's folder and renames it over the target as the last step,
 * with one helper cleaning up after a failure in between.
 */
#include "docs/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace orvak::docs {

bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    // mkstemp overwrites the X characters in place, so it needs a writable buffer that ends in a
    // null character.
    std::vector<char> temporary(path.begin(), path.end());
    const std::string suffix = ".new-XXXXXX";
    temporary.insert(temporary.end(), suffix.begin(), suffix.end());
    temporary.push_back('\0');
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    const auto fail = [&](int code) {
        error = path + ": " + std::strerror(code);
        std::remove(temporary.data());
        return false;
    };
    // mkstemp makes the file for its owner alone; give it what any new file gets.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so the old one is put back at once.
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) {
        // Saved first, because close may overwrite errno.
        const int code = errno;
        close(fd);
        return fail(code);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes sets no errno, so EIO is reported; retrying it could loop without
        // end.
        if (written <= 0) {
            const int code = written < 0 ? errno : EIO;
            close(fd);
            return fail(code);
        }
        done += static_cast<std::size_t>(written);
    }
    if (fsync(fd) != 0) {
        const int code = errno;
        close(fd);
        return fail(code);
    }
    if (close(fd) != 0) {
        return fail(errno);
    }
    if (std::rename(temporary.data(), path.c_str()) != 0) {
        return fail(errno);
    }
    return true;
}

}  // namespace orvak::docs
