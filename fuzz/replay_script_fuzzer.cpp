// orvak-replay's script reader from arbitrary text: no crash; an error names a line and a
// column inside the text and gives a reason; a script that reads without error reads back the
// same when its steps are written out again as key:N, ext:N and wait:MS tokens.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/script.h"

namespace {

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Line ends as the reader counts them.
int lineCount(std::string_view text) {
    // Counting starts at 1, so an empty text has one line and "a\n" has two, the second of them
    // empty.
    int lines = 1;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// Length of a line counted from 1, without its line end. The line must exist: past the last one,
// find gives npos, the + 1 wraps to 0 and the walk starts again at the top of the text.
std::size_t lineLength(std::string_view text, int line) {
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
        start = text.find('\n', start) + 1;
    }
    const std::size_t end = text.find('\n', start);
    return (end == std::string_view::npos ? text.size() : end) - start;
}

// Puts one token on each line, so that parseScript can read the steps back in the same order.
std::string writtenOut(const orvak::ParsedScript& script) {
    std::string text;
    for (const orvak::ScriptStep& step : script.steps) {
        switch (step.kind) {
            case orvak::ScriptStep::Kind::Key:
                text += "key:" + std::to_string(step.code) + "\n";
                break;
            case orvak::ScriptStep::Kind::ExtendedKey:
                text += "ext:" + std::to_string(step.code) + "\n";
                break;
            case orvak::ScriptStep::Kind::Wait:
                text += "wait:" + std::to_string(step.milliseconds) + "\n";
                break;
            case orvak::ScriptStep::Kind::Click:
                // The code holds the row times 16 plus the column. Column 3 becomes A and row 12
                // becomes 0, so code 51 (row 3, column 3) is written A9 and code 204 (row 12,
                // column 12) is written J0.
                text += std::string("click:") + static_cast<char>('A' + step.code % 16 - 3) +
                        static_cast<char>('0' + 12 - step.code / 16) + "\n";
                break;
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const orvak::ParsedScript script = orvak::parseScript(text);
    if (script.error.has_value()) {
        const orvak::ScriptError& error = *script.error;
        // The line's range is tested first because lineLength needs an existing line. Columns run
        // from 1 to the line's length, so an error placed on an empty line, or on the line end
        // itself, counts as a fault.
        if (error.line < 1 || error.line > lineCount(text) || error.column < 1 ||
            static_cast<std::size_t>(error.column) > lineLength(text, error.line) ||
            error.reason.empty()) {
            fault("error at " + std::to_string(error.line) + ":" + std::to_string(error.column) +
                  " (" + error.reason + ") is not inside the text");
        }
        // A refused script is a valid outcome; only one read without error goes on to the checks
        // below.
        return 0;
    }
    for (const orvak::ScriptStep& step : script.steps) {
        if (step.kind == orvak::ScriptStep::Kind::Wait &&
            step.milliseconds > orvak::MaxWaitMilliseconds) {
            fault("a wait beyond one day");
        }
    }
    // Steps are compared rather than texts, since the input may spell the same steps differently
    // from writtenOut.
    const orvak::ParsedScript again = orvak::parseScript(writtenOut(script));
    if (again.error.has_value() || again.steps != script.steps) {
        fault("the steps written out read back differently");
    }
    return 0;
}
