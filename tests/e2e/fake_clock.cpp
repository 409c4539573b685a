// Loaded into orvak (LD_PRELOAD) by the end-to-end scripts that check its clocks to the
// hundredth: the time of day (CLOCK_REALTIME) is the one written in the file named by
// $ORVAK_FAKE_CLOCK, in hundredths of a second since the epoch, which the script sets as it
// pleases; with no such file, or for every other clock, the system's own.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using ClockGettime = int (*)(clockid_t, timespec*);

bool fakeTime(timespec* out) {
    const char* path = std::getenv("ORVAK_FAKE_CLOCK");
    if (path == nullptr) {
        return false;
    }
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return false;
    }
    long long hundredths = 0;
    const bool read = std::fscanf(file, "%lld", &hundredths) == 1;
    std::fclose(file);
    if (!read) {
        return false;
    }
    out->tv_sec = static_cast<time_t>(hundredths / 100);
    out->tv_nsec = static_cast<long>(hundredths % 100 * 10000000);
    return true;
}

}  // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* out) {
    static const auto system = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
    if (clock == CLOCK_REALTIME && fakeTime(out)) {
        return 0;
    }
    return system(clock, out);
}
