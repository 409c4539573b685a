#pragma once

#include <string>
#include <string_view>

#include "game/game_observer.h"
#include "session.h"

namespace orvak {

// The session's record kept on the disk as the game goes: the file is opened (and emptied)
// before the game, and after every committed move the lines recorded since are appended and
// synced to the disk, so that however the program ends, even killed, the file holds the
// session up to the last move in whole lines. Only write and fsync on a descriptor opened
// before the game: nothing is allocated while it runs.
class RecordFile final : public GameObserver {
  public:
    RecordFile() = default;
    ~RecordFile() override;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens the file for the record; false, with the reason in failure(), when it cannot be
    // written (no such folder, no permission, a folder).
    bool open(const std::string& path);
    // From now on the file keeps what the recorder records; what it holds so far is written.
    bool follow(SessionRecorder& recorder);
    // Writes the whole lines recorded since the last write; false once any write failed.
    bool writeNewLines();
    // Writes the rest of the record with its closing line and closes the file; false when any
    // write of it failed.
    bool close();
    // Why the file could not be opened or written.
    const char* failure() const;

    void turnCommitted(const GameView& game, const CommittedTurn& turn) override;
    void gameOver(const GameView& game, GameResult result) override;
    void gameLeft(const GameView& game) override;

  private:
    bool writeUpTo(std::string_view record);

    SessionRecorder* recorder_ = nullptr;
    int fd_ = -1;
    std::size_t written_ = 0;
    int error_ = 0;
};

}  // namespace orvak
