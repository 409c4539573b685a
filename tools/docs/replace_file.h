#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvak::docs {

// Writes `bytes` as the whole new content of the file at `path`: through a new file beside it,
// written, synced and closed, and only then renamed over the target, so that the target is
// either the complete new file or left as it was. False, with the reason in `error` and no
// new file left behind, when any step fails.
bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace orvak::docs
