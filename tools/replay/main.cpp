// orvak-replay: the whole program on the headless machine, its keys from a script; prints what
// the screen, the speaker and the game show when the program ends or the keys run out.
#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "lab/standard_output.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replay/arguments.h"
#include "replay/record_notes.h"
#include "replay/replay_run.h"
#include "replay/script.h"

namespace {

// A bad command line or script, or a report that never arrived.
constexpr int ErrorExit = 2;
// The run and its report went well, but the picture could not be written.
constexpr int PictureLostExit = 1;
// Far more than the keys of any game; a bigger file is taken for a mistake rather than held in
// memory several times over.
constexpr std::size_t MaxScriptBytes = 16 * 1024 * 1024;

struct ScriptText {
    std::string text;
    // Why the script could not be had, when it could not.
    std::optional<std::string> error;
};

std::string scriptName(const std::string& path) {
    return path == "-" ? "from standard input" : path;
}

// The whole script, read to its end: a read that fails (a folder, an unreadable file) is an
// error, never the end of an empty script.
ScriptText readScript(const std::string& path) {
    ScriptText script;
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        script.error = "cannot read the script " + scriptName(path) + ": " + std::strerror(errno);
        return script;
    }
    std::array<char, 1 << 16> chunk;
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            script.error =
                "cannot read the script " + scriptName(path) + ": " + std::strerror(errno);
            break;
        }
        if (n == 0) {
            break;
        }
        if (script.text.size() + static_cast<std::size_t>(n) > MaxScriptBytes) {
            script.error = "the script " + scriptName(path) + " is larger than 16 MiB (" +
                           std::to_string(MaxScriptBytes) + " bytes)";
            break;
        }
        script.text.append(chunk.data(), static_cast<std::size_t>(n));
    }
    if (!standardInput) {
        ::close(fd);
    }
    return script;
}

// Flushes the report; false, with the reason on standard error, when it did not arrive.
bool reportDelivered() {
    const std::optional<std::string> lost = orvak::finishStandardOutput();
    if (lost) {
        std::cerr << "error: cannot write to standard output: " << *lost << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvak;
    const ParsedArguments parsed = parseArguments(argc, argv);
    if (parsed.help) {
        std::cout << ReplayUsage << "\n";
        return reportDelivered() ? 0 : ErrorExit;
    }
    if (parsed.error) {
        std::cerr << "error: " << *parsed.error << "\n" << ReplayUsage << "\n";
        return ErrorExit;
    }
    const ReplayArguments& arguments = parsed.arguments;
    const ScriptText text = readScript(arguments.scriptPath);
    if (text.error) {
        std::cerr << "error: " << *text.error << "\n";
        return ErrorExit;
    }
    const RecordNotes notes = readRecordNotes(text.text);
    // A record cut short (the game killed, the file truncated) runs as far as its whole lines.
    const bool cutShort = notes.header && !notes.closed;
    const ParsedScript script =
        parseScript(cutShort ? completeLines(text.text) : std::string_view(text.text));
    if (script.error) {
        std::cerr << "error: " << script.error->line << ":" << script.error->column << ": "
                  << script.error->reason << "\n";
        return ErrorExit;
    }
    if (notes.error) {
        std::cerr << "error: 1:1: " << *notes.error << "\n";
        return ErrorExit;
    }
    if (cutShort) {
        std::cerr << "warning: the record ends without its closing line\n";
    }
    std::optional<std::uint32_t> seed = arguments.seed;
    TimeOfDay start = arguments.startTime;
    if (notes.header) {
        seed = seed ? seed : notes.header->seed;
        start = arguments.timeGiven ? start : notes.header->start;
    }
    // The search here always runs to its end; one that ran out of time where the game was
    // recorded may have chosen another move.
    for (const std::string& move : notes.searchesOutOfTime) {
        std::cerr << "note: the computer's search ran out of time at " << move
                  << " where this was recorded; from there the replay may play other moves\n";
    }

    HeadlessBackend backend(start);
    Platform platform(backend);
    queueScript(backend, script.steps);
    ReplayOptions options{seed, arguments.fairEscape};
    options.strongOpponent = arguments.strongOpponent.value_or(notes.strongOpponent);
    options.takeBack = arguments.takeBack || notes.takeBack;
    const ReplayOutcome outcome = runReplay(platform, options);
    std::cout << formatReport(outcome, backend, platform);
    // The report is flushed before the picture is written, so that nothing of it can go to a
    // file the picture opens when standard output was closed.
    const bool reported = reportDelivered();
    bool pictured = true;
    if (arguments.pngPath) {
        const FileWriteResult written = backend.savePng(*arguments.pngPath);
        if (!written) {
            std::cerr << "error: cannot write the picture " << *arguments.pngPath << ": "
                      << written.reason << "\n";
            pictured = false;
        }
    }
    if (!reported) {
        return ErrorExit;
    }
    return pictured ? 0 : PictureLostExit;
}
