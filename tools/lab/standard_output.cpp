#include "lab/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace orvak {

std::optional<std::string> finishStandardOutput(int errorSeen) {
    // The stream stays bad after any earlier failed write, and then does not try again.
    const bool failedBefore = !std::cout.good();
    errno = 0;
    std::cout.flush();
    int error = failedBefore ? errorSeen : errno;
    bool lost = !std::cout.good();
    if (std::fflush(stdout) != 0) {
        lost = true;
        error = errno;
    }
    if (std::ferror(stdout) != 0) {
        lost = true;
    }
    if (!lost) {
        return std::nullopt;
    }
    if (error != 0) {
        return std::string(std::strerror(error));
    }
    return std::string("the output could not be written");
}

}  // namespace orvak
