#include "game/computer_turn.h"

#include "display/panel.h"
#include "model/texts.h"

namespace orvak {

namespace {

// Where the thinking mark blinks on the panel.
constexpr int ThinkingMarkColumn = 5;
constexpr int ThinkingMarkRow = 2;

}  // namespace

void PanelChoiceHooks::showThinkingMark(char mark) {
    platform_.gotoCell(ThinkingMarkColumn, ThinkingMarkRow);
    platform_.writeText(mark);
}

double PanelChoiceHooks::clockSeconds() {
    return orvak::clockSeconds(platform_, state_);
}

int PanelChoiceHooks::randomBelow(int n) {
    return platform_.randomBelow(n);
}

void PanelChoiceHooks::announce(ChoiceEvent event) {
    switch (event) {
        case ChoiceEvent::EscapeTaken:
            showMessage(platform_, state_, texts::Escape);
            break;
        case ChoiceEvent::PrincessTrapped:
            showMessage(platform_, state_, texts::PrincessTrapped);
            break;
        case ChoiceEvent::NoMove:
            beep(platform_, state_, tones::ComputerHasNoMove);
            showMessage(platform_, state_, texts::NoMoves);
            platform_.showStatus(texts::StatusDrawn);
            break;
        case ChoiceEvent::TurnEnded:
            refreshClock(platform_, state_, state_.computerSide);
            beep(platform_, state_, tones::ComputerMoved);
            break;
    }
}

ComputerChoice computerTurn(Platform& platform, ProgramState& state, GameRecord& record) {
    PanelChoiceHooks hooks(platform, state);
    const ComputerChoice choice =
        chooseComputerMove(state, record, record.moves, hooks, {record.moveFrom, record.moveTo});
    record.moveFrom = choice.move.from;
    record.moveTo = choice.move.to;
    return choice;
}

}  // namespace orvak
