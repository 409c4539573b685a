// orvak-replay: the whole program on the headless machine, its keys from a script; prints what
// the screen, the speaker and the game show when the program ends or the keys run out.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "display/platform.h"
#include "platform/headless/headless_backend.h"
#include "replay/arguments.h"
#include "replay/replay_run.h"
#include "replay/script.h"

namespace {

constexpr int UsageExit = 2;
constexpr int OutputFailureExit = 1;

std::optional<std::string> readScript(const std::string& path) {
    if (path == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvak;
    const ParsedArguments parsed = parseArguments(argc, argv);
    if (parsed.help) {
        std::cout << ReplayUsage << "\n";
        return 0;
    }
    if (parsed.error) {
        std::cerr << "error: " << *parsed.error << "\n" << ReplayUsage << "\n";
        return UsageExit;
    }
    const ReplayArguments& arguments = parsed.arguments;
    const std::optional<std::string> text = readScript(arguments.scriptPath);
    if (!text) {
        std::cerr << "error: cannot read the script " << arguments.scriptPath << "\n";
        return UsageExit;
    }
    const ParsedScript script = parseScript(*text);
    if (script.error) {
        std::cerr << "error: " << script.error->line << ":" << script.error->column << ": "
                  << script.error->reason << "\n";
        return UsageExit;
    }

    HeadlessBackend backend(arguments.startTime);
    Platform platform(backend);
    queueScript(backend, script.steps);
    const ReplayOutcome outcome = runReplay(platform, ReplayOptions{arguments.seed});
    std::cout << formatReport(outcome, backend, platform) << std::flush;
    if (arguments.pngPath && !backend.savePng(*arguments.pngPath)) {
        std::cerr << "error: cannot write the picture " << *arguments.pngPath << "\n";
        return OutputFailureExit;
    }
    return 0;
}
