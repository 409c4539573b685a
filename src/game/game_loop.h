#pragma once

#include <cstdint>

#include "display/platform.h"

namespace orvak {

// How a run starts: the random generator is seeded from the time of day unless a seed is given.
struct RunOptions {
    bool fixedSeed = false;
    std::uint32_t seed = 0;
};

// The whole program on the given platform, from the title to the exit; returns the exit code.
int runProgram(Platform& platform, const RunOptions& options = {});

}  // namespace orvak
