#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace orvak {

// Words gathered in a fixed buffer; what does not fit is left off.
template <std::size_t Capacity>
class FixedText {
  public:
    void clear() { length_ = 0; }
    void add(std::string_view text) {
        for (const char c : text) {
            add(c);
        }
    }
    void add(char c) {
        if (length_ < Capacity) {
            text_[length_++] = c;
        }
    }
    std::string_view view() const { return {text_.data(), length_}; }

  private:
    std::array<char, Capacity> text_{};
    std::size_t length_ = 0;
};

}  // namespace orvak
