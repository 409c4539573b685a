#pragma once

#include <cstdint>

namespace orvak {

// The program's pseudo-random generator: SplitMix64 (a Weyl sequence through a 64-bit
// finaliser). It is small, passes the usual statistical batteries for games, and gives the
// same numbers for the same seed on every machine, which the repeatable runs rely on.
class RandomGenerator {
  public:
    void seed(std::uint64_t value) { state_ = value; }
    // The whole state: seeding with it goes on with the same numbers.
    std::uint64_t state() const { return state_; }

    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // An integer in 0..n-1 by multiply-shift of the top 32 bits; 0 when n is not positive.
    int below(int n) {
        if (n <= 0) {
            return 0;
        }
        const std::uint64_t high = next() >> 32;
        return static_cast<int>((high * static_cast<std::uint64_t>(n)) >> 32);
    }

    // A real in [0, 1) from the top 53 bits.
    double fraction() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

  private:
    std::uint64_t state_ = 0;
};

}  // namespace orvak
