/*
 * Runs the person's turn as a loop that reads one key at a time and hands ordinary codes to
 * handleCommand and cursor-pad scan codes to moveCursor. Both work on one MoveEntry, whose
 * moveChosen flag ends the loop. The chosen move is then read from the record's move list, so
 * moveIndex must still match that list.
 */
#include "input/move_entry.h"

#include "display/board.h"
#include "display/panel.h"
#include "input/commands.h"
#include "input/key_reader.h"
#include "input/keys.h"
#include "input/messages.h"
#include "model/state.h"
#include "platform/platform.h"

namespace orvak {

void moveCursor(GameContext& game, MoveEntry& entry, std::uint8_t key) {
    Platform& platform = game.platform;
    const bool upright = game.state.boardUpright != 0;
    const PieceCode* squares = game.record.position.squares;
    const Square next = cursorStep(entry.cursor, key, upright);
    // Border cells in the array stop the cursor, so it needs no range check of its own.
    if (squares[index(next)] == Border) {
        game.events.cursorBumped(entry.cursor);
        return;
    }
    showSquare(platform, upright, entry.cursor, squares[index(entry.cursor)]);
    entry.cursor = next;
    showCursorMark(platform, upright, next);
    // If the cursor has just left the held piece's square, the redraw above wiped its mark, so it
    // is drawn again after each step.
    if (entry.selected != squareOf(0)) {
        platform.fetchScreen();
        drawSquare(platform, upright, entry.selected, squares[index(entry.selected)]);
        drawCursorMark(platform, upright, entry.selected);
        platform.commitScreen();
    }
}

namespace {

// Board clicks are keys only while move entry waits for its key: never during the computer's
// turn, a prompt or the end of a game, nor while a key is being handled.
class BoardClicksWanted {
  public:
    BoardClicksWanted(Platform& platform, bool boardUpright)
        : platform_(platform), upright_(boardUpright) {
        platform_.setBoardClicksWanted(true, upright_);
    }
    ~BoardClicksWanted() { platform_.setBoardClicksWanted(false, upright_); }
    BoardClicksWanted(const BoardClicksWanted&) = delete;
    BoardClicksWanted& operator=(const BoardClicksWanted&) = delete;

  private:
    Platform& platform_;
    bool upright_;
};

// The guard ends on return, so clicks are off before the key is handled and Tab can turn the
// board.
KeyPress awaitMoveEntryKey(GameContext& game) {
    const BoardClicksWanted clicks(game.platform, game.state.boardUpright != 0);
    return awaitKey(game, game.state.takeBack != 0 ? MoveEntryKeysTakingBack : MoveEntryKeys);
}

}  // namespace

Turn enterMove(GameContext& game) {
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    MoveEntry entry;
    entry.cursor = CursorStart[index(record.sideToMove)];
    showCursorMark(game.platform, state.boardUpright != 0, entry.cursor);
    game.events.entryChanged(entry.cursor, entry.selected);
    while (!entry.moveChosen) {
        const KeyPress key = awaitMoveEntryKey(game);
        // Cleared before the key is handled, so a message the key brings up stays until the next
        // one.
        if (state.messageShown != 0) {
            clearMessage(game);
        }
        const Square cursor = entry.cursor;
        const Square selected = entry.selected;
        // The key set ignores the prefix: a typed H (72) passes as ScanUp's code, but goes to
        // handleCommand, which rejects it.
        if (!key.extended) {
            handleCommand(game, entry, key.code);
        } else if (CursorKeys.contains(key.code)) {
            moveCursor(game, entry, key.code);
        } else {
            rejectKey(game.platform, state);
            game.events.keyRefused();
        }
        if (!entry.moveChosen && (entry.cursor != cursor || entry.selected != selected)) {
            game.events.entryChanged(entry.cursor, entry.selected);
        }
    }
    game.events.entryChanged(squareOf(0), squareOf(0));
    // Without a move, moveIndex may still be 0, which is no entry of the list.
    if (entry.end != TurnEnd::Moved) {
        return {entry.end, {}};
    }
    return {TurnEnd::Moved, {record.moves.from[entry.moveIndex], record.moves.to[entry.moveIndex]}};
}

}  // namespace orvak
