/*
 * Runs the computer's turn by handing the record to one of two move choosers, which report back
 * through PanelChoiceHooks as they work. The hooks turn those reports into the mark, messages,
 * tones and observer calls, and lend the chooser the panel's clock and random numbers. Of the
 * events announced, only TurnEnded charges the computer's clock.
 */
#include "game/computer_turn.h"

#include "display/panel.h"
#include "game/clock.h"
#include "input/messages.h"
#include "model/texts.h"
#include "platform/beep.h"

namespace orvak {

StrongTurn strongTurnOf(const ProgramState& state) {
    // The last value is turned round: fairEscape at 0 gives true.
    return {state.level, state.forcesLowCount, state.fairEscape == 0};
}

void PanelChoiceHooks::showThinkingMark(char mark) {
    game_.platform.gotoCell(ThinkingMarkColumn, ThinkingMarkRow);
    game_.platform.writeText(mark);
}

double PanelChoiceHooks::clockSeconds() {
    // Qualified, since the plain name would find this method, which takes no arguments.
    return orvak::clockSeconds(game_.platform, game_.state);
}

int PanelChoiceHooks::randomBelow(int n) {
    return game_.platform.randomBelow(n);
}

void PanelChoiceHooks::announce(ChoiceEvent event) {
    Platform& platform = game_.platform;
    ProgramState& state = game_.state;
    switch (event) {
        case ChoiceEvent::EscapeTaken:
            showMessage(game_, texts::Escape);
            break;
        case ChoiceEvent::PrincessTrapped:
            showMessage(game_, texts::PrincessTrapped);
            break;
        case ChoiceEvent::NoMove:
            beep(platform, state, tones::ComputerHasNoMove);
            showMessage(game_, texts::NoMoves);
            game_.observers.gameOver(game_.view(), {GameEnd::NoMoves, state.computerSide});
            break;
        case ChoiceEvent::TurnEnded:
            // Charged before the tone, so that the tone's length is not counted, and before
            // clockStopped, after which GameKeeper adds no running time.
            chargeClock(platform, state, state.computerSide);
            game_.observers.clockStopped(game_.view(), state.computerSide);
            beep(platform, state, tones::ComputerMoved);
            break;
    }
}

ComputerChoice computerTurn(Game& game) {
    PanelChoiceHooks hooks(game);
    GameRecord& record = game.record;
    const ProgramState& state = game.state;
    // Copied before the choice, which is handed the record itself.
    const Move previous{record.moveFrom, record.moveTo};
    if (state.strongOpponent != 0) {
        return chooseStrongMove(EngineSettings(state), game.engineWork, record, record.moves, hooks,
                                strongTurnOf(state), previous);
    }
    return chooseComputerMove(EngineSettings(state), game.engineWork, record, record.moves, hooks,
                              previous);
}

}  // namespace orvak
