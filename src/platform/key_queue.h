#pragma once

#include <cstdint>

namespace orvak {

// The key bytes waiting for the program, in a fixed ring. A key that does not fit whole is
// dropped whole, so an extended key never loses its scan code.
class KeyQueue {
  public:
    static constexpr int Capacity = 64;

    bool empty() const { return count_ == 0; }
    bool push(const std::uint8_t* bytes, int n) {
        if (n <= 0 || count_ + n > Capacity) {
            return false;
        }
        for (int i = 0; i < n; ++i) {
            bytes_[(head_ + count_ + i) % Capacity] = bytes[i];
        }
        count_ += n;
        return true;
    }
    // The oldest byte; only when not empty.
    std::uint8_t pop() {
        const std::uint8_t b = bytes_[head_];
        head_ = (head_ + 1) % Capacity;
        --count_;
        return b;
    }

  private:
    std::uint8_t bytes_[Capacity]{};
    int head_ = 0;
    int count_ = 0;
};

}  // namespace orvak
