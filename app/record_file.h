#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/game_observer.h"
#include "session.h"

namespace orvak {

// The session's record kept on the disk as the game goes: the file is opened (and emptied)
// before the game, and after every committed move the lines recorded since are appended and
// synced to the disk, so that however the program ends, even killed, the file holds the
// session up to the last move in whole lines. Only write and fsync on a descriptor opened
// before the game: nothing is allocated while it runs. Besides a regular file the record may go
// to a pipe that is being read or to a character device (a terminal, /dev/null).
class RecordFile final : public GameObserver {
  public:
    RecordFile() = default;
    ~RecordFile() override;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens the file for the record without ever waiting; false, with the reason in failure(),
    // when it cannot be written (no such folder, no permission, a folder, a pipe nobody reads),
    // or when it is one of the saved games in `saved` (the kept game, the one to go on with:
    // the same file, by whatever name) or holds a saved game. A file is emptied only once it is
    // found to be none of them, and one made here is removed again when it is refused.
    bool open(const std::string& path, std::span<const std::string> saved = {});
    // From now on the file keeps what the recorder records; what it holds so far is written.
    bool follow(SessionRecorder& recorder);
    // Writes the whole lines recorded since the last write; false once any write failed.
    bool writeNewLines();
    // Writes the rest of the record with its closing line and closes the file; false when any
    // write of it failed.
    bool close();
    // Why the file could not be opened or written.
    std::string failure() const;

    void turnCommitted(const GameView& game, const CommittedTurn& turn) override;
    void turnsTakenBack(const GameView& game) override;
    void gameOver(const GameView& game, GameResult result) override;
    void gameLeft(const GameView& game) override;

  private:
    bool writeUpTo(std::string_view record);
    // Why the open file may not take the record; empty when it may.
    std::string refusal(const std::string& path, std::span<const std::string> saved) const;

    SessionRecorder* recorder_ = nullptr;
    int fd_ = -1;
    std::size_t written_ = 0;
    int error_ = 0;
    std::string refused_;
};

}  // namespace orvak
