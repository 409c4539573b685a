#include "platform/safe_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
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

FileWriteResult writeStraight(const std::string& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return failedWith("", errno);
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
bool followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < MostLinksFollowed; ++hop) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return true;
        }
        std::string content(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1,
                            '\0');
        const ssize_t n = ::readlink(target.c_str(), content.data(), content.size());
        if (n < 0) {
            return false;
        }
        content.resize(static_cast<std::size_t>(n));
        const std::size_t slash = target.rfind('/');
        if (content.front() != '/' && slash != std::string::npos) {
            content = target.substr(0, slash + 1) + content;
        }
        target = content;
    }
    errno = ELOOP;
    return false;
}

// The mark in a new file's name that ends with the number of the process writing it:
// ".NAME.orvak-tmp-PID".
constexpr std::string_view TemporaryMark = ".orvak-tmp-";

std::string temporaryPrefix(const std::string& name) {
    std::string prefix = ".";
    prefix.append(name, 0, LongestKeptName);
    prefix.append(TemporaryMark);
    return prefix;
}

// A process that is gone leaves its new file behind only when it was stopped mid-write;
// such a file beside `name` is removed, as nothing else will ever finish it.
void removeStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::string prefix = temporaryPrefix(name);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view found(entry->d_name);
        if (!found.starts_with(prefix)) {
            continue;
        }
        const std::string digits(found.substr(prefix.size()));
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
            ::unlink((folder + "/" + std::string(found)).c_str());
        }
    }
    ::closedir(dir);
}

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// Syncs the folder, so that the new name survives a crash too. Some file systems refuse to
// sync a folder; the file itself is complete by then, so that is no failure of the write.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    std::string target;
    if (!followLinks(path, target)) {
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
        const std::unique_ptr<char, FreeDeleter> resolved(::realpath(target.c_str(), nullptr));
        if (resolved == nullptr) {
            return failedWith("cannot follow its name", errno);
        }
        target = resolved.get();
        replacing = true;
    } else if (errno != ENOENT) {
        return failedWith("", errno);
    }

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    removeStaleTemporaries(folder, name);
    const std::string temporary = folder + "/" + temporaryPrefix(name) + std::to_string(::getpid());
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
    syncFolder(folder);
    return {true, {}};
}

FileWriteResult writeFileSafely(const std::string& path, std::string_view text) {
    return writeFileSafely(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace orvak
