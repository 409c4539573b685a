#pragma once

#include <cstddef>
#include <string>

namespace orvak {

// How reading a file went: its whole content, or why not.
struct FileReadResult {
    bool read = false;
    std::string content;
    std::string reason;
    // The system's error number when the file could not be opened or read; 0 when it was
    // refused for what it is (too large, not a regular file).
    int error = 0;

    explicit operator bool() const { return read; }
};

// Reads the whole of the regular file at `path` when it holds at most `limit` bytes; a larger
// file (or one that grows past the limit while it is read), a folder, a device or a failed read
// is refused with its reason (for example "No such file or directory").
FileReadResult readFileWithin(const std::string& path, std::size_t limit);

}  // namespace orvak
