// orvak-match: games between two computers, several at once, and what their score says.
//
//   orvak-match [-n GAMES] [-j JOBS] [--cap MOVES] [--seed SEED] [--first-game K] [--table] [-v]
//               [--from LOG] FIRST SECOND
//
// FIRST and SECOND are "classic" or "strong:L" (L = 1..9). Game i is played with the random
// seed SEED + i / 2, the first player Orange in even games and Black in odd ones, so that every
// opening is played from both sides. Each game runs in a process of its own. A long match may
// be played in parts (games K to K + GAMES - 1 each) and counted from their -v lines (--from).

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "match/match_game.h"
#include "match/match_score.h"

namespace orvak {
namespace {

// What the command line settles for a whole run. `first` and `second` keep the players' text as
// typed, to print in the result; `a` and `b` are the same players parsed, in the same order. A
// non-empty `from` makes run() count that log instead of playing.
struct Options {
    int games = 200;
    int jobs = 8;
    int cap = 200;
    std::uint32_t seed = 1;
    int firstGame = 0;
    std::string from;
    bool table = false;
    bool verbose = false;
    std::string first;
    std::string second;
    Player a;
    Player b;
};

// Returns 2, so main can hand it straight on as the exit status; a run that started and then
// failed gives 1.
int usage(const char* why) {
    std::fprintf(
        stderr,
        "orvak-match: %s\nusage: orvak-match [-n GAMES] [-j JOBS] [--cap MOVES] "
        "[--seed SEED] [--first-game K] [--table] [-v] [--from LOG] FIRST SECOND\n  FIRST, "
        "SECOND: classic or strong:1 .. strong:9\n",
        why);
    return 2;
}

// Accepts only a whole decimal number within low..high. errno is cleared first because strtol sets
// it on overflow but never resets it; `end != text` refuses text without digits, and `*end`
// refuses a tail, as in "12x". `value` is overwritten even when the answer is false.
bool readNumber(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= low && value <= high;
}

// The byte a game's process exits with: 0 the first player won, 1 drawn, 2 lost.
int playAndReport(const Options& options, int game) {
    // Seed and colours depend on the game's absolute number, so a match played in parts gives the
    // same pairings as one played whole. With seed 1, games 4 and 5 both use seed 3, the first
    // player being Orange in game 4 and Black in game 5.
    const bool firstIsOrange = game % 2 == 0;
    const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(game / 2);
    const PlayedGame played = firstIsOrange
                                  ? playMatchGame(options.a, options.b, seed, options.cap)
                                  : playMatchGame(options.b, options.a, seed, options.cap);
    if (options.verbose) {
        std::fprintf(stderr, "game %d: %s after %d moves\n", game,
                     played.result == GameResult::Drawn        ? "drawn"
                     : played.result == GameResult::OrangeWins ? "Orange won"
                                                               : "Black won",
                     played.moves);
    }
    if (played.result == GameResult::Drawn) {
        return 1;
    }
    const bool orangeWon = played.result == GameResult::OrangeWins;
    // Turns the winner's colour into the first player's result: in game 5 the first player is
    // Black, so a Black win makes both sides of the comparison false and gives 0.
    return orangeWon == firstIsOrange ? 0 : 2;
}

// Rewrites one line in place with a carriage return. Nothing is written unless stderr is a
// terminal, so a redirected -v log isn't mixed with progress text that would hide the "game " at
// the start of its lines from countLog().
void showProgress(const MatchScore& score, int total) {
    if (isatty(STDERR_FILENO) == 0) {
        return;
    }
    std::fprintf(stderr, "\r%d/%d games  +%d =%d -%d  %.1f %%", score.games(), total, score.wins,
                 score.draws, score.losses, 100 * score.score());
}

// The games a -v log names, each counted once from the first player's side; false when a game
// is named twice or a game's line is not one -v writes.
bool countLog(const std::string& path, MatchScore& score) {
    std::ifstream log(path);
    if (!log) {
        std::fprintf(stderr, "orvak-match: cannot read %s\n", path.c_str());
        return false;
    }
    std::set<long> seen;
    std::string line;
    while (std::getline(log, line)) {
        // Lines that don't begin with "game " are passed over, so a log may hold other messages
        // too.
        if (line.rfind("game ", 0) != 0) {
            continue;
        }
        // The number starts after the five characters of "game "; `rest` is what follows it and
        // has to match the wording playAndReport() prints.
        char* end = nullptr;
        const long game = std::strtol(line.c_str() + 5, &end, 10);
        const std::string_view rest(end);
        const bool drawn = rest.starts_with(": drawn after ");
        const bool orange = rest.starts_with(": Orange won after ");
        // The insert comes last, so a number is recorded only once its line has proved well
        // formed; it fails when the number is already there, as when two logs of overlapping parts
        // were joined.
        if (game < 0 || (!drawn && !orange && !rest.starts_with(": Black won after ")) ||
            !seen.insert(game).second) {
            std::fprintf(stderr, "orvak-match: %s: bad or repeated line: %s\n", path.c_str(),
                         line.c_str());
            return false;
        }
        // The log names the winning colour, so the game's parity turns it into the first player's
        // result, by the same rule as in playAndReport(): "game 3: Orange won" is a loss, since
        // the first player was Black.
        const bool firstIsOrange = game % 2 == 0;
        score.draws += drawn ? 1 : 0;
        score.wins += !drawn && orange == firstIsOrange ? 1 : 0;
        score.losses += !drawn && orange != firstIsOrange ? 1 : 0;
    }
    return true;
}

// Keeps up to `jobs` child processes going and adds their results to `score`. With 200 games and 8
// jobs it forks eight, then one more for each that ends, until 200 have started and the rest are
// only waited for. Results may arrive in any order, since each exit status already speaks for the
// first player.
int play(const Options& options, MatchScore& score) {
    int started = 0;
    int running = 0;
    while (score.games() < options.games) {
        while (running < options.jobs && started < options.games) {
            const pid_t child = fork();
            if (child < 0) {
                std::perror("orvak-match: fork");
                return 1;
            }
            if (child == 0) {
                // The child leaves by _exit, so it neither runs the parent's exit handlers nor
                // flushes stdio buffers copied by the fork. Having its own memory, it also has its
                // own copy of the static work space in playMatchGame().
                _exit(playAndReport(options, options.firstGame + started));
            }
            ++started;
            ++running;
        }
        int status = 0;
        if (wait(&status) < 0) {
            std::perror("orvak-match: wait");
            return 1;
        }
        --running;
        // A child killed by a signal or ending with a status above 2 has no result to count, so
        // the whole match is given up rather than scored without that game.
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 2) {
            std::fprintf(stderr, "\norvak-match: a game's process failed\n");
            return 1;
        }
        const int outcome = WEXITSTATUS(status);
        score.wins += outcome == 0 ? 1 : 0;
        score.draws += outcome == 1 ? 1 : 0;
        score.losses += outcome == 2 ? 1 : 0;
        showProgress(score, options.games);
    }
    // Ends the progress line, so that the result starts on a line of its own.
    if (isatty(STDERR_FILENO) != 0) {
        std::fputc('\n', stderr);
    }
    return 0;
}

// Gets the tally from the log or from play, then prints it as a table row or a sentence. The two
// sources report success differently, true from countLog() and 0 from play(), hence the negation
// on one side only.
int run(const Options& options) {
    MatchScore score;
    if (!options.from.empty() ? !countLog(options.from, score) : play(options, score) != 0) {
        return 1;
    }
    if (options.table) {
        std::printf("| %s | %s | %d | %d | %d | %d | %.1f %% | %+.0f | %+.0f .. %+.0f |\n",
                    options.first.c_str(), options.second.c_str(), score.games(), score.wins,
                    score.draws, score.losses, 100 * score.score(), score.elo(), score.eloLow(),
                    score.eloHigh());
    } else {
        std::printf(
            "%s against %s: %d games, %d won, %d drawn, %d lost, score %.1f %%, "
            "Elo %+.0f (95 %%: %+.0f .. %+.0f)\n",
            options.first.c_str(), options.second.c_str(), score.games(), score.wins, score.draws,
            score.losses, 100 * score.score(), score.elo(), score.eloLow(), score.eloHigh());
    }
    // Output may sit in the buffer until here, so a failed write, as on a full disk, shows up now
    // and becomes status 1.
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

}  // namespace
}  // namespace orvak

int main(int argc, char** argv) {
    using namespace orvak;
    Options options;
    std::vector<std::string_view> players;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        long value = 0;
        // An option that needs a value but stands last matches none of the branches below and ends
        // as an unknown option.
        const bool hasValue = i + 1 < argc;
        if (arg == "-n" && hasValue) {
            if (!readNumber(argv[++i], 1, 1000000, value)) {
                return usage("-n wants a number of games from 1");
            }
            options.games = static_cast<int>(value);
        } else if (arg == "-j" && hasValue) {
            if (!readNumber(argv[++i], 1, 256, value)) {
                return usage("-j wants a number of processes from 1 to 256");
            }
            options.jobs = static_cast<int>(value);
        } else if (arg == "--cap" && hasValue) {
            if (!readNumber(argv[++i], 1, 60000, value)) {
                return usage("--cap wants a number of moves from 1 to 60000");
            }
            options.cap = static_cast<int>(value);
        } else if (arg == "--seed" && hasValue) {
            // Even with the highest --first-game and -n, game / 2 adds at most 999999 to the seed,
            // so the sum stays within 32 bits and no two pairs of games share a seed.
            if (!readNumber(argv[++i], 0, 2000000000L, value)) {
                return usage("--seed wants a number from 0");
            }
            options.seed = static_cast<std::uint32_t>(value);
        } else if (arg == "--first-game" && hasValue) {
            if (!readNumber(argv[++i], 0, 1000000, value)) {
                return usage("--first-game wants a number of games from 0");
            }
            options.firstGame = static_cast<int>(value);
        } else if (arg == "--from" && hasValue) {
            options.from = argv[++i];
        } else if (arg == "-v") {
            options.verbose = true;
        } else if (arg == "--table") {
            options.table = true;
        } else if (!arg.empty() && arg[0] != '-') {
            players.push_back(arg);
        } else {
            return usage(("unknown option " + std::string(arg)).c_str());
        }
    }
    // Both players are required with --from as well, where they only label the result.
    if (players.size() != 2) {
        return usage("two players wanted");
    }
    if (!parsePlayer(players[0], options.a) || !parsePlayer(players[1], options.b)) {
        return usage("a player is classic or strong:1 .. strong:9");
    }
    options.first = players[0];
    options.second = players[1];
    return run(options);
}
