/*
 * Turns the text of a key script into a list of steps. parseScript splits the text at blanks and
 * comments while it counts lines and columns, and gives each token to parseToken, which returns a
 * step or fills in a reason. The first bad token ends the parse, and its reason is joined with the
 * position. parseNumber and shown serve parseToken, for numeric arguments and for quoting the
 * token in a message.
 */
#include "replay/script.h"

#include <array>
#include <charconv>

namespace orvak {

namespace {

struct NamedKey {
    std::string_view name;
    ScriptStep::Kind kind;
    std::uint8_t code;
};

// Names are compared whole and with their case, so home is an unknown token. Enter and Tab have
// the same codes as ^M and ^I.
constexpr std::array<NamedKey, 11> NamedKeys = {{
    {"Home", ScriptStep::Kind::ExtendedKey, 71},
    {"Up", ScriptStep::Kind::ExtendedKey, 72},
    {"PgUp", ScriptStep::Kind::ExtendedKey, 73},
    {"Left", ScriptStep::Kind::ExtendedKey, 75},
    {"Right", ScriptStep::Kind::ExtendedKey, 77},
    {"End", ScriptStep::Kind::ExtendedKey, 79},
    {"Down", ScriptStep::Kind::ExtendedKey, 80},
    {"PgDn", ScriptStep::Kind::ExtendedKey, 81},
    {"Enter", ScriptStep::Kind::Key, 13},
    {"Tab", ScriptStep::Kind::Key, 9},
    {"Esc", ScriptStep::Kind::Key, 27},
}};

constexpr char CommentStart = '#';

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A decimal number of the whole text, no sign, at most `limit`.
std::optional<std::uint32_t> parseNumber(std::string_view text, std::uint32_t limit) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so 12x fails. A value too big for 32 bits comes back
    // as an error instead of wrapping, and the limit is tested last: 256 fails against 255.
    if (error != std::errc{} || end != text.data() + text.size() || value > limit) {
        return std::nullopt;
    }
    return value;
}

// The token as written back in an error message: printable characters only.
std::string shown(std::string_view token) {
    constexpr std::size_t Limit = 24;
    std::string text;
    for (std::size_t i = 0; i < token.size() && i < Limit; ++i) {
        // Without the unsigned cast a byte above 127 could be negative, pass for a small value and
        // index outside Hex. Byte 27 is written as \x1B.
        const unsigned char c = static_cast<unsigned char>(token[i]);
        if (c >= 32 && c < 127) {
            text += static_cast<char>(c);
        } else {
            constexpr char Hex[] = "0123456789ABCDEF";
            text += "\\x";
            text += Hex[c >> 4];
            text += Hex[c & 15];
        }
    }
    // The limit counts bytes of the token, not of the output, where one escaped byte takes four
    // characters.
    if (token.size() > Limit) {
        text += "...";
    }
    return text;
}

// One token as a step, or the reason it is not one.
std::optional<ScriptStep> parseToken(std::string_view token, std::string& reason) {
    // Names go first, so that a two-letter name such as Up is settled before the tests by length
    // and prefix.
    for (const NamedKey& key : NamedKeys) {
        if (token == key.name) {
            return ScriptStep{key.kind, key.code, 0};
        }
    }
    if (token.size() == 1) {
        // Blanks and '#' never reach here; anything else printable is its own code.
        const unsigned char c = static_cast<unsigned char>(token[0]);
        if (c > 32 && c < 127) {
            return ScriptStep{ScriptStep::Kind::Key, c, 0};
        }
        reason = "not a printable character: '" + shown(token) + "'";
        return std::nullopt;
    }
    // ^A gives 1 and ^Z gives 26, while ^a is refused. A lone ^ has already been taken above as an
    // ordinary key.
    if (token.size() == 2 && token[0] == '^') {
        if (token[1] >= 'A' && token[1] <= 'Z') {
            return ScriptStep{ScriptStep::Kind::Key, static_cast<std::uint8_t>(token[1] - 'A' + 1),
                              0};
        }
        reason = "a control key is ^A to ^Z: '" + shown(token) + "'";
        return std::nullopt;
    }
    const auto prefixed = [&token](std::string_view prefix) {
        return token.substr(0, prefix.size()) == prefix;
    };
    if (prefixed("ext:") || prefixed("key:")) {
        // Both prefixes are four characters long, so one offset serves them. This form also
        // reaches keys that cannot stand as a token of their own: key:32 is a space and key:35 is
        // '#'.
        const auto value = parseNumber(token.substr(4), 255);
        if (!value) {
            reason = "a key code is a number 0-255: '" + shown(token) + "'";
            return std::nullopt;
        }
        const auto kind = prefixed("ext:") ? ScriptStep::Kind::ExtendedKey : ScriptStep::Kind::Key;
        return ScriptStep{kind, static_cast<std::uint8_t>(*value), 0};
    }
    if (prefixed("click:")) {
        const std::string_view name = token.substr(6);
        // A name of the wrong length becomes '\0', which fails the range test below, so no
        // character is read past its end.
        const char letter = name.size() == 2 ? name[0] : '\0';
        const char digit = name.size() == 2 ? name[1] : '\0';
        if (letter < 'A' || letter > 'J' || digit < '0' || digit > '9') {
            reason = "a click names a board square A0-J9: '" + shown(token) + "'";
            return std::nullopt;
        }
        // Column A is mailbox column 3, row 0 mailbox row 12.
        const int square = (12 - (digit - '0')) * 16 + 3 + (letter - 'A');
        // C4 gives (12 - 4) * 16 + 3 + 2 = 133. The squares run from 51 (A9) to 204 (J0), so the
        // cast to a byte loses nothing.
        return ScriptStep{ScriptStep::Kind::Click, static_cast<std::uint8_t>(square), 0};
    }
    if (prefixed("wait:")) {
        const auto value = parseNumber(token.substr(5), MaxWaitMilliseconds);
        if (!value) {
            reason = "a wait is a number of milliseconds 0-" + std::to_string(MaxWaitMilliseconds) +
                     ": '" + shown(token) + "'";
            return std::nullopt;
        }
        return ScriptStep{ScriptStep::Kind::Wait, 0, *value};
    }
    reason = "unknown token '" + shown(token) + "'";
    return std::nullopt;
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
    ParsedScript script;
    int line = 1;
    int column = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            column = 1;
            ++i;
            continue;
        }
        if (isBlank(c)) {
            ++column;
            ++i;
            continue;
        }
        if (c == CommentStart) {
            // The skip stops before the line end so that the branch above counts the line; column
            // may go stale here because that branch resets it.
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
            continue;
        }
        std::size_t end = i;
        // A '#' ends a token even without a blank before it, so a#b is the key a and a comment.
        // The character at i is neither blank nor '#', so a token has at least one character and
        // the outer loop moves on.
        while (end < text.size() && !isBlank(text[end]) && text[end] != CommentStart) {
            ++end;
        }
        const std::string_view token = text.substr(i, end - i);
        std::string reason;
        const auto step = parseToken(token, reason);
        if (!step) {
            // Steps read so far are dropped, so a caller gets either a whole script or an error,
            // not a part to replay.
            script.steps.clear();
            script.error = ScriptError{line, column, reason};
            return script;
        }
        script.steps.push_back(*step);
        // Columns count bytes, a tab being one; in "Up foo" the error is reported at column 4.
        column += static_cast<int>(end - i);
        i = end;
    }
    return script;
}

}  // namespace orvak
