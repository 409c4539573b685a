#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orvak {

// Numbers as decimal text, exactly, without the C library's formatting. The saved game writes
// its clock totals this way, and the page's program then carries none of printf's or strtod's
// machinery for them. Both directions work on the number's exact decimal digits, so every
// double is written and read back to the same bits.

struct DecimalText {
    std::array<char, 32> chars{};
    std::size_t length = 0;
    std::string_view view() const { return {chars.data(), length}; }
};

// The shortest text that reads back as exactly `value`, as printf's "%.*g" writes it at the
// smallest precision (1 to 17) that does: "10.25", "3.5", "1e-05", "0".
DecimalText shortestDecimal(double value);

// The texts read: digits, then optionally '.' and digits, then optionally 'e', a sign and
// digits ("12", "0.25", "1.5e+3", "7."). The value is the double nearest the text, ties to
// even, as strtod rounds; too large for a double is infinity, too small is zero. Longer than
// MaxDecimalTextLength characters or any other text: nothing.
inline constexpr std::size_t MaxDecimalTextLength = 40;
std::optional<double> parseDecimal(std::string_view text);

}  // namespace orvak
