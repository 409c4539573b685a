#include "game/continue_game.h"

#include "display/board.h"
#include "display/panel.h"
#include "game/clock.h"
#include "input/messages.h"

namespace orvak {

namespace {

// The time of day in seconds, as the clock reads it for a game starting now.
double secondsOfDay(Platform& platform) {
    const TimeOfDay now = platform.timeOfDay();
    return now.hour * 3600.0 + now.minute * 60.0 + now.second + now.hundredths * 0.01;
}

// The record writes a capture with its own mark whatever was taken.
constexpr PieceCode AnyPiece = Panthan;

}  // namespace

void continueGame(Game& game, const SavedGame& saved) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    restoreSavedGame(saved, secondsOfDay(platform), state, record);
    platform.setRandomState(saved.randomState);
    drawBoard(platform, state.boardUpright != 0, record.position);
    // The record is written afresh move by move, as the game wrote it, counting them again, and
    // the history holds the saved turns from the set-up, where Black moves first.
    resetRecord(platform, state);
    state.movesPlayed = 0;
    TurnHistory& history = game.history;
    history.begin(saved.thoatAtStart, Black);
    for (int i = 0; i < saved.turnCount; ++i) {
        const SavedTurn& turn = saved.turns[static_cast<std::size_t>(i)];
        switch (turn.kind) {
            case SavedTurn::Kind::Move:
                ++state.movesPlayed;
                recordMove(platform, state, turn.from, turn.to, turn.captured ? AnyPiece : Empty);
                history.addMove(history.nextToMove(), turn.from, turn.to, turn.captured);
                break;
            case SavedTurn::Kind::Pass:
                history.addPass(history.nextToMove(), HistoryEntry::PassReason::Kept);
                break;
            case SavedTurn::Kind::ThoatOn:
            case SavedTurn::Kind::ThoatOff:
                history.addThoatSwitch(turn.kind == SavedTurn::Kind::ThoatOn);
                break;
        }
    }
    // The setting may have been switched after the last move.
    if (saved.fullThoatMove != saved.thoatOfTurns) {
        history.addThoatSwitch(saved.fullThoatMove);
    }
    history.startsUnknown();
    showSideLabels(platform, state, state.humanSide);
    showClocks(platform, state);
    record.leaveGame = 0;
    game.engineWork.thinkBlink = 1;
    const int message = saved.message;
    if (message > 0) {
        showMessage(game, savedMessages()[static_cast<std::size_t>(message)].text);
    }
}

}  // namespace orvak
