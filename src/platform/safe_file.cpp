#include "platform/safe_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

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

// The permission bits a new file gets from open: 0666 less the umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
    std::string target = path;
    mode_t mode = 0;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode)) {
            return writeStraight(path, bytes);
        }
        if (!S_ISREG(existing.st_mode)) {
            return failed(std::string("it is ") + std::string(kindOf(existing.st_mode)));
        }
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
            return failedWith("", errno);
        }
        const std::unique_ptr<char, FreeDeleter> resolved(::realpath(path.c_str(), nullptr));
        if (resolved == nullptr) {
            return failedWith("cannot follow its name", errno);
        }
        target = resolved.get();
        mode = existing.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = newFileMode();
    } else {
        return failedWith("", errno);
    }

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = folder + "/." + name.substr(0, LongestKeptName) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return failedWith("cannot make a new file beside it", errno);
    }
    const auto abandon = [&temporary](std::string_view step, int error) {
        ::unlink(temporary.c_str());
        return failedWith(step, error);
    };
    if (::fchmod(fd, mode) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon("cannot set the permissions of the new file", error);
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
