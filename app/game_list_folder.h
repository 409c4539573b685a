#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_list.h"

namespace orvak {

class StatusNote;

// The desktop's list of games: one file of saved-game text per game in a folder beside the
// kept game ($XDG_STATE_HOME/orvak/games/), named
//   YYYYMMDD-HHMMSS-N-RESULT-MOVES.txt
// after the local time the game ended or was left, N counting from 1 the games of the same
// second (a second copy's games of that second may share a count, never a name), the result (won,
// lost, drawn, abandoned) and the moves played. The name without
// ".txt" is the game's name for the person. Every copy of the program may add games, the one
// holding the kept game's lock or not: a game goes in by a rename that never replaces, so a
// game in the list is never written over.

// The folder of the list beside the kept game at `keptPath` (empty when that is).
std::string gameListFolder(const std::string& keptPath);

// The list holds at most this many games: the oldest beyond go.
inline constexpr std::size_t MostListedGames = 1000;

// One game of the list, from its file's name.
struct ListedGame {
    std::string name;
    // Local date and time as "YYYY-MM-DD HH:MM:SS".
    std::string date;
    ListedResult result;
    int moves;
    // For the order: the date and time as YYYYMMDDHHMMSS and the count within that second.
    long long stamp;
    int count;
};

// The game a file's name stands for, when it is one of the list's.
std::optional<ListedGame> listedGameNamed(std::string_view fileName);

// The list's games, newest first; none when there is no folder.
std::vector<ListedGame> listGames(const std::string& folder);

// Removes the oldest games beyond `most`; tells on `errors` a game that cannot be removed.
void trimGameList(const std::string& folder, std::size_t most, std::FILE* errors);

// Removes the game named `name` (as listed, ".txt" allowed after it); empty on success, or why
// not in one line.
std::string deleteListedGame(const std::string& folder, std::string_view name);

// Adds the games handed to it to the folder. A game that cannot be written is told on
// `errors` and noted after the window's title until one is written again; the game in
// progress goes on as it was. Writing takes no heap: the names are made in fixed buffers.
class GameListFolder final : public GameListStore {
  public:
    using Clock = std::time_t (*)();

    // folder: empty when nothing is to be kept. now: the time of day the games are named by.
    GameListFolder(std::string folder, std::FILE* errors, Clock now = nullptr);

    void noteIn(StatusNote& status) { status_ = &status; }
    void add(std::string_view text, ListedResult result, int moves) override;
    // The name of the game added last (empty before one, or when it failed).
    std::string_view lastAdded() const { return {added_.data(), addedLength_}; }

  private:
    void told(bool failed, std::string_view reason);

    std::string folder_;
    // The file each game is first written into, of this process alone.
    std::string pending_;
    std::FILE* errors_;
    Clock now_;
    StatusNote* status_ = nullptr;
    bool failing_ = false;
    std::time_t lastTime_ = -1;
    int lastCount_ = 0;
    std::array<char, 4096> path_{};
    std::array<char, 64> added_{};
    std::size_t addedLength_ = 0;
};

}  // namespace orvak
