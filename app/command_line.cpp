/*
 * Turns the argument list into one ParsedCommandLine, or into a Bad one that names the first
 * problem met. Requests that stand alone (help, version, the games list, deleting a game) are
 * settled from the first argument. Otherwise a loop takes the options in turn, and pairs that
 * exclude each other are checked after it, so their order on the line does not matter. Texts in
 * the result are views into argv or literals, not copies, so argv must outlive it.
 */
#include "command_line.h"

#include "platform/time_text.h"

namespace orvak {

namespace {

// Starts from a fresh result, so options already parsed are dropped. Both texts are kept as views:
// pass literals or pieces of argv, never a temporary string.
ParsedCommandLine bad(std::string_view problem, std::string_view argument) {
    ParsedCommandLine parsed;
    parsed.what = CommandLine::Bad;
    parsed.problem = problem;
    parsed.argument = argument;
    return parsed;
}

// A name added here also needs its own branch in parseCommandLine, because the last branch there
// takes whatever is left to be --scale.
constexpr std::string_view ValueOptions[] = {"--seed",     "--time",     "--record", "--scale",
                                             "--continue", "--opponent", "--words",  "--review"};

// Switches: the name turns one on, the name with "no-" after its dashes turns it off.
constexpr std::string_view SwitchOptions[] = {"--assist", "--fair-escape", "--take-back"};

// The switch a name sets (its index in SwitchOptions) and to what, if it is one.
struct Switch {
    std::size_t option;
    bool on;
};

std::optional<Switch> switchNamed(std::string_view name) {
    const bool off = name.starts_with("--no-");
    // Cutting "--no" leaves one dash: "--no-assist" becomes "-assist", which is compared with
    // "--assist" less its first dash.
    const std::string_view base = off ? name.substr(std::string_view("--no").size()) : name;
    for (std::size_t option = 0; option < std::size(SwitchOptions); ++option) {
        if (off ? base == SwitchOptions[option].substr(1) : base == SwitchOptions[option]) {
            return Switch{option, !off};
        }
    }
    return std::nullopt;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    // Also covers argc 0, where argv[1] must not be read.
    if (argc <= 1) {
        return parsed;
    }
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h" || first == "--version") {
        if (argc > 2) {
            return bad("unexpected argument", argv[2]);
        }
        parsed.what = first == "--version" ? CommandLine::Version : CommandLine::Help;
        return parsed;
    }
    if (first == "--games") {
        if (argc > 2) {
            return bad("unexpected argument", argv[2]);
        }
        parsed.what = CommandLine::Games;
        return parsed;
    }
    if (first == "--delete-game" || first.starts_with("--delete-game=")) {
        // Anything beyond the bare name here starts with '=', as the test above let nothing else
        // through.
        const bool joined = first.size() > std::string_view("--delete-game").size();
        // Index of the first argument after the request: 2 for --delete-game=NAME, 3 for
        // --delete-game NAME.
        const int rest = joined ? 2 : 3;
        if (!joined && argc < 3) {
            return bad("missing value for", first);
        }
        if (argc > rest) {
            return bad("unexpected argument", argv[rest]);
        }
        parsed.gameName = joined ? first.substr(first.find('=') + 1) : std::string_view(argv[2]);
        // Reached by "--delete-game=" as well as by an empty argument after --delete-game.
        if (parsed.gameName.empty()) {
            return bad("missing game name for", "--delete-game");
        }
        parsed.what = CommandLine::DeleteGame;
        return parsed;
    }
    bool seen[std::size(ValueOptions)] = {};
    bool switchSeen[std::size(SwitchOptions)] = {};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The length is tested first, so an empty argument is never indexed; a lone "-" is refused
        // too.
        if (argument.size() <= 1 || argument[0] != '-') {
            return bad("unexpected argument", argument);
        }
        // Without '=' find gives npos and the name is the whole argument; "--seed=7" gives
        // "--seed".
        const std::string_view name = argument.substr(0, argument.find('='));
        // The whole argument is compared, so "--new=1" does not match and ends as an unknown
        // option.
        if (argument == "--new") {
            if (parsed.newGame) {
                return bad("option given twice", argument);
            }
            parsed.newGame = true;
            continue;
        }
        if (name == "--speak") {
            // Keeps the '=': "--speak=stdout" gives "=stdout", while "--speak=" gives "=" and is
            // refused. A place given as a separate word is not taken as the value.
            const std::string_view to = argument.substr(name.size());
            if (parsed.speak) {
                return bad("option given twice", argument);
            }
            if (!to.empty() && to != "=stdout") {
                return bad("bad place for the words (--speak or --speak=stdout)", argument);
            }
            parsed.speak = to.empty() ? SpeakTo::SpeechService : SpeakTo::StandardOutput;
            continue;
        }
        if (const std::optional<Switch> given = switchNamed(name)) {
            if (name.size() < argument.size()) {
                return bad("no value wanted for", argument);
            }
            // Counted by switch and not by spelling, so --assist followed by --no-assist is also
            // given twice.
            if (switchSeen[given->option]) {
                return bad("option given twice", argument);
            }
            // The choice below goes by index, so it must keep step with the order of
            // SwitchOptions.
            switchSeen[given->option] = true;
            (given->option == 0   ? parsed.assist
             : given->option == 1 ? parsed.fairEscape
                                  : parsed.takeBack) = given->on;
            continue;
        }
        std::size_t option = 0;
        while (option < std::size(ValueOptions) && ValueOptions[option] != name) {
            ++option;
        }
        if (option == std::size(ValueOptions)) {
            // These names are known but count only as the first argument, so they are not called
            // unknown here.
            return bad(argument == "--help" || argument == "-h" || argument == "--version"
                           ? "unexpected argument"
                           : "unknown option",
                       argument);
        }
        if (seen[option]) {
            return bad("option given twice", argument);
        }
        seen[option] = true;
        std::string_view value;
        if (name.size() < argument.size()) {
            // Skips the '=': in "--seed=7" the name has 6 characters and the value starts at 7.
            // The value may be empty, which the branches below must handle.
            value = argument.substr(name.size() + 1);
        } else if (i + 1 < argc) {
            // The next argument is the value whatever it looks like, even with a leading dash;
            // advancing i keeps the loop from reading it again as an option.
            value = argv[++i];
        } else {
            return bad("missing value for", argument);
        }
        if (name == "--seed") {
            parsed.seed = parseSeed(value);
            if (!parsed.seed) {
                return bad("bad seed (a number 0-4294967295)", value);
            }
        } else if (name == "--time") {
            parsed.startTime = parseTimeOfDay(value);
            if (!parsed.startTime) {
                return bad("bad time of day (HH:MM:SS.CC)", value);
            }
        } else if (name == "--record") {
            if (value.empty()) {
                return bad("missing file name for", argument);
            }
            parsed.recordPath = value;
        } else if (name == "--continue") {
            if (value.empty()) {
                return bad("missing file name for", argument);
            }
            parsed.continuePath = value;
        } else if (name == "--review") {
            if (value.empty()) {
                return bad("missing file name for", argument);
            }
            parsed.reviewPath = value;
        } else if (name == "--opponent") {
            if (value != "strong" && value != "classic") {
                return bad("bad opponent (strong or classic)", value);
            }
            parsed.strongOpponent = value == "strong";
        } else if (name == "--words") {
            if (value != "short" && value != "full") {
                return bad("bad words (short or full)", value);
            }
            parsed.shortWords = value == "short";
        } else if (value == "sharp" || value == "nearest") {
            // Only --scale can get here, since every other name in ValueOptions has its branch
            // above.
            parsed.scale = value == "sharp" ? ScaleMode::Sharp : ScaleMode::Nearest;
        } else {
            return bad("bad scale (sharp or nearest)", value);
        }
    }
    if (parsed.newGame && parsed.continuePath) {
        return bad("not wanted with --continue", "--new");
    }
    // A review plays no game: nothing to start, go on with or record.
    if (parsed.reviewPath && (parsed.newGame || parsed.continuePath || parsed.recordPath)) {
        // Names one conflicting option. --new and --continue cannot both be set by now, as the
        // check above has refused that pair.
        return bad("not wanted with --review", parsed.newGame        ? "--new"
                                               : parsed.continuePath ? "--continue"
                                                                     : "--record");
    }
    return parsed;
}

}  // namespace orvak
