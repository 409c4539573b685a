// orvak-lab's interpreter from arbitrary lines: no crash, every failed line answers with exactly
// one "error: " line and leaves the position and the Thoat setting as they were, and every
// position the lab holds passes the invariant check.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "lab/lab_interpreter.h"
#include "rules/invariants.h"

namespace {

constexpr std::size_t MaxLines = 64;
// The deepest perft a line may ask for, and how many searches an input may make: the fuzzer
// looks for faults, not for slow commands.
constexpr char MaxPerftDepth = '2';
constexpr int MaxSearches = 1;

[[noreturn]] void fault(std::string_view line, const std::string& what) {
    std::fprintf(stderr, "line \"%.*s\": %s\n", static_cast<int>(line.size()), line.data(),
                 what.c_str());
    std::abort();
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view firstWord(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < line.size() && !isBlank(line[end])) {
        ++end;
    }
    return line.substr(start, end - start);
}

// Whether the line is cheap enough to carry out.
bool affordable(std::string_view line, int& searches) {
    const std::string_view word = firstWord(line);
    if (word == "perft") {
        std::size_t end = line.size();
        while (end > 0 && (isBlank(line[end - 1]) || line[end - 1] == '\r')) {
            --end;
        }
        const bool shallow = end >= 2 && isBlank(line[end - 2]) && line[end - 1] >= '0' &&
                             line[end - 1] <= MaxPerftDepth;
        return shallow;
    }
    if (word == "search") {
        return ++searches <= MaxSearches;
    }
    // A file named by fuzzed text may be anything, a pipe that never ends included.
    if (word == "load") {
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    orvak::LabInterpreter lab;
    int searches = 0;
    std::size_t start = 0;
    for (std::size_t lines = 0; start <= input.size() && lines < MaxLines; ++lines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (!affordable(line, searches)) {
            continue;
        }
        const orvak::Position before = lab.position();
        const bool thoatBefore = lab.fullThoatMove();
        std::ostringstream out;
        const bool succeeded = lab.execute(line, out);
        const std::string answer = out.str();
        if (!succeeded) {
            const bool oneErrorLine =
                answer.rfind("error: ", 0) == 0 && answer.find('\n') == answer.size() - 1;
            if (!oneErrorLine) {
                fault(line, "failed without one error line: \"" + answer + "\"");
            }
            if (std::memcmp(&before, &lab.position(), sizeof before) != 0 ||
                thoatBefore != lab.fullThoatMove()) {
                fault(line, "failed and changed the state");
            }
        } else if (answer.find("error") != std::string::npos && answer.rfind('|', 0) != 0) {
            fault(line, "succeeded with an error answer: \"" + answer + "\"");
        }
        const std::string problem = orvak::checkPosition(lab.position());
        if (!problem.empty()) {
            fault(line, "the position fails its check: " + problem);
        }
        if (lab.quitRequested()) {
            break;
        }
    }
    return 0;
}
