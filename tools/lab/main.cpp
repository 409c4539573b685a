// orvak-lab: reads commands from standard input, one a line, and answers on standard output.
// The exit status is 1 when any line failed, when standard input could not be read or when an
// answer could not be written, else 0. `orvak-lab --help` prints the commands; any other
// argument is refused with status 2.

#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lab/lab_interpreter.h"
#include "lab/standard_output.h"

namespace {

// The longest line carried out; a longer one is read to its end and answered with an error.
constexpr std::streamsize MaxLineLength = 1 << 20;

constexpr const char* Usage = "usage: orvak-lab [--help] < COMMANDS\n";

// The usage and the commands on standard output; 1 when they could not be delivered.
int printHelp() {
    std::cout << Usage << "Reads commands from standard input, one a line:\n";
    orvak::writeLabHelp(std::cout);
    if (const std::optional<std::string> lost =
            orvak::finishStandardOutput(std::cout ? 0 : errno)) {
        std::cerr << "error: cannot write to standard output: " << *lost << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        return printHelp();
    }
    if (argc > 1) {
        std::cerr << "error: orvak-lab takes no argument but --help\n" << Usage;
        return 2;
    }
    orvak::LabInterpreter lab;
    const auto buffer = std::make_unique<char[]>(MaxLineLength + 1);
    bool allSucceeded = true;
    // errno as it stood when an answer was found lost.
    int outputError = 0;
    while (!lab.quitRequested()) {
        // Standard input is tied to the output, so reading first flushes the answers so far.
        std::cin.getline(buffer.get(), MaxLineLength + 1);
        if (!std::cout) {
            outputError = errno;
            break;
        }
        const std::streamsize length = std::cin.gcount();
        if (std::cin.bad()) {
            std::cerr << "error: cannot read standard input: " << std::strerror(errno) << "\n";
            allSucceeded = false;
            break;
        }
        if (std::cin.eof() && length == 0) {
            break;
        }
        if (std::cin.fail() && !std::cin.eof()) {
            // The buffer filled before the line ended: skip the rest of it.
            std::cin.clear();
            std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            std::cout << "error: line longer than " << MaxLineLength << " characters\n";
            allSucceeded = false;
            continue;
        }
        // gcount counts the newline that getline took out of the stream but did not store.
        const bool newlineRead = !std::cin.eof();
        const std::string_view line(buffer.get(),
                                    static_cast<std::size_t>(length - (newlineRead ? 1 : 0)));
        allSucceeded = lab.execute(line, std::cout) && allSucceeded;
        if (!std::cout) {
            // Answers that go nowhere are not worth working out.
            outputError = errno;
            break;
        }
    }
    if (const std::optional<std::string> lost = orvak::finishStandardOutput(outputError)) {
        std::cerr << "error: cannot write to standard output: " << *lost << "\n";
        return 1;
    }
    return allSucceeded ? 0 : 1;
}
