/*
 * Turns doubles into short decimal text and back, working on digits and bits in integers so that
 * no rounding happens except where it is meant to. shortestDecimal expands the value exactly,
 * rounds it to one digit, then two and so on, and keeps the first text that parseDecimal reads
 * back as the same double. parseDecimal gathers digits and the place of the point, and
 * nearestDouble draws the bits from a BitStream and rounds them. The fixed arrays are filled
 * without range checks, so their sizes depend on the limits set before they are filled.
 */
#include "game/decimal_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orvak {

namespace {

using Digits = std::uint8_t;

// The lowest bit a double holds (the least subnormal) and the highest a finite one reaches.
constexpr int LowestBit = -1074;
constexpr int HighestBit = 1023;
constexpr int MantissaBits = 53;

// A double's exact value as decimal digits: the integer `digit` (least significant first)
// times ten to the power of minus `fractionDigits`. The longest, the least subnormal, has 751
// significant digits after its point.
struct ExactDecimal {
    std::array<Digits, 800> digit{};
    int count = 0;
    int fractionDigits = 0;

    // Long multiplication from the lowest digit up: 12 times 25 gives 50, so 0 carry 5, then 30,
    // so 0 carry 3, and the last carry is appended for 300. The carry stays below the factor, so
    // the products fit 64 bits for the powers used here.
    void multiply(std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint64_t product = digit[i] * factor + carry;
            digit[i] = static_cast<Digits>(product % 10);
            carry = product / 10;
        }
        for (; carry > 0; carry /= 10) {
            digit[count++] = static_cast<Digits>(carry % 10);
        }
    }
};

// Powers of two and five by which the digits are multiplied at a time.
constexpr int StepBits = 28;
constexpr int StepFives = 13;
constexpr std::uint64_t power(std::uint64_t base, int exponent) {
    return exponent == 0 ? 1 : base * power(base, exponent - 1);
}

// `value` finite and above zero.
ExactDecimal exactDecimal(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    // The fraction lies in [0.5, 1), so scaled by 2^53 it is a whole number and the cast loses
    // nothing. The value is then mantissa * 2^exponent, once 53 is taken off the exponent.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, MantissaBits));
    exponent -= MantissaBits;
    // Without the trailing zero bits a subnormal's digits stay within the buffer.
    for (; mantissa % 2 == 0; mantissa /= 2) {
        ++exponent;
    }
    ExactDecimal exact;
    for (; mantissa > 0; mantissa /= 10) {
        exact.digit[exact.count++] = static_cast<Digits>(mantissa % 10);
    }
    // m * 2^-k is m * 5^k / 10^k.
    const int base = exponent > 0 ? 2 : 5;
    const int step = exponent > 0 ? StepBits : StepFives;
    for (int left = std::abs(exponent); left > 0; left -= step) {
        exact.multiply(power(static_cast<std::uint64_t>(base), std::min(left, step)));
    }
    // 0.375 is 3 * 2^-3: the digits become 3 * 125 = 375, with three of them after the point.
    exact.fractionDigits = std::max(0, -exponent);
    return exact;
}

class TextBuilder {
  public:
    explicit TextBuilder(DecimalText& text) : text_(text) {}
    // Nothing checks the room left. The longest text has 24 characters: a sign, 17 digits, a point
    // and an exponent such as e-308.
    void put(char c) { text_.chars[text_.length++] = c; }
    void put(std::string_view s) {
        for (const char c : s) {
            put(c);
        }
    }
    void digits(const Digits* first, int count) {
        for (int i = 0; i < count; ++i) {
            put(static_cast<char>('0' + first[i]));
        }
    }

  private:
    DecimalText& text_;
};

// `exact` rounded to `precision` significant digits (ties to even) in "%g"'s form.
DecimalText roundedText(const ExactDecimal& exact, int precision) {
    std::array<Digits, 17> rounded{};
    // Most significant first.
    const auto at = [&](int i) { return exact.digit[exact.count - 1 - i]; };
    for (int i = 0; i < precision; ++i) {
        rounded[i] = i < exact.count ? at(i) : 0;
    }
    // The power of ten of the first digit: 375 with three fraction digits gives 3 - 1 - 3 = -1,
    // for 3.75e-1.
    int exponent = exact.count - 1 - exact.fractionDigits;
    if (exact.count > precision) {
        const int next = at(precision);
        bool restNonzero = false;
        for (int i = precision + 1; i < exact.count && !restNonzero; ++i) {
            restNonzero = at(i) != 0;
        }
        // An exact tie goes up only from an odd digit: at two digits 0.125 becomes 0.12 and 0.375
        // becomes 0.38.
        if (next > 5 || (next == 5 && (restNonzero || rounded[precision - 1] % 2 == 1))) {
            int i = precision - 1;
            for (; i >= 0 && rounded[i] == 9; --i) {
                rounded[i] = 0;
            }
            if (i >= 0) {
                ++rounded[i];
            } else {
                // All digits were nines and are now zero: 9.96 at two digits turns from 99 into 10
                // with the exponent one higher.
                rounded[0] = 1;
                ++exponent;
            }
        }
    }
    int significant = precision;
    while (significant > 1 && rounded[significant - 1] == 0) {
        --significant;
    }

    DecimalText text;
    TextBuilder out(text);
    // The form depends on the precision being tried: 100 succeeds at one digit and reads 1e+02,
    // while 123 needs three and reads 123.
    if (exponent < -4 || exponent >= precision) {
        out.digits(rounded.data(), 1);
        if (significant > 1) {
            out.put('.');
            out.digits(rounded.data() + 1, significant - 1);
        }
        out.put(exponent < 0 ? "e-" : "e+");
        const int size = std::abs(exponent);
        if (size >= 100) {
            out.put(static_cast<char>('0' + size / 100));
        }
        out.put(static_cast<char>('0' + size / 10 % 10));
        out.put(static_cast<char>('0' + size % 10));
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        // Here whole is at most precision, so zeros trimmed from the count are still in the array
        // and get written before the point, as in 120 at three digits.
        out.digits(rounded.data(), whole);
        if (significant > whole) {
            out.put('.');
            out.digits(rounded.data() + whole, significant - whole);
        }
    } else {
        out.put("0.");
        // 0.00375 has exponent -3 and needs two zeros here.
        for (int i = 0; i < -exponent - 1; ++i) {
            out.put('0');
        }
        out.digits(rounded.data(), significant);
    }
    return text;
}

// The bits of a non-negative decimal number, most significant first: first those of its whole
// part, turned into binary, then those of its fraction, StepBits at a time by doubling it.
class BitStream {
  public:
    // The number 0.digits * 10^point, its digits most significant first.
    BitStream(const Digits* digits, int count, int point) {
        // Each round multiplies the words by ten and adds a digit; places past the last digit add
        // zero, so digits 12 with point 3 give 120.
        for (int i = 0; i < point; ++i) {
            std::uint64_t carry = i < count ? digits[i] : 0;
            for (int w = 0; w < wordCount_; ++w) {
                const std::uint64_t value = wholeWords_[w] * std::uint64_t{10} + carry;
                wholeWords_[w] = static_cast<std::uint32_t>(value);
                carry = value >> 32;
            }
            if (carry > 0) {
                wholeWords_[wordCount_++] = static_cast<std::uint32_t>(carry);
            }
        }
        // The highest set bit of the whole part, or -1 when there is none: 5 is 101 in binary and
        // starts at place 2.
        position_ = wordCount_ == 0
                        ? -1
                        : wordCount_ * 32 - 1 - std::countl_zero(wholeWords_[wordCount_ - 1]);
        // A negative point puts zeros ahead of the digits. parseDecimal lets it fall to -324, so
        // the digits must fit in the remaining 76 places.
        for (int i = point; i < 0; ++i) {
            fraction_[fractionCount_++] = 0;
        }
        for (int i = std::max(point, 0); i < count; ++i) {
            fraction_[fractionCount_++] = digits[i];
        }
        trimFraction();
    }

    // The place of the next bit: 0 for the units, -1 for the halves.
    int position() const { return position_; }

    int next() {
        const int place = position_--;
        if (place >= 0) {
            return wholeBit(place);
        }
        // Multiplying the fraction by 2^28 pushes its next 28 bits out in front as the carry,
        // which is then handed out from the top bit down. For 0.375 they are 011 and 25 zeros.
        if (pendingCount_ == 0) {
            std::uint64_t carry = 0;
            for (int i = fractionCount_ - 1; i >= 0; --i) {
                const std::uint64_t value = (std::uint64_t{fraction_[i]} << StepBits) + carry;
                fraction_[i] = static_cast<Digits>(value % 10);
                carry = value / 10;
            }
            trimFraction();
            pending_ = carry;
            pendingCount_ = StepBits;
        }
        return static_cast<int>(pending_ >> --pendingCount_) & 1;
    }

    // Tells whether a set bit is left after those already taken. A fraction with digits left
    // counts as nonzero, which holds only because trimFraction runs after each change to it.
    bool restNonzero() const {
        for (int place = 0; place <= position_; ++place) {
            if (wholeBit(place) != 0) {
                return true;
            }
        }
        const std::uint64_t pendingLeft = pending_ & ((std::uint64_t{1} << pendingCount_) - 1);
        return pendingLeft != 0 || fractionCount_ > 0;
    }

  private:
    int wholeBit(int place) const {
        return static_cast<int>(wholeWords_[place / 32] >> (place % 32)) & 1;
    }

    void trimFraction() {
        while (fractionCount_ > 0 && fraction_[fractionCount_ - 1] == 0) {
            --fractionCount_;
        }
    }

    // Up to 10^311, in 32-bit words, least significant first.
    std::array<std::uint32_t, 33> wholeWords_{};
    int wordCount_ = 0;
    int position_ = 0;
    std::array<Digits, 400> fraction_{};
    int fractionCount_ = 0;
    std::uint64_t pending_ = 0;
    int pendingCount_ = 0;
};

// The double nearest 0.digits * 10^point.
double nearestDouble(const Digits* digits, int count, int point) {
    BitStream bits(digits, count, point);
    int top = LowestBit - 2;
    // The search ends one place below the lowest bit, at half the least subnormal; a number with
    // no bit set down to there rounds to zero.
    while (bits.position() >= LowestBit - 1) {
        const int place = bits.position();
        if (bits.next() != 0) {
            top = place;
            break;
        }
    }
    if (top < LowestBit - 1) {
        return 0.0;
    }
    if (top > HighestBit) {
        return std::numeric_limits<double>::infinity();
    }
    // Near zero the lowest place stops at LowestBit, so subnormals get fewer than 53 bits and are
    // still rounded just once.
    const int low = std::max(top - (MantissaBits - 1), LowestBit);
    std::uint64_t mantissa = 0;
    int roundBit = 1;
    // When the top bit lies just below LowestBit, it is itself the rounding bit and the mantissa
    // stays 0.
    if (top >= low) {
        mantissa = 1;
        while (bits.position() >= low) {
            mantissa = mantissa * 2 + static_cast<std::uint64_t>(bits.next());
        }
        roundBit = bits.next();
    }
    // Ties go to the even mantissa: 9007199254740993 is 2^53 + 1, halfway between two doubles, and
    // becomes 9007199254740992.
    if (roundBit != 0 && (bits.restNonzero() || mantissa % 2 == 1)) {
        // A carry to 2^53 needs no care: a double holds it exactly, and ldexp then gives the next
        // power of two, or infinity at the top.
        ++mantissa;
    }
    return std::ldexp(static_cast<double>(mantissa), low);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

DecimalText shortestDecimal(double value) {
    DecimalText text;
    TextBuilder out(text);
    // signbit also catches negative zero, written as -0. The sign comes off here because
    // exactDecimal needs a value above zero and parseDecimal accepts no sign.
    if (std::signbit(value) && !std::isnan(value)) {
        out.put('-');
        value = -value;
    }
    if (std::isnan(value)) {
        out.put("nan");
        return text;
    }
    if (std::isinf(value)) {
        out.put("inf");
        return text;
    }
    if (value == 0) {
        out.put('0');
        return text;
    }
    const ExactDecimal exact = exactDecimal(value);
    for (int precision = 1;; ++precision) {
        const DecimalText digits = roundedText(exact, precision);
        // Seventeen digits identify every double, so the loop ends there without reading back. 0.1
        // already stops at one digit.
        if (precision == 17 || parseDecimal(digits.view()) == value) {
            out.put(digits.view());
            return text;
        }
    }
}

std::optional<double> parseDecimal(std::string_view text) {
    // The length limit keeps the digits within their array. A sign or a leading point is refused,
    // while 5. is accepted.
    if (text.empty() || text.size() > MaxDecimalTextLength || !isDigit(text[0])) {
        return std::nullopt;
    }
    std::array<Digits, MaxDecimalTextLength> digits{};
    int count = 0;
    // The value is 0.digits * 10^point.
    int point = 0;
    std::size_t i = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (count > 0 || text[i] != '0') {
            digits[count++] = static_cast<Digits>(text[i] - '0');
            ++point;
        }
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            if (count > 0 || text[i] != '0') {
                digits[count++] = static_cast<Digits>(text[i] - '0');
            } else {
                // Zeros right after the point only shift it: 0.05 becomes digit 5 with point -1,
                // that is 0.5 * 10^-1.
                --point;
            }
        }
    }
    if (i < text.size() && text[i] == 'e') {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
        // An exponent mark with nothing after it, as in 1e or 1e+, is refused.
        if (i == text.size()) {
            return std::nullopt;
        }
        int exponent = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            // The cap stops a long exponent from overflowing int and still lies far outside the
            // range tested below.
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000);
        }
        point += negative ? -exponent : exponent;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    while (count > 0 && digits[count - 1] == 0) {
        --count;
    }
    // Beyond these a double is infinite, or nearer zero than its least subnormal.
    if (count == 0 || point < -324) {
        return 0.0;
    }
    // This limit also keeps the whole part within BitStream's 33 words.
    if (point > 310) {
        return std::numeric_limits<double>::infinity();
    }
    return nearestDouble(digits.data(), count, point);
}

}  // namespace orvak
