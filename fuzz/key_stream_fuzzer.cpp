// The whole program on the headless machine, typed at from arbitrary bytes: no crash, no
// sanitizer report, the position's invariant after every move, and the screen's layout.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "key_stream_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> faults = orvak::reliability::runKeyStream(data, size);
    if (!faults.empty()) {
        for (const std::string& fault : faults) {
            std::fprintf(stderr, "fault: %s\n", fault.c_str());
        }
        std::abort();
    }
    return 0;
}
