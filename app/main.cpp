// orvak: the desktop game. The whole program runs on this thread; the back end's waiting
// services keep the window alive.

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "display/window_icon.h"
#include "game/game_keeper.h"
#include "game/game_list.h"
#include "game/game_loop.h"
#include "game/spoken_panel.h"
#include "game_list_folder.h"
#include "kept_game.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/stop_request.h"
#include "record_file.h"
#include "saved_game_file.h"
#include "session.h"
#include "settings_file.h"
#include "speech.h"
#include "status_note.h"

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
    "  Ctrl-Q      quit                       F11, Alt+Enter  full screen\n"
    "  Backspace   take back your last move and the computer's answer (with --take-back)\n"
    "  F12         the assist on/off          Shift+F12  a hint\n"
    "  with --speak, said in words: F1 the square under the cursor, Shift+F1 a square by\n"
    "  name (type its letter and digit), F2 the last move, Shift+F2 every piece, F3 your\n"
    "  pieces, Shift+F3 the computer's, F4 the pieces of the kind under the cursor\n"
    "  (Shift+F4 the next kind), F5 where the piece held can go, F6 the clocks,\n"
    "  F7 whose Escape is unused, F8 short or full words\n"
    "  F10         review the game: Home, Left, Right, End step; Esc goes back\n"
    "  a left click on a square moves the cursor there and acts as Enter\n"
    "\n"
    "Options:\n"
    "  --seed N               seed the random generator with N (0-4294967295)\n"
    "  --time HH:MM:SS.CC     start the clock at this time of day\n"
    "  --record FILE          write the session into FILE as an orvak-replay script\n"
    "  --new                  start a new game instead of going on with the kept one\n"
    "  --continue FILE        go on with the saved game in FILE\n"
    "  --review FILE          step through the saved game in FILE (Home, Left, Right,\n"
    "                         End; Esc ends)\n"
    "  --scale=sharp|nearest  scale the picture smoothly by whole steps, or blocky\n"
    "  --fair-escape          the Escape may not capture the Princess or the Chief\n"
    "                         (--no-fair-escape: may)\n"
    "  --opponent strong|classic  the stronger computer (its strength set by the level,\n"
    "                         Ctrl-L) or the classic one (the default)\n"
    "  --take-back            Backspace takes back your last move and the computer's\n"
    "                         answer (--no-take-back: it does not, as by default)\n"
    "  --assist               the assist layer on (--no-assist: off): targets, last move,\n"
    "                         square names and, with Shift+F12, a hint, over the picture\n"
    "  --speak                say every step, move and message through the speech service\n"
    "                         (speech-dispatcher); --speak=stdout writes them, a line each\n"
    "  --words short|full     short words leave out \"Your move\" and the computer thinking\n"
    "  --games                list the kept games that are over, newest first, and exit\n"
    "  --delete-game NAME     remove the game NAME (as --games lists it) and exit\n"
    "  --help, --version      this text, or the version\n"
    "The scale, --fair-escape, --opponent, --take-back, --assist and --words, when given, are\n"
    "remembered for the next runs.\n"
    "An unfinished game is kept in $XDG_STATE_HOME/orvak/game.txt (~/.local/state/orvak/\n"
    "when that is unset) after every move and goes on at the next start. Every game that\n"
    "ends, or is left for a new one, goes to the list of games in the games/ folder beside\n"
    "it (the newest 1000), one saved-game file each.\n";

constexpr const char* Usage =
    "usage: orvak [--seed N] [--time HH:MM:SS.CC] [--record FILE] [--scale=sharp|nearest]\n"
    "             [--[no-]fair-escape] [--[no-]assist] [--opponent strong|classic]\n"
    "             [--[no-]take-back] [--speak[=stdout]] [--words short|full]\n"
    "             [--new | --continue FILE]\n"
    "       orvak --review FILE [--scale=sharp|nearest]\n"
    "       orvak --games | --delete-game NAME | --help | --version\n";

// Finishes an answer on standard output: a full disk or a closed output is a failure, never a
// success.
int finishOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "orvak: cannot write to standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

// --review FILE: the saved game stepped through in the window, no game played or kept.
int reviewGame(const std::string& path, std::optional<orvak::ScaleMode> scale) {
    static orvak::SavedGame reviewed;
    if (!orvak::readGameToReview(path, reviewed, stderr)) {
        return 2;
    }
    orvak::installStopSignals();
    std::array<std::uint32_t, orvak::IconSize * orvak::IconSize> icon{};
    orvak::drawIcon(icon.data());
    orvak::SdlBackend window({icon.data(), orvak::IconSize},
                             scale.value_or(orvak::ScaleMode::Sharp));
    orvak::Platform platform(window);
    orvak::RunOptions options;
    options.reviewOnly = &reviewed;
    try {
        orvak::runProgram(platform, options);
    } catch (const orvak::RunStopped&) {
        // The window was closed or a signal arrived: a clean end.
    }
    window.endRun();
    if (!window.isOpen()) {
        std::fprintf(stderr, "%s\n", window.failureReason());
    }
    return 0;
}

// The game in progress and its text, too large for the stack, taken before the game.
orvak::SavedGame keptGame;
orvak::SavedGameText keptText;
// The kept game that a new one replaces, read to be listed.
orvak::SavedGame replacedGame;

// --games: one line a game, newest first.
int printGames() {
    const std::string folder = orvak::gameListFolder(orvak::savedGamePath());
    if (folder.empty()) {
        std::fputs("orvak: neither HOME nor XDG_STATE_HOME is set: no games are kept\n", stderr);
        return 1;
    }
    const std::vector<orvak::ListedGame> games = orvak::listGames(folder);
    for (std::size_t i = 0; i < games.size() && i < orvak::MostListedGames; ++i) {
        const orvak::ListedGame& game = games[i];
        const std::string_view result = orvak::listedResultName(game.result);
        std::printf("%s  %s  %-9.*s  %d %s\n", game.name.c_str(), game.date.c_str(),
                    static_cast<int>(result.size()), result.data(), game.moves,
                    game.moves == 1 ? "move" : "moves");
    }
    return finishOutput();
}

// --delete-game NAME.
int deleteGame(std::string_view name) {
    const std::string folder = orvak::gameListFolder(orvak::savedGamePath());
    if (folder.empty()) {
        std::fputs("orvak: neither HOME nor XDG_STATE_HOME is set: no games are kept\n", stderr);
        return 1;
    }
    const std::string problem = orvak::deleteListedGame(folder, name);
    if (!problem.empty()) {
        std::fprintf(stderr, "orvak: %s\n", problem.c_str());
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
        case orvak::CommandLine::Games:
            return printGames();
        case orvak::CommandLine::DeleteGame:
            return deleteGame(commandLine.gameName);
        case orvak::CommandLine::Play:
            break;
    }

    if (commandLine.reviewPath) {
        return reviewGame(std::string(*commandLine.reviewPath), commandLine.scale);
    }
    // The game to go on with: the one given, or the one kept from the last run unless a new
    // one is asked for. Either way the game is kept in the state folder as it goes, unless that
    // cannot be.
    bool continuing = false;
    if (commandLine.continuePath) {
        if (orvak::readGameToContinue(std::string(*commandLine.continuePath), keptGame, stderr) !=
            orvak::ContinueFrom::SavedGame) {
            return 2;
        }
        continuing = true;
    }
    const std::string keptPath = orvak::savedGamePath();
    // The record's file is opened before anything else is touched, so that a path that cannot
    // be written is told at once; it never replaces a saved game.
    orvak::RecordFile recordFile;
    if (commandLine.recordPath) {
        const std::string path(*commandLine.recordPath);
        const std::string saved[] = {keptPath, std::string(commandLine.continuePath.value_or(""))};
        if (!recordFile.open(path, saved)) {
            std::fprintf(stderr, "orvak: cannot write the record %s: %s\n", path.c_str(),
                         recordFile.failure().c_str());
            return 2;
        }
    }
    // The choices given on the command line are remembered; the others come from the last runs.
    const std::optional<std::string> settingsPath =
        orvak::settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    const orvak::RememberedSettings settings = orvak::settingsForRun(
        settingsPath,
        {commandLine.assist, commandLine.fairEscape, commandLine.scale, commandLine.strongOpponent,
         commandLine.takeBack, commandLine.shortWords},
        stderr);
    // F12's and F8's switches are remembered as the command line's --assist and --words would be.
    orvak::AssistRemembered assistRemembered(settingsPath, stderr);
    orvak::KeptGameLock keptLock;
    orvak::KeptGameFile keptFile(keptPath, stderr);
    const bool keptFound =
        orvak::startKeeping(keptPath, !commandLine.continuePath && !commandLine.newGame, keptLock,
                            keptFile, keptGame, stderr) == orvak::ContinueFrom::SavedGame;
    continuing = continuing || keptFound;
    // The list of games: the kept game this run replaces goes in first, and the oldest beyond
    // the bound go, at the start and at the end of the run, outside play.
    const std::string listFolder = orvak::gameListFolder(keptPath);
    orvak::GameListFolder gameList(listFolder, stderr);
    if (commandLine.continuePath || commandLine.newGame) {
        orvak::listReplacedGame(keptPath, keptFile, gameList, replacedGame);
    }
    orvak::trimGameList(listFolder, orvak::MostListedGames, stderr);
    if (continuing && commandLine.recordPath) {
        std::fputs(
            "orvak: the record begins with a game that goes on from where it was kept; "
            "orvak-replay plays it from a new game\n",
            stderr);
    }
    orvak::installStopSignals();
    std::array<std::uint32_t, orvak::IconSize * orvak::IconSize> icon{};
    orvak::drawIcon(icon.data());
    orvak::SdlBackend window({icon.data(), orvak::IconSize}, settings.scale);
    // The title says when the game is not being kept.
    orvak::StatusNote noted(window);
    keptFile.noteIn(noted);
    gameList.noteIn(noted);
    orvak::ShiftedClock shifted(noted, commandLine.startTime.value_or(orvak::TimeOfDay{}));
    orvak::Backend& clock = commandLine.startTime ? static_cast<orvak::Backend&>(shifted)
                                                  : static_cast<orvak::Backend&>(noted);
    std::unique_ptr<orvak::SessionRecorder> recorder;
    orvak::RunOptions options;
    options.fixedSeed = commandLine.seed.has_value();
    options.seed = commandLine.seed.value_or(0);
    options.fairEscape = settings.fairEscape;
    options.strongOpponent = settings.strongOpponent;
    options.takeBack = settings.takeBack;
    options.assist = settings.assist;
    options.assistWatcher = &assistRemembered;
    options.shortSpeech = settings.shortWords;
    // --speak: every line the game says goes to the speech service, or to standard output.
    orvak::StandardOutputSpeech printedWords;
    std::optional<orvak::ServiceSpeech> serviceWords;
    if (commandLine.speak == orvak::SpeakTo::StandardOutput) {
        window.setSpeech(&printedWords);
    } else if (commandLine.speak == orvak::SpeakTo::SpeechService) {
        serviceWords.emplace(stderr);
        window.setSpeech(&*serviceWords);
    }
    if (commandLine.recordPath) {
        // A recorded game needs its seed written down: the one given, or one from the clock
        // as the game would take it.
        const orvak::TimeOfDay start = clock.timeOfDay();
        if (!options.fixedSeed) {
            options.fixedSeed = true;
            options.seed = static_cast<std::uint32_t>(orvak::hundredthsOfDay(start));
        }
        recorder = std::make_unique<orvak::SessionRecorder>(clock, &window.boardClicks());
        recorder->writeHeader(ORVAK_VERSION, options.seed, start, options.strongOpponent,
                              options.takeBack);
        options.observers.add(*recorder);
        // After the recorder, so that its note on the computer's move goes out with the move.
        // A file that takes no first write (a full disk, /dev/full) is told before the title.
        if (!recordFile.follow(*recorder)) {
            std::fprintf(stderr, "orvak: cannot write the record %s: %s\n",
                         std::string(*commandLine.recordPath).c_str(),
                         recordFile.failure().c_str());
            return 2;
        }
        options.observers.add(recordFile);
    }
    orvak::Platform platform(recorder ? static_cast<orvak::Backend&>(*recorder) : clock);
    orvak::SpokenPanel spoken(platform);
    if (commandLine.speak) {
        options.observers.add(spoken);
    }
    orvak::GameKeeper keeper(platform, keptGame, keptText, keptFile);
    options.observers.add(keeper);
    orvak::GameLister lister(keeper, gameList);
    options.observers.add(lister);
    if (continuing) {
        keeper.continueNextGame();
        options.continued = &keptGame;
    }
    int status = 0;
    try {
        status = orvak::runProgram(platform, options);
    } catch (const orvak::RunStopped&) {
        // The window was closed or a signal arrived: a clean end.
        status = 0;
    }
    // The game as it stands, its running clock charged up to now, for the next start.
    window.endRun();
    keeper.keepNow();
    orvak::trimGameList(listFolder, orvak::MostListedGames, stderr);
    if (!window.isOpen()) {
        std::fprintf(stderr, "%s\n", window.failureReason());
    }
    if (printedWords.failed()) {
        std::fprintf(stderr, "orvak: cannot write the words to standard output\n");
        status = 1;
    }
    if (recorder) {
        const std::string path(*commandLine.recordPath);
        if (!recordFile.close()) {
            std::fprintf(stderr, "orvak: cannot write the record %s: %s\n", path.c_str(),
                         recordFile.failure().c_str());
            return 1;
        }
        if (recorder->full()) {
            std::fprintf(stderr,
                         "orvak: the record %s holds only the start of the session: its room "
                         "of %zu bytes was full\n",
                         path.c_str(), recorder->capacity());
            return 1;
        }
    }
    return status;
}
