/*
 * Plays one run of the program from a byte string. runKeyStream ties the machine, the platform and
 * the player together, and the back end calls typeMore when its script of keys is used up.
 * typeMore reads one byte to pick an action, reads an operand byte where that action takes one,
 * and queues the keys. The records kept by GameWatch tell the move helpers which squares to type,
 * so the player has to be registered as an observer before the program starts.
 */
#include "key_stream_player.h"

#include <array>

#include "input/keys.h"
#include "move_keys.h"

namespace orvak::reliability {

namespace {

// The keys of the person's turn and of its prompts, and a few it rejects.
constexpr std::array<std::uint8_t, 32> CommandCodes = {
    KeyEnter, KeyEnter, KeyEnter, KeyCtrlC, KeyCtrlF,  KeyTab,  KeyCtrlL, KeyCtrlN,
    KeyCtrlQ, KeyCtrlS, KeyCtrlT, KeyCtrlZ, KeyEscape, KeyPlus, KeyMinus, KeyYes,
    KeyNo,    'y',      'n',      1,        16,        KeyPlus, KeyMinus, KeyEscape,
    KeyEnter, KeyCtrlN, KeyYes,   KeyCtrlQ, 'G',       'q',     ' ',      0};

constexpr std::array<std::uint8_t, 8> CursorCodes = {ScanHome,  ScanUp,  ScanPageUp, ScanLeft,
                                                     ScanRight, ScanEnd, ScanDown,   ScanPageDown};
// Upper-casing folds these onto the cursor pad.
constexpr std::uint8_t LowerCaseOffset = 'a' - 'A';
constexpr int WaitUnitMs = 5;

constexpr TimeOfDay BeforeMidnight = {23, 59, 50, 0};

}  // namespace

// The bytes are borrowed, not copied, so they must outlive the player. Reading starts at index 1,
// because byte 0 sets up the run.
KeyStreamPlayer::KeyStreamPlayer(WatchedBackend& backend, const std::uint8_t* data,
                                 std::size_t size)
    : GameWatch(backend), data_(data), size_(size), at_(size > 0 ? 1 : 0) {}

// Past the end this gives 0, so an action whose operand is missing still runs, with operand 0.
std::uint8_t KeyStreamPlayer::next() {
    return at_ < size_ ? data_[at_++] : 0;
}

RunOptions KeyStreamPlayer::runOptions() {
    RunOptions options;
    options.fixedSeed = true;
    // The lowest bit belongs to startTime, so a first byte of 7 gives seed 3 and the late start.
    options.seed = size_ > 0 ? data_[0] >> 1 : 0;
    options.observers.add(*this);
    return options;
}

TimeOfDay KeyStreamPlayer::startTime() const {
    return size_ > 0 && (data_[0] & 1) != 0 ? BeforeMidnight : HeadlessBackend::Noon;
}

bool KeyStreamPlayer::typeLegalMove(HeadlessBackend& backend, std::uint8_t choice) {
    if (state_ == nullptr || state_->gameEnded != 0 || record_->moves.count == 0) {
        return false;
    }
    const MoveList& moves = record_->moves;
    // Move lists count from 1: with three moves, choice 7 gives 1 + 7 % 3 = 2.
    const int i = 1 + choice % moves.count;
    queueMoveKeys(backend, state_->boardUpright != 0, moves.from[i], moves.to[i]);
    return true;
}

// The Princess of the side to move to the chosen square, whether her moves reach it or not.
bool KeyStreamPlayer::typeEscape(HeadlessBackend& backend, std::uint8_t choice) {
    if (state_ == nullptr || state_->gameEnded != 0) {
        return false;
    }
    const Position& position = record_->position;
    const Side side = record_->sideToMove;
    const int count = position.pieceCount[index(side)];
    // The count is used as an index into the piece list just below, so it has to stay under
    // PieceListSize.
    if (count == 0 || count >= PieceListSize) {
        return false;
    }
    const Square from = position.pieces[index(side)][count];
    // Each half of the byte gives a coordinate from 3 to 12, so the target lies on the board: 0xB4
    // gives 3 + 11 % 10 = 4 and 3 + 4 = 7.
    const auto to = makeSquare(3 + (choice >> 4) % 10, 3 + (choice & 15) % 10);
    queueMoveKeys(backend, state_->boardUpright != 0, from, to);
    return true;
}

int KeyStreamPlayer::clockStepMs() {
    const bool computersTurn =
        state_ != nullptr && state_->gameEnded == 0 && record_->sideToMove == state_->computerSide;
    // A thinkTime of 5 gives 5000 ms per reading of the clock; outside the computer's turn no
    // extra time passes.
    return computersTurn ? state_->thinkTime * 1000 / ComputerClockSteps : 0;
}

void KeyStreamPlayer::typeMore(HeadlessBackend& backend) {
    // Returning with nothing queued is how the run is ended. keys_ counts calls, so a typed move
    // with all its cursor keys counts as one.
    if (at_ >= size_ || keys_ >= MaxKeys || movesMade() >= MaxMoves) {
        return;
    }
    ++keys_;
    backend_.lookAtBoardArea();
    const std::uint8_t byte = next();
    if (byte < 0x40) {
        if (!typeLegalMove(backend, next())) {
            backend.queueKey(KeyEnter);
        }
    } else if (byte < 0x80) {
        backend.queueKey(CommandCodes[byte & 31]);
    } else if (byte < 0xA0) {
        const std::uint8_t code = CursorCodes[byte & 7];
        // Bit 3 picks the lower-case code: 0x89 is ScanUp plus 32, 0x81 plain ScanUp.
        backend.queueExtendedKey((byte & 8) != 0 ? code + LowerCaseOffset : code);
    } else if (byte < 0xB0) {
        backend.queueKey(next());
    } else if (byte < 0xC0) {
        backend.queueExtendedKey(next());
    } else if (byte < 0xD0) {
        backend.queueWait(next() * WaitUnitMs);
    } else if (byte < 0xE0) {
        if (!typeEscape(backend, next())) {
            backend.queueKey(KeyEscape);
        }
    } else {
        backend.queueKey(byte & 31);
    }
}

std::vector<std::string> runKeyStream(const std::uint8_t* data, std::size_t size) {
    WatchedBackend backend;
    Platform platform(backend);
    KeyStreamPlayer player(backend, data, size);
    backend.setTimeOfDay(player.startTime());
    backend.typeWith(player);
    backend.watch(platform);
    const RunOptions options = player.runOptions();
    try {
        runProgram(platform, options);
    } catch (const ScriptExhausted&) {
        // The bytes are used up; the game stands where they left it.
    }
    // Text drawn since the player was last asked for keys has not been looked at yet.
    backend.lookAtBoardArea();
    std::vector<std::string> faults = player.faults();
    if (backend.layoutFault().has_value()) {
        faults.push_back(*backend.layoutFault());
    }
    return faults;
}

}  // namespace orvak::reliability
