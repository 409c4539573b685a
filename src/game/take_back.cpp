/*
 * Decides whether the person's last move and the computer's answer can be undone, and undoes them
 * by replay. The history is searched backwards for the pair; if it is found, the game is set up
 * anew and the steps before the pair are applied again. What a replay cannot reproduce, such as
 * clocks and random state, comes from the start stored with the pair's first step. The history is
 * then cut, the screen redrawn and the observers told.
 */
#include "game/take_back.h"

#include "display/board.h"
#include "display/panel.h"
#include "game/apply_move.h"
#include "game/clock.h"
#include "game/computer_turn.h"
#include "game/game.h"
#include "game/saved_game.h"
#include "input/messages.h"
#include "model/position.h"
#include "model/settings.h"
#include "model/texts.h"

namespace orvak {

namespace {

bool isThoatSwitch(const HistoryEntry& step) {
    return step.kind == HistoryEntry::Kind::ThoatOn || step.kind == HistoryEntry::Kind::ThoatOff;
}

// The last step before `end` that is not a Thoat switch, or -1.
int lastTurnBefore(const TurnHistory& history, int end) {
    // `end` itself is left out, so passing the history's size starts at the last step, and an
    // empty history gives -1.
    int i = end - 1;
    while (i >= 0 && isThoatSwitch(history[i])) {
        --i;
    }
    return i;
}

}  // namespace

TurnPairStart lastTurnPair(const TurnHistory& history, const ProgramState& state, Side sideToMove) {
    if (sideToMove != state.humanSide) {
        return {-1, texts::NoteTakeBackComputersTurn};
    }
    const int answer = lastTurnBefore(history, history.size());
    const int move = answer < 0 ? -1 : lastTurnBefore(history, answer);
    if (move < 0) {
        return {-1, texts::NoteNothingToTakeBack};
    }
    const HistoryEntry& answerStep = history[answer];
    const HistoryEntry& moveStep = history[move];
    // Both steps must be moves, one by each side in the right order; a pass in either place
    // refuses the take-back.
    if (answerStep.kind != HistoryEntry::Kind::Move || moveStep.kind != HistoryEntry::Kind::Move ||
        answerStep.side != state.computerSide || moveStep.side != sideToMove) {
        return {-1, texts::NoteTakeBackAfterPass};
    }
    // The Thoat switches just before the move were made in the same turn.
    int start = move;
    // With a switch at step 5, the person's move at 6 and the answer at 7, the pair starts at 5.
    while (start > 0 && isThoatSwitch(history[start - 1])) {
        --start;
    }
    // Tested on the first step of the pair, since that step's stored start is the one restored.
    if (start < history.firstStartKnown()) {
        return {-1, texts::NoteTakeBackNotKept};
    }
    return {start, {}};
}

void takeBackTurnPair(Game& game) {
    const TurnPairStart pair = lastTurnPair(game.history, game.state, game.record.sideToMove);
    if (pair.step < 0) {
        return;
    }
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    TurnHistory& history = game.history;
    const TurnStart start = history[pair.step].start;
    const Side side = history[pair.step].side;

    // The game from its set-up, the steps before the pair played again as they were.
    Position& position = record.position;
    setUpSquares(position);
    setUpListsAndFlags(position);
    record.moveFrom = squareOf(0);
    record.moveTo = squareOf(0);
    state.movesPlayed = 0;
    state.forcesLowCount = 0;
    state.openingPhase = 1;
    state.gameEnded = 0;
    // The setting the game began with, not the present one: the switches replayed below change it
    // at the same points as before, so each move is applied under the setting it was made with.
    setFullThoatMove(state, history.thoatAtStart());
    resetRecord(platform, state);
    for (int i = 0; i < pair.step; ++i) {
        const HistoryEntry& step = history[i];
        switch (step.kind) {
            case HistoryEntry::Kind::Move: {
                const AppliedMove applied =
                    applyMove(state, record, {step.from, step.to}, step.side);
                recordMove(platform, state, step.from, step.to, applied.captured);
                break;
            }
            case HistoryEntry::Kind::Pass:
                break;
            case HistoryEntry::Kind::ThoatOn:
            case HistoryEntry::Kind::ThoatOff:
                setFullThoatMove(state, step.kind == HistoryEntry::Kind::ThoatOn);
                break;
        }
    }
    // In the steps an Escape looks like any other move, so its use is restored from the stored
    // start.
    position.escapeUsed[0] = start.escapeUsed[0];
    position.escapeUsed[1] = start.escapeUsed[1];
    record.sideToMove = side;
    for (const Side s : {Orange, Black}) {
        state.clockTotal[index(s)] = static_cast<double>(start.clockHundredths[index(s)]) / 100.0;
    }
    platform.setRandomState(start.randomState);
    game.engineWork.thinkBlink = start.thinkBlink;
    history.takeBackTo(pair.step);

    drawBoard(platform, state.boardUpright != 0, position);
    showSideLabels(platform, state, side);
    showClocks(platform, state);
    // thinkBlink tells which mark comes next, so the one left on the panel is the opposite.
    PanelChoiceHooks(game).showThinkingMark(start.thinkBlink != 0 ? ' ' : '*');
    if (start.message > 0) {
        showMessage(game, savedMessages()[start.message].text);
    } else {
        clearMessage(game);
    }
    // The order matters to StatusLine: told first that the turn has ended, it keeps the note for
    // the person's next turn; the other way round, that turn's start would clear it.
    game.observers.turnsTakenBack(game.view());
    game.observers.noteGiven(game.view(), texts::NoteTakenBack);
}

}  // namespace orvak
