#pragma once

#include <optional>
#include <string>

namespace orvak {

// Flushes everything the program wrote to standard output, through std::cout and stdio alike.
// Nothing when all of it was delivered; otherwise why it was not (a full disk, a closed
// descriptor), so that lost output is never taken for success. A caller that already saw
// std::cout fail passes errno as it stood then, since the flush here has nothing left to try.
std::optional<std::string> finishStandardOutput(int errorSeen = 0);

}  // namespace orvak
