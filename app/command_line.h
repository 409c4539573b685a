#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/backend.h"
#include "platform/sdl/picture_scale.h"
#include "speech.h"

namespace orvak {

// What the command line asks for:
// play (with its options), or --help, --version, --games or --delete-game NAME alone.
enum class CommandLine { Play, Help, Version, Games, DeleteGame, Bad };

struct ParsedCommandLine {
    CommandLine what = CommandLine::Play;
    // For Bad: why, and the argument at fault.
    std::string_view problem;
    std::string_view argument;
    // For DeleteGame: the game's name as --games lists it.
    std::string_view gameName;

    // For Play: the random generator's seed, the time of day the clocks start at (running on
    // from there), the file the session is recorded into; and, when given, how the picture is
    // scaled and whether the assist and the fair Escape are on (else the remembered choice).
    std::optional<std::uint32_t> seed;
    std::optional<TimeOfDay> startTime;
    std::optional<std::string_view> recordPath;
    // A new game instead of the one kept from the last run, or the game in this file.
    bool newGame = false;
    std::optional<std::string_view> continuePath;
    // --review FILE: the saved game in FILE stepped through, no game played.
    std::optional<std::string_view> reviewPath;
    std::optional<ScaleMode> scale;
    std::optional<bool> assist;
    std::optional<bool> fairEscape;
    // --opponent strong or classic: which computer plays.
    std::optional<bool> strongOpponent;
    // --take-back or --no-take-back: Backspace takes back the last turn pair, or not.
    std::optional<bool> takeBack;
    // --words short or full: how much is said.
    std::optional<bool> shortWords;
    // --speak (the speech service) or --speak=stdout: where the words go, if anywhere.
    std::optional<SpeakTo> speak;
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace orvak
