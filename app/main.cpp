// orvak: the desktop game. The whole program runs on this thread; the back end's waiting
// services keep the window alive.

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "command_line.h"
#include "display/window_icon.h"
#include "game/game_loop.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/stop_request.h"

namespace {

constexpr const char* HelpText =
    "orvak - a ten-by-ten board game against the computer.\n"
    "You play Black and move first; the computer plays Orange.\n"
    "\n"
    "Keys:\n"
    "  arrows, Home, End, PgUp, PgDn  move the cursor (also the keypad, Num Lock off)\n"
    "  Enter       pick up a piece, put it down\n"
    "  Ctrl-L      level (+ and -, Enter)     Tab     invert the board\n"
    "  Ctrl-C      change colour with move    Ctrl-S  change sides\n"
    "  Ctrl-F      let chance pick who starts Ctrl-T  full Thoat move on/off\n"
    "  Ctrl-Z      sound on/off               Ctrl-N  new game\n"
    "  Ctrl-Q      quit                       F11, Alt+Enter  full screen\n";

constexpr const char* Usage = "usage: orvak [--help | --version]\n";

// Finishes an answer on standard output: a full disk or a closed output is a failure, never a
// success.
int finishOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "orvak: cannot write to standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const orvak::ParsedCommandLine commandLine = orvak::parseCommandLine(argc, argv);
    switch (commandLine.what) {
        case orvak::CommandLine::Help:
            std::fputs(HelpText, stdout);
            return finishOutput();
        case orvak::CommandLine::Version:
            std::printf("orvak %s\n", ORVAK_VERSION);
            return finishOutput();
        case orvak::CommandLine::Bad:
            std::fprintf(stderr, "orvak: %.*s '%.*s'\n",
                         static_cast<int>(commandLine.problem.size()), commandLine.problem.data(),
                         static_cast<int>(commandLine.argument.size()),
                         commandLine.argument.data());
            std::fputs(Usage, stderr);
            return 2;
        case orvak::CommandLine::Play:
            break;
    }

    orvak::installStopSignals();
    std::array<std::uint32_t, orvak::IconSize * orvak::IconSize> icon{};
    orvak::drawIcon(icon.data());
    orvak::SdlBackend backend({icon.data(), orvak::IconSize});
    orvak::Platform platform(backend);
    int status = 0;
    try {
        status = orvak::runProgram(platform);
    } catch (const orvak::RunStopped&) {
        // The window was closed or a signal arrived: a clean end.
        return 0;
    }
    if (!backend.isOpen()) {
        std::fprintf(stderr, "%s\n", backend.failureReason());
    }
    return status;
}
