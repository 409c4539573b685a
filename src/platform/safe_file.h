#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvak {

// How writing a file went: written, or why not (for example "No space left on device").
struct FileWriteResult {
    bool written = false;
    std::string reason;

    explicit operator bool() const { return written; }
};

// Writes `bytes` as the whole new content of the file at `path`. Afterwards the file is either
// the new one, complete, or the old one, untouched: never a part of either, never gone.
//
// - A regular file, or a name that does not exist yet, gets its content through a new file
//   beside it, ".NAME.orvak-tmp-PID", that is written, synced to the disk and closed, and only
//   then renamed over the target. On any failure that new file is removed and the target left
//   as it was; one left by a process that is gone (stopped mid-write) is removed by the next
//   write of the same name. A replaced file keeps its permission bits and, where the process
//   may set them, its owner and group (it is refused when its bits do not let it be written);
//   a new one gets 0666 less the umask, which is never changed. A link is followed, even one
//   naming a file that does not exist yet, as a shell redirect would: the file it names is
//   written and the link kept.
// - An existing character device or pipe (a terminal, /dev/null, a FIFO) is written straight,
//   since nothing can be renamed over it; a failed write is reported and it is never removed.
//   A pipe that nobody reads is refused at once rather than waited on.
// - Anything else that exists (a folder, a socket, a block device) is refused.
//
// Programs write every file of theirs through here.
FileWriteResult writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);
FileWriteResult writeFileSafely(const std::string& path, std::string_view text);

}  // namespace orvak
