#include "game/game_loop.h"

#include <string_view>

#include "display/board.h"
#include "display/panel.h"
#include "game/commit_move.h"
#include "game/computer_turn.h"
#include "game/title.h"
#include "input/commands.h"
#include "input/key_reader.h"
#include "input/keys.h"
#include "input/move_entry.h"
#include "model/position.h"
#include "model/texts.h"
#include "rules/movegen.h"

namespace orvak {

namespace {

// The opening ends at the latest with the turn after this many moves.
constexpr int OpeningMoves = 16;
// Rows 3-7 are Orange's half of the board, rows 8-12 Black's.
constexpr int FirstBlackHalfRow = 8;

constexpr std::int16_t StartSearchDepth = 2;
constexpr std::int16_t StartLevel = 1;
constexpr std::int16_t StartThreatScore = 16383;

// Hands the game to the observer when the game is left, also while a stop unwinds it.
class LeavingReport {
  public:
    LeavingReport(GameObserver* observer, const ProgramState& state, const GameRecord& record)
        : observer_(observer), state_(state), record_(record) {}
    LeavingReport(const LeavingReport&) = delete;
    LeavingReport& operator=(const LeavingReport&) = delete;
    ~LeavingReport() {
        if (observer_ != nullptr) {
            observer_->gameLeft(state_, record_);
        }
    }

  private:
    GameObserver* observer_;
    const ProgramState& state_;
    const GameRecord& record_;
};

// Lends the program-wide state to a front end for the run, also while a stop unwinds it.
class RunningState {
  public:
    RunningState(ProgramState** running, ProgramState& state) : running_(running) {
        if (running_ != nullptr) {
            *running_ = &state;
        }
    }
    RunningState(const RunningState&) = delete;
    RunningState& operator=(const RunningState&) = delete;
    ~RunningState() {
        if (running_ != nullptr) {
            *running_ = nullptr;
        }
    }

  private:
    ProgramState** running_;
};

// Whether the move about to be made ends the opening: a capture, a Chief move, a move into the
// other side's half, or a game already long enough.
bool endsOpening(const ProgramState& state, const GameRecord& record) {
    const PieceCode* squares = record.position.squares;
    const int targetRow = rowOf(record.moveTo);
    const bool farHalf = record.sideToMove == Orange ? targetRow >= FirstBlackHalfRow
                                                     : targetRow < FirstBlackHalfRow;
    return squares[index(record.moveTo)] != Empty || isChief(squares[index(record.moveFrom)]) ||
           farHalf || state.movesPlayed >= OpeningMoves;
}

}  // namespace

void newGame(GameContext& game) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    setUpSquares(record.position);
    state.boardUpright = 1;
    drawBoard(platform, true, record.position);
    resetRecord(platform, state);
    setUpListsAndFlags(record.position);
    state.forcesLowCount = 0;
    state.humanSide = Black;
    state.computerSide = Orange;
    record.sideToMove = state.humanSide;
    showSideLabels(platform, state, state.humanSide);
    resetClocks(platform, state);
    record.leaveGame = 0;
    state.gameEnded = 0;
    state.openingPhase = 1;
    state.thinkBlink = 1;
}

void playTurn(GameContext& game) {
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    const Side side = record.sideToMove;
    const double now = clockSeconds(game.platform, state);
    state.clockStamp[index(side)] = now;
    record.turnStart = now;
    if (side == state.computerSide) {
        game.platform.showStatus(texts::StatusThinking);
        computerTurn(game.platform, state, record);
    } else {
        game.platform.showStatus(state.humanSide == Black ? texts::StatusYourMoveBlack
                                                          : texts::StatusYourMoveOrange);
        enterMove(game);
    }
    const bool producedMove = record.leaveGame == 0 && state.turnWithoutMove == 0;
    if (state.openingPhase != 0 && producedMove && endsOpening(state, record)) {
        state.openingPhase = 0;
    }
}

void playTurns(GameContext& game, GameObserver* observer) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    while (state.gameEnded == 0) {
        const int count = generateMoves(record.position, record.sideToMove, record.moves,
                                        state.fullThoatMove != 0);
        if (count == 0) {
            beep(platform, state, tones::NoMoves);
            state.gameEnded = 1;
            showMessage(platform, state, texts::NoMoves);
            platform.showStatus(texts::StatusDrawn);
        } else {
            playTurn(game);
            if (record.leaveGame != 0) {
                state.gameEnded = 1;
            } else if (state.turnWithoutMove != 0) {
                state.turnWithoutMove = 0;
            } else {
                commitMove(platform, state, record, {record.moveFrom, record.moveTo},
                           record.sideToMove);
                if (observer != nullptr) {
                    observer->moveMade(state, record);
                }
            }
        }
        record.sideToMove = other(record.sideToMove);
    }
}

void awaitEndOfGame(GameContext& game) {
    while (game.record.leaveGame == 0) {
        const KeyPress key = awaitKey(game.platform, game.state, EndGameKeys);
        if (!key.extended) {
            askNewOrQuit(game, key.code);
        }
    }
}

void playGame(Platform& platform, ProgramState& state, GameObserver* observer) {
    GameRecord record{};
    GameContext game{platform, state, record};
    const LeavingReport report(observer, state, record);
    newGame(game);
    if (observer != nullptr) {
        observer->gameStarted(state, record);
    }
    playTurns(game, observer);
    awaitEndOfGame(game);
}

int runProgram(Platform& platform, const RunOptions& options) {
    ProgramState state;
    if (!showTitle(platform, state, options)) {
        return NoColourDisplayExit;
    }
    state.searchDepth = StartSearchDepth;
    state.level = StartLevel;
    state.thinkTime = LevelTimes[StartLevel];
    state.threatScore = StartThreatScore;
    state.turnWithoutMove = 0;
    state.fullThoatMove = 1;
    state.soundOn = 1;
    state.fairEscape = options.fairEscape ? 1 : 0;
    state.quitRequested = 0;
    const RunningState running(options.running, state);
    do {
        playGame(platform, state, options.observer);
    } while (state.quitRequested == 0);
    platform.restoreTextMode();
    return 0;
}

}  // namespace orvak
