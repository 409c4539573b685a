/*
 * Stores each listed game as one file and keeps everything the list shows in the file's name, so
 * listing and sorting open no game file. A new game is written whole under a pending name and then
 * renamed to the first free name of its second. Reading goes the other way: a name is split and
 * checked, and one that does not fit is passed over. Trimming relies on the newest-first order of
 * the listing, and deleting accepts only names that pass the same check.
 */
#include "game_list_folder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "model/texts.h"
#include "saved_game_file.h"
#include "status_note.h"

namespace orvak {

namespace {

constexpr std::string_view Extension = ".txt";
// More games ended in one second than anyone plays.
constexpr int MostInOneSecond = 100000;
// A result missing here would make its files unreadable as names: not listed, not trimmed and not
// deletable.
constexpr ListedResult Results[] = {ListedResult::Won, ListedResult::Lost, ListedResult::Drawn,
                                    ListedResult::Abandoned};

bool allDigits(std::string_view text, std::size_t size) {
    return text.size() == size &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A count written without leading zeros, from 0 (or 1) up; nullopt for anything else.
std::optional<int> countIn(std::string_view text, int least) {
    // Nine digits at most, so the value fits an int (999999999 is below 2147483647). "0" passes
    // and "07" does not, which leaves each number one spelling.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    int value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "12a" is caught by the end
    // pointer and not by the error code.
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || value < least) {
        return std::nullopt;
    }
    return value;
}

// Takes the part of `rest` before the next '-' (or all of it).
std::string_view nextPart(std::string_view& rest) {
    // With no dash left the part is all of `rest`, and `rest` becomes empty; further calls then
    // give empty parts, which the callers' checks refuse.
    const std::size_t dash = rest.find('-');
    const std::string_view part = rest.substr(0, dash);
    rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
    return part;
}

// Appends `text` at `used` in `into`; false when it does not fit with its closing zero.
template <std::size_t N>
bool put(std::array<char, N>& into, std::size_t& used, std::string_view text) {
    // `used` stays below N because a text is taken only when a byte is left for the zero, so the
    // subtraction cannot wrap. With N 4096 and used 4090, 5 characters fit and 6 do not.
    if (text.size() >= N - used) {
        return false;
    }
    std::memcpy(into.data() + used, text.data(), text.size());
    used += text.size();
    into[used] = '\0';
    return true;
}

template <std::size_t N>
bool putNumber(std::array<char, N>& into, std::size_t& used, long long value) {
    // The longest long long takes 20 characters with its sign, so to_chars cannot run out of room.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return put(into, used, {digits, static_cast<std::size_t>(written.ptr - digits)});
}

// Gives `from` the name `to` when nothing stands there, never replacing: by a rename that does
// not replace, or where the file system has none by a link. False with errno EEXIST when the
// name is taken.
bool renameWithoutReplacing(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return true;
    }
    // These two mean that the flag or the call is not supported. Any other error, EEXIST included,
    // stays in errno for the caller.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // link also fails with EEXIST on a taken name. Until the unlink below the file has both names.
    if (::link(from, to) != 0) {
        return false;
    }
    ::unlink(from);
    return true;
}

}  // namespace

std::string gameListFolder(const std::string& keptPath) {
    const std::size_t slash = keptPath.rfind('/');
    // An empty result means that there is no list: listGames finds nothing there and
    // GameListFolder::add does nothing.
    if (keptPath.empty() || slash == std::string::npos) {
        return {};
    }
    return keptPath.substr(0, slash) + "/games";
}

// Splits the name at its dashes into day, time, count, result and moves. A name ending in
// "-2-won-31.txt" gives count 2 and 31 moves, and the time 141507 is shown as 14:15:07. Only the
// digits are checked, not whether the day exists in the calendar.
std::optional<ListedGame> listedGameNamed(std::string_view fileName) {
    if (!fileName.ends_with(Extension)) {
        return std::nullopt;
    }
    std::string_view rest = fileName.substr(0, fileName.size() - Extension.size());
    const std::string_view stem = rest;
    const std::string_view day = nextPart(rest);
    const std::string_view time = nextPart(rest);
    const std::optional<int> count = countIn(nextPart(rest), 1);
    const std::string_view resultName = nextPart(rest);
    const std::optional<int> moves = countIn(nextPart(rest), 0);
    // A name with too few parts fails here, as its missing parts are empty. The digit checks also
    // keep the substr calls below in range and stoll from throwing.
    if (!allDigits(day, 8) || !allDigits(time, 6) || !count || !moves || !rest.empty()) {
        return std::nullopt;
    }
    const auto* result = std::find_if(std::begin(Results), std::end(Results), [&](ListedResult r) {
        return listedResultName(r) == resultName;
    });
    if (result == std::end(Results)) {
        return std::nullopt;
    }
    ListedGame game;
    game.name = std::string(stem);
    game.date = std::string(day.substr(0, 4)) + "-" + std::string(day.substr(4, 2)) + "-" +
                std::string(day.substr(6, 2)) + " " + std::string(time.substr(0, 2)) + ":" +
                std::string(time.substr(2, 2)) + ":" + std::string(time.substr(4, 2));
    game.result = *result;
    game.moves = *moves;
    // Day and time side by side make 14 digits, which fit a long long and compare in time order.
    game.stamp = std::stoll(std::string(day) + std::string(time));
    game.count = *count;
    return game;
}

std::vector<ListedGame> listGames(const std::string& folder) {
    std::vector<ListedGame> games;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return games;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // Passes over "." and "..", pending files and any foreign file in the folder.
        if (std::optional<ListedGame> game = listedGameNamed(entry->d_name)) {
            games.push_back(std::move(*game));
        }
    }
    ::closedir(dir);
    // readdir gives no useful order. The name decides last, since two copies may share both second
    // and count, so the order is the same on each run.
    std::sort(games.begin(), games.end(), [](const ListedGame& a, const ListedGame& b) {
        if (a.stamp != b.stamp) {
            return a.stamp > b.stamp;
        }
        if (a.count != b.count) {
            return a.count > b.count;
        }
        return a.name > b.name;
    });
    return games;
}

void trimGameList(const std::string& folder, std::size_t most, std::FILE* errors) {
    const std::vector<ListedGame> games = listGames(folder);
    // The newest come first, so the indexes from `most` on are the oldest: with 1003 games and a
    // bound of 1000, 1000 to 1002 go.
    for (std::size_t i = most; i < games.size(); ++i) {
        const std::string path = folder + "/" + games[i].name + std::string(Extension);
        // Another copy may have removed it first.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            std::fprintf(errors, "orvak: cannot remove the old game %s: %s\n", path.c_str(),
                         std::strerror(errno));
        }
    }
}

std::string deleteListedGame(const std::string& folder, std::string_view name) {
    std::string fileName(name);
    if (!fileName.ends_with(Extension)) {
        fileName += Extension;
    }
    // Must come before the path is built: only digits and a known result pass, so a name with a
    // slash cannot lead out of the folder.
    if (!listedGameNamed(fileName)) {
        // Built by appending: GCC 12 at -O3 takes a literal + string here for an overlapping copy.
        std::string why(1, '\'');
        why.append(name).append("' is no game's name (orvak --games lists them)");
        return why;
    }
    const std::string path = folder + "/" + fileName;
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) {
            std::string why("no game named '");
            why.append(name).append("' in ").append(folder);
            return why;
        }
        return "cannot remove " + path + ": " + std::strerror(errno);
    }
    return {};
}

GameListFolder::GameListFolder(std::string folder, std::FILE* errors, Clock now)
    : folder_(std::move(folder)), errors_(errors), now_(now) {
    if (!folder_.empty()) {
        // The process number keeps two running copies from writing the same file. The name starts
        // with no date, so listedGameNamed refuses it and a leftover is never listed.
        pending_ = folder_ + "/.adding-" + std::to_string(::getpid()) + std::string(Extension);
    }
    // The time zone is read now, before any game, so that naming a game takes no heap.
    const std::time_t t = now_ != nullptr ? now_() : std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
}

// The text is complete before it gets a listed name, so a reader never finds half a game in the
// list. The last added name is cleared first and stays empty on failure.
void GameListFolder::add(std::string_view text, ListedResult result, int moves) {
    addedLength_ = 0;
    if (folder_.empty()) {
        return;
    }
    const FileWriteResult written = writeSavedGameFile(pending_, text);
    if (!written) {
        ::unlink(pending_.c_str());
        told(true, written.reason);
        return;
    }
    const std::time_t t = now_ != nullptr ? now_() : std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
    char base[32];
    // Gives the same day and time form that listedGameNamed takes apart.
    const std::size_t baseLength = std::strftime(base, sizeof base, "%Y%m%d-%H%M%S", &local);
    // This copy's games of one second count on from its last; another copy's of the same name
    // are stepped over.
    const int first = t == lastTime_ ? lastCount_ + 1 : 1;
    // A second game in the same second starts at 2 if the first got 1; EEXIST moves on to the next
    // count.
    for (int count = first; count <= MostInOneSecond; ++count) {
        std::size_t used = 0;
        std::size_t folderEnd = 0;
        // The comma expression notes where the file name begins and yields true, so the chain goes
        // on.
        const bool fits = put(path_, used, folder_) && put(path_, used, "/") &&
                          (folderEnd = used, true) && put(path_, used, {base, baseLength}) &&
                          put(path_, used, "-") && putNumber(path_, used, count) &&
                          put(path_, used, "-") && put(path_, used, listedResultName(result)) &&
                          put(path_, used, "-") && putNumber(path_, used, moves) &&
                          put(path_, used, Extension);
        if (!fits) {
            break;
        }
        if (renameWithoutReplacing(pending_.c_str(), path_.data())) {
            // Leaves out folder and extension, and is cut to the buffer, which has no closing
            // zero.
            const std::size_t nameLength =
                std::min(used - folderEnd - Extension.size(), added_.size());
            std::memcpy(added_.data(), path_.data() + folderEnd, nameLength);
            addedLength_ = nameLength;
            lastTime_ = t;
            lastCount_ = count;
            told(false, {});
            return;
        }
        if (errno != EEXIST) {
            // Saved first, because the unlink may change errno before the reason is told.
            const int error = errno;
            ::unlink(pending_.c_str());
            told(true, std::strerror(error));
            return;
        }
    }
    ::unlink(pending_.c_str());
    told(true, "no free name");
}

void GameListFolder::told(bool failed, std::string_view reason) {
    // Success after success is silent. Each failure is told, as each one is another game not
    // listed, and the first success after one says so.
    if (failed == failing_ && !failed) {
        return;
    }
    failing_ = failed;
    if (failed) {
        std::fprintf(errors_, "orvak: cannot add the game to the list in %s: %.*s\n",
                     folder_.c_str(), static_cast<int>(reason.size()), reason.data());
    } else {
        std::fprintf(errors_, "orvak: games are added to the list in %s again\n", folder_.c_str());
    }
    if (status_ != nullptr) {
        status_->setListNote(failed ? texts::NoteCannotList : std::string_view());
    }
}

}  // namespace orvak
