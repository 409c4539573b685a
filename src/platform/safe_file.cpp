#include "platform/safe_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <signal.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvak {
namespace {

// Keeps the name of the new file within the usual limit of 255 bytes.
constexpr std::size_t LongestKeptName = 200;

// A path held without the heap, since every move of a game writes a file: the success path
// of a write allocates nothing.
class FixedPath {
  public:
    // False, leaving the path as it was, when `more` does not fit.
    bool append(std::string_view more) {
        if (more.size() >= text_.size() - length_) {
            return false;
        }
        std::memcpy(text_.data() + length_, more.data(), more.size());
        length_ += more.size();
        text_[length_] = '\0';
        return true;
    }
    bool assign(std::string_view whole) {
        length_ = 0;
        text_[0] = '\0';
        return append(whole);
    }
    void shorten(std::size_t length) {
        length_ = length;
        text_[length_] = '\0';
    }
    const char* c_str() const { return text_.data(); }
    std::string_view view() const { return {text_.data(), length_}; }

  private:
    std::array<char, PATH_MAX> text_{};
    std::size_t length_ = 0;
};

constexpr std::string_view TooLong = "the path is too long";

FileWriteResult failed(std::string reason) {
    return {false, std::move(reason)};
}

FileWriteResult failedWith(std::string_view step, int error) {
    std::string reason(step);
    if (!reason.empty()) {
        reason += ": ";
    }
    return failed(reason + std::strerror(error));
}

// The whole of `bytes` to an open file; errno tells why not.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

FileWriteResult writeStraight(const FixedPath& path, std::span<const std::uint8_t> bytes) {
    // Opening a pipe that nobody reads would wait for a reader for ever: it is refused instead.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENXIO ? failed("it is a pipe that nobody reads") : failedWith("", errno);
    }
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return failedWith("", error);
    }
    if (!writeAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        return failedWith("", error);
    }
    if (::close(fd) != 0) {
        return failedWith("", errno);
    }
    return {true, {}};
}

std::string_view kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// The longest chain of links followed before giving up, as the system does.
constexpr int MostLinksFollowed = 40;

// Where a name leads: itself, or what its chain of links names last, even when that does not
// exist yet (a dangling link is written through, as a shell redirect would). Relative link
// contents are taken from the link's own folder.
bool followLinks(const std::string& path, FixedPath& target) {
    if (!target.assign(path)) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::array<char, PATH_MAX> content{};
    for (int hop = 0; hop < MostLinksFollowed; ++hop) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return true;
        }
        const ssize_t n = ::readlink(target.c_str(), content.data(), content.size());
        if (n < 0) {
            return false;
        }
        if (static_cast<std::size_t>(n) >= content.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string_view link(content.data(), static_cast<std::size_t>(n));
        const std::size_t slash = target.view().rfind('/');
        if (link.front() != '/' && slash != std::string_view::npos) {
            target.shorten(slash + 1);
        } else {
            target.shorten(0);
        }
        if (!target.append(link)) {
            errno = ENAMETOOLONG;
            return false;
        }
    }
    errno = ELOOP;
    return false;
}

// The mark in a new file's name that ends with the number of the process writing it:
// ".NAME.orvak-tmp-PID".
constexpr std::string_view TemporaryMark = ".orvak-tmp-";

bool appendTemporaryPrefix(FixedPath& path, std::string_view name) {
    return path.append(".") && path.append(name.substr(0, LongestKeptName)) &&
           path.append(TemporaryMark);
}

// A process that is gone leaves its new file behind only when it was stopped mid-write;
// such a file beside `name` is removed, as nothing else will ever finish it. The folder is
// read in fixed blocks, as opening it as a stream would take memory from the heap.
void removeStaleTemporaries(std::string_view folder, std::string_view name) {
    FixedPath stale;
    if (!stale.assign(folder) || !stale.append("/")) {
        return;
    }
    const std::size_t folderLength = stale.view().size();
    FixedPath prefix;
    if (!appendTemporaryPrefix(prefix, name)) {
        return;
    }
    const int dir = ::open(stale.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return;
    }
    alignas(dirent) std::array<char, 4096> block{};
    ssize_t filled = 0;
    while ((filled = ::getdents64(dir, reinterpret_cast<dirent*>(block.data()), block.size())) >
           0) {
        for (ssize_t at = 0; at < filled;) {
            const auto* entry = reinterpret_cast<const dirent*>(block.data() + at);
            at += entry->d_reclen;
            const std::string_view found(entry->d_name);
            if (!found.starts_with(prefix.view())) {
                continue;
            }
            const std::string_view digits = found.substr(prefix.view().size());
            if (digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string_view::npos) {
                continue;
            }
            pid_t pid = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), pid);
            if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
                stale.shorten(folderLength);
                if (stale.append(found)) {
                    ::unlink(stale.c_str());
                }
            }
        }
    }
    ::close(dir);
}

// Syncs the folder, so that the new name survives a crash too. Some file systems refuse to
// sync a folder; the file itself is complete by then, so that is no failure of the write.
void syncFolder(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileWriteResult writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) {
        return failed("no file name");
    }
    FixedPath target;
    if (!followLinks(path, target)) {
        if (errno == ENAMETOOLONG) {
            return failed(std::string(TooLong));
        }
        return failedWith("cannot follow its name", errno);
    }
    // A new file gets 0666 less the umask from open itself; a replaced one keeps its own mode
    // and, where the process may, its owner and group.
    bool replacing = false;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode)) {
            return writeStraight(target, bytes);
        }
        if (!S_ISREG(existing.st_mode)) {
            return failed(std::string("it is ") + std::string(kindOf(existing.st_mode)));
        }
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return failedWith("", errno);
        }
        std::array<char, PATH_MAX> resolved{};
        if (::realpath(target.c_str(), resolved.data()) == nullptr) {
            return failedWith("cannot follow its name", errno);
        }
        if (!target.assign(resolved.data())) {
            return failed(std::string(TooLong));
        }
        replacing = true;
    } else if (errno != ENOENT) {
        return failedWith("", errno);
    }

    const std::size_t slash = target.view().rfind('/');
    FixedPath folder;
    folder.assign(slash == std::string_view::npos ? "."
                  : slash == 0                    ? "/"
                                                  : target.view().substr(0, slash));
    const std::string_view name =
        slash == std::string_view::npos ? target.view() : target.view().substr(slash + 1);
    removeStaleTemporaries(folder.view(), name);
    FixedPath temporary;
    std::array<char, 16> pid{};
    const auto pidEnd = std::to_chars(pid.data(), pid.data() + pid.size(), ::getpid()).ptr;
    if (!temporary.assign(folder.view()) || !temporary.append("/") ||
        !appendTemporaryPrefix(temporary, name) ||
        !temporary.append({pid.data(), static_cast<std::size_t>(pidEnd - pid.data())})) {
        return failed(std::string(TooLong));
    }
    // A file of this very name is this process's own, left by a write that could not remove it.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                          replacing ? 0600 : 0666);
    if (fd < 0) {
        return failedWith("cannot make a new file beside it", errno);
    }
    const auto abandon = [&temporary](std::string_view step, int error) {
        ::unlink(temporary.c_str());
        return failedWith(step, error);
    };
    if (replacing) {
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 && errno != EPERM) {
            const int error = errno;
            ::close(fd);
            return abandon("cannot set the owner of the new file", error);
        }
        if (::fchmod(fd, existing.st_mode & 07777) != 0) {
            const int error = errno;
            ::close(fd);
            return abandon("cannot set the permissions of the new file", error);
        }
    }
    if (!writeAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        return abandon("", error);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon("", error);
    }
    if (::close(fd) != 0) {
        return abandon("", errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return abandon("cannot put the new file in its place", errno);
    }
    syncFolder(folder.c_str());
    return {true, {}};
}

FileWriteResult writeFileSafely(const std::string& path, std::string_view text) {
    return writeFileSafely(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace orvak
