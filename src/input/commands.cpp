#include "input/commands.h"

#include <string_view>

#include "display/board.h"
#include "display/panel.h"
#include "input/key_reader.h"
#include "input/keys.h"
#include "input/messages.h"
#include "model/settings.h"
#include "model/state.h"
#include "model/texts.h"
#include "platform/beep.h"
#include "rules/escape.h"
#include "rules/movegen.h"

namespace orvak {

namespace {

// Where the level digit stands: just after "Level =" on the first message line.
constexpr int LevelColumn = 9;
constexpr int LevelRow = 22;
constexpr int MessageColumn = 1;
constexpr std::int16_t MinLevel = 1;
constexpr std::int16_t MaxLevel = 9;

// Below this the chance of Ctrl-F gives the first move to the computer.
constexpr double ComputerFirstChance = 0.5;

bool upright(const GameContext& game) {
    return game.state.boardUpright != 0;
}

// Redraws the cursor's square without its mark.
void hideCursor(GameContext& game, const MoveEntry& entry) {
    showSquare(game.platform, upright(game), entry.cursor,
               game.record.position.squares[index(entry.cursor)]);
}

// The first entry of the record's moves from `from` to `to`, or 0.
int findMove(const MoveList& moves, Square from, Square to) {
    // The entries run from 1 up to and including count, which leaves 0 free to mean that there is
    // no such move.
    for (int i = 1; i <= moves.count; ++i) {
        if (moves.from[i] == from && moves.to[i] == to) {
            return i;
        }
    }
    return 0;
}

void pickUp(GameContext& game, MoveEntry& entry) {
    if (isPieceOf(game.record.position.squares[index(entry.cursor)], game.state.humanSide)) {
        entry.selected = entry.cursor;
    } else {
        rejectKey(game.platform, game.state);
        game.events.entryRefused(EntryRefusal::NotOwnPiece, entry.selected, entry.cursor);
    }
}

// With a piece picked up: Enter on one's own piece cancels (on the same square) or does
// nothing; on an empty or enemy square it makes the move, or the Princess's Escape (which the
// fair Escape refuses onto the enemy Princess and Chief, and says why: the tone alone would
// not tell it from a square she cannot reach).
void putDown(GameContext& game, MoveEntry& entry) {
    GameRecord& record = game.record;
    Position& position = record.position;
    const PieceCode target = position.squares[index(entry.cursor)];
    const PieceCode moving = position.squares[index(entry.selected)];
    if (target != Empty && !isPieceOf(target, other(sideOf(moving)))) {
        if (entry.cursor == entry.selected) {
            entry.selected = squareOf(0);
        } else {
            game.events.entryRefused(EntryRefusal::OtherPieceHeld, entry.selected, entry.cursor);
        }
        return;
    }
    const int found = findMove(record.moves, entry.selected, entry.cursor);
    const bool escapeLeft =
        isPrincess(moving) && position.escapeUsed[index(record.sideToMove)] == 0;
    const bool escapeAllowed = escapeTargetAllowed(target, game.state.fairEscape != 0);
    if (found != 0) {
        entry.found = true;
        entry.moveIndex = static_cast<std::uint16_t>(found);
    } else if (escapeLeft && escapeAllowed) {
        position.escapeUsed[index(record.sideToMove)] = 1;
        entry.found = true;
        entry.moveIndex = 1;
        record.moves.from[1] = entry.selected;
        record.moves.to[1] = entry.cursor;
        showMessage(game, texts::Escape);
    }
    entry.moveChosen = entry.found;
    if (!entry.found) {
        rejectKey(game.platform, game.state);
        if (escapeLeft) {
            game.events.noteGiven(texts::NoteFairEscapeRefused);
        } else {
            game.events.entryRefused(
                isPrincess(moving) ? EntryRefusal::EscapeSpent : EntryRefusal::CannotReach,
                entry.selected, entry.cursor);
        }
    }
}

// The turn ends without a move. The record's side to move is left as it is, unlike in changeSides,
// and the labels are given the other side.
void changeColourWithMove(GameContext& game, MoveEntry& entry) {
    ProgramState& state = game.state;
    showMessage(game, texts::ChangeColour);
    hideCursor(game, entry);
    swapSides(state);
    entry.moveChosen = true;
    entry.end = TurnEnd::WithoutMove;
    showSideLabels(game.platform, state, other(game.record.sideToMove));
    game.events.settingChanged(Setting::Colour);
}

void computerFirst(GameContext& game, MoveEntry& entry) {
    ProgramState& state = game.state;
    if (state.movesPlayed != 0) {
        return;
    }
    if (game.platform.randomFraction() >= ComputerFirstChance) {
        showMessage(game, texts::YouFirst);
        game.events.settingChanged(Setting::PersonFirst);
        return;
    }
    entry.moveChosen = true;
    entry.end = TurnEnd::WithoutMove;
    hideCursor(game, entry);
    showMessage(game, texts::ComputerFirst);
    game.events.settingChanged(Setting::ComputerFirst);
}

void invertBoard(GameContext& game, const MoveEntry& entry) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    showMessage(game, texts::Invert);
    // The new orientation must be stored before the drawing, because upright reads it from the
    // state. The cursor mark comes after the board, which would otherwise be drawn over it. The
    // cursor is kept as a square, not as a place on the screen, so it needs no change.
    setBoardUpright(state, state.boardUpright == 0);
    drawBoard(platform, upright(game), game.record.position);
    showCursorMark(platform, upright(game), entry.cursor);
    showSideLabels(platform, state, game.record.sideToMove);
    game.clock.redrawClocks();
    clearMessage(game);
    game.events.settingChanged(Setting::BoardOrientation);
}

void setLevel(GameContext& game) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    showMessage(game, texts::Level);
    for (;;) {
        platform.gotoCell(LevelColumn, LevelRow);
        platform.writeText(state.level, 1);
        const KeyPress key = awaitKey(game, LevelKeys);
        platform.gotoCell(MessageColumn, LevelRow);
        // An extended key carries a scan code, which must not count as a step even if it equals
        // the code of plus or minus.
        if (!key.extended) {
            const std::int16_t before = state.level;
            std::int16_t level = state.level;
            if (key.code == KeyPlus && level < MaxLevel) {
                ++level;
            } else if (key.code == KeyMinus && level > MinLevel) {
                --level;
            }
            // The level takes effect at each step, so Esc keeps it just as Enter does. From 8, a
            // plus gives 9 and a report; a second plus leaves 9 and reports nothing.
            setLevel(state, level);
            // Each step is told as it is made, and the level once more when it is set.
            if (state.level != before) {
                game.events.settingChanged(Setting::Level);
            }
        }
        // Only the steps want an ordinary key: an extended key whose code is that of Enter or
        // Esc ends the prompt as well.
        if (key.code == KeyEnter || key.code == KeyEscape) {
            break;
        }
    }
    clearMessage(game);
    beep(platform, state, tones::LevelSet);
    game.events.settingChanged(Setting::Level);
}

void changeSides(GameContext& game, MoveEntry& entry) {
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    showMessage(game, texts::ChangeSides);
    hideCursor(game, entry);
    swapSides(state);
    // Turned round before the labels are drawn, so that they get the new side to move.
    record.sideToMove = other(record.sideToMove);
    entry.moveChosen = true;
    entry.end = TurnEnd::WithoutMove;
    showSideLabels(game.platform, state, record.sideToMove);
    clearMessage(game);
    game.events.settingChanged(Setting::Sides);
}

// The current turn's moves are generated again under the new rule.
void switchFullThoatMove(GameContext& game) {
    ProgramState& state = game.state;
    setFullThoatMove(state, state.fullThoatMove == 0);
    // putDown accepts only what it finds in the record's list, so without this the old rule would
    // hold until the next turn. A piece already picked up stays so and is looked up in the new
    // list.
    generateMoves(game.record.position, state.humanSide, game.record.moves,
                  state.fullThoatMove != 0);
    showMessage(game, state.fullThoatMove != 0 ? texts::ThoatOn : texts::ThoatOff);
    game.events.settingChanged(Setting::FullThoatMove);
}

// Only with take back on does Backspace reach here; the turn ends for the game to take back
// the turn pair, or the key is refused with the reason.
void takeBack(GameContext& game, MoveEntry& entry) {
    const std::string_view refusal = game.takeBack.takeBackRefusal();
    if (game.state.takeBack == 0 || !refusal.empty()) {
        rejectKey(game.platform, game.state);
        if (game.state.takeBack != 0) {
            game.events.noteGiven(refusal);
        }
        return;
    }
    hideCursor(game, entry);
    entry.moveChosen = true;
    entry.end = TurnEnd::TakeBack;
}

void switchSound(GameContext& game) {
    ProgramState& state = game.state;
    setSound(state, state.soundOn == 0);
    // Chosen by the value just stored, so the message names the new setting.
    showMessage(game, state.soundOn != 0 ? texts::SoundOn : texts::SoundOff);
    game.events.settingChanged(Setting::Sound);
}

}  // namespace

void handleCommand(GameContext& game, MoveEntry& entry, std::uint8_t key) {
    switch (key) {
        case KeyEnter:
            if (entry.selected == squareOf(0)) {
                pickUp(game, entry);
            } else {
                putDown(game, entry);
            }
            break;
        case KeyCtrlC:
            changeColourWithMove(game, entry);
            break;
        case KeyCtrlF:
            computerFirst(game, entry);
            break;
        case KeyTab:
            invertBoard(game, entry);
            break;
        case KeyCtrlL:
            setLevel(game);
            break;
        case KeyCtrlN:
        case KeyCtrlQ:
            switch (askNewOrQuit(game, key)) {
                case LeaveAnswer::Stay:
                    break;
                case LeaveAnswer::NewGame:
                    entry.moveChosen = true;
                    entry.end = TurnEnd::LeaveGame;
                    break;
                case LeaveAnswer::Quit:
                    entry.moveChosen = true;
                    entry.end = TurnEnd::Quit;
                    break;
            }
            break;
        case KeyCtrlS:
            changeSides(game, entry);
            break;
        case KeyCtrlT:
            switchFullThoatMove(game);
            break;
        case KeyCtrlZ:
            switchSound(game);
            break;
        case KeyBackspace:
            takeBack(game, entry);
            break;
        default:
            rejectKey(game.platform, game.state);
            game.events.keyRefused();
            break;
    }
}

LeaveAnswer askNewOrQuit(GameContext& game, std::uint8_t key) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    if (key == KeyCtrlN) {
        showMessage(game, texts::NewGame);
    } else if (key == KeyCtrlQ) {
        showMessage(game, texts::Quit);
    }
    const KeyPress answer = awaitKey(game, AnswerKeys);
    // awaitKey accepts by code alone, so an extended key whose scan code equals that of Y gets
    // this far and must not count as a yes.
    const bool yes = answer.code == KeyYes && !answer.extended;
    // After a yes to Quit the prompt stays in the message box; a New game question is cleared
    // whatever the answer.
    if (key == KeyCtrlN || !yes) {
        clearMessage(game);
    }
    // awaitKey gave no tone for such a key, as its code was among the accepted ones, so it is
    // sounded here.
    if (answer.extended) {
        rejectKey(platform, state);
    }
    if (!yes) {
        return LeaveAnswer::Stay;
    }
    return key == KeyCtrlQ ? LeaveAnswer::Quit : LeaveAnswer::NewGame;
}

}  // namespace orvak
