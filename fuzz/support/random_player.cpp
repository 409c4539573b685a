/*
 * Plays whole games through the keyboard and judges how each one ended. The back end calls
 * typeMore when its script is dry; that looks at the live game and queues a move, an Escape, a
 * command, or the keys that leave a finished or overlong game. ended_ and leaving_ start out false
 * in each game and are set by judgeEnd and leaveGame; gameLeft adds an ending of its own when
 * neither is set. The random draws depend on the state of the game, so a change in how many are
 * made alters the rest of the run.
 */
#include "random_player.h"

#include "display/board.h"
#include "input/keys.h"
#include "machinery_scope.h"
#include "move_keys.h"
#include "rules/make_move.h"
#include "rules/movegen.h"
#include "rules/threats.h"

namespace orvak::reliability {

namespace {

constexpr std::string_view PrincessCaptured = " Princess  captured";
// The blanks are part of the layout. Cut into tens, this text gives "  Chief   ", " captures " and
// "  chief".
constexpr std::string_view ChiefCapturesChief = "  Chief    captures   chief";
constexpr std::string_view ChiefCaptured = "  Chief   captured--Game drawn";
constexpr std::string_view ForcesTooLow = "Game drawn --forces   too low";
constexpr std::string_view NoMoves = "Game drawn--no moves";

constexpr int MessageFirstRow = 22;
constexpr int MessageRows = 3;
constexpr int MessageColumns = 10;
constexpr int WeakForces = 5;
constexpr int WeakForcesMoves = 10;

// A message as the panel's three lines of ten show it.
std::string laidOut(std::string_view text) {
    std::string lines(text.substr(0, MessageRows * MessageColumns));
    // The panel is read back with its blanks, so a shorter text must be padded to 30 characters to
    // compare equal; " Princess  captured" has 19 and gets 11 more.
    lines.resize(MessageRows * MessageColumns, ' ');
    return lines;
}

}  // namespace

std::string_view gameEndName(GameEnd end) {
    // The names stand in the order of GameEnd, whose value is the index here; a new ending needs a
    // name in the same place and a larger GameEndCount.
    constexpr std::array<std::string_view, GameEndCount> Names = {
        "princess captured", "chief captures chief",    "chief captured (drawn)", "forces too low",
        "no moves (drawn)",  "computer without a move", "long game left",         "unfinished"};
    return Names[static_cast<int>(end)];
}

RandomPlayer::RandomPlayer(WatchedBackend& backend, const Platform& platform, std::uint32_t seed,
                           int games)
    : GameWatch(backend), platform_(platform), random_(seed), games_(games) {}

void RandomPlayer::gameStarted(const GameView& game) {
    GameWatch::gameStarted(game);
    ended_ = false;
    leaving_ = false;
    greedy_ = below(2) == 0;
}

void RandomPlayer::gameLeft(const GameView& game) {
    const GameRecord& record = game.record;
    {
        // Comparing messages builds strings, which must not be counted as the game's allocations.
        const test_support::MachineryScope scope;
        if (!ended_ && !leaving_) {
            // Left without the end-of-game wait and without the player: the computer had no move.
            if (record.leaveGame == 0) {
                ++endings_[static_cast<int>(GameEnd::Unfinished)];
            } else {
                expectMessage(NoMoves);
                ++endings_[static_cast<int>(GameEnd::ComputerWithoutMove)];
            }
        }
    }
    GameWatch::gameLeft(game);
}

std::string RandomPlayer::message() const {
    std::string text;
    // Rows 22 to 24 are read one after another, columns 1 to 10 in each, which is the order
    // laidOut uses.
    for (int row = MessageFirstRow; row < MessageFirstRow + MessageRows; ++row) {
        for (int column = 1; column <= MessageColumns; ++column) {
            text += platform_.readCellChar(column, row);
        }
    }
    return text;
}

void RandomPlayer::expectMessage(std::string_view text) {
    const std::string shown = message();
    if (shown != laidOut(text)) {
        addFault("the message shows \"" + shown + "\", not \"" + std::string(text) + "\"");
    }
}

// The game has ended by itself: which way, and does the panel say so?
void RandomPlayer::judgeEnd() {
    // Set first, so that a later request for keys in the same ended game does not judge and count
    // it again.
    ended_ = true;
    const Position& position = record_->position;
    GameEnd end;
    // The order matters: a captured Princess or Chief is recorded in the position and explains the
    // end by itself, the count of weak moves comes next, and having no moves is what remains.
    if (position.princessTakenBy != Empty) {
        end = GameEnd::PrincessCaptured;
        expectMessage(PrincessCaptured);
    } else if (position.chiefTakenBy != Empty) {
        // chiefTakenBy holds the piece that made the capture, so a chief there means that chief
        // took chief.
        end = isChief(position.chiefTakenBy) ? GameEnd::ChiefCapturesChief : GameEnd::ChiefCaptured;
        expectMessage(isChief(position.chiefTakenBy) ? ChiefCapturesChief : ChiefCaptured);
    } else if (state_->forcesLowCount > WeakForcesMoves) {
        end = GameEnd::ForcesTooLow;
        expectMessage(ForcesTooLow);
        if (position.pieceCount[0] > WeakForces || position.pieceCount[1] > WeakForces) {
            addFault("the weak-forces draw with more than five pieces on a side");
        }
    } else {
        // The turn passes on also after the turn that found no move.
        MoveList moves{};
        const Side mover = other(record_->sideToMove);
        // The moves are generated again into a local list, which leaves the live record alone;
        // finding even one contradicts this ending.
        if (generateMoves(position, mover, moves, state_->fullThoatMove != 0) != 0) {
            addFault("the game ended for no reason the rules know");
        }
        end = GameEnd::NoMoves;
        expectMessage(NoMoves);
    }
    ++endings_[static_cast<int>(end)];
}

void RandomPlayer::leaveGame(HeadlessBackend& backend) {
    leaving_ = true;
    // gamesStarted already includes the game being left, so with three games to play the third is
    // left with Quit. Both commands ask for confirmation, hence the second key.
    backend.queueKey(gamesStarted() >= games_ ? KeyCtrlQ : KeyCtrlN);
    backend.queueKey(below(2) == 0 ? KeyYes : 'y');
}

// Whether the computer could answer the move by taking the player's Princess or Chief.
bool RandomPlayer::risky(Square from, Square to) const {
    // The move is tried on a copy, so the game's own position stays as it is. sideToMove still
    // names the player here, which is why the replies are generated for the other side.
    Position after = record_->position;
    makeMove(from, to, record_->sideToMove, after);
    MoveList replies{};
    generateMoves(after, other(record_->sideToMove), replies, state_->fullThoatMove != 0);
    return princessInDanger(replies, record_->sideToMove, after) ||
           chiefMeetsChief(replies, record_->sideToMove, after);
}

// Mostly a move that does not lose at once, when a few tries find one; so games last longer.
void RandomPlayer::typeLegalMove(HeadlessBackend& backend) {
    const MoveList& moves = record_->moves;
    if (moves.count == 0) {
        addFault("the person's turn with an empty move list");
        backend.queueKey(KeyEnter);
        return;
    }
    const Position& position = record_->position;
    const Side opponent = other(record_->sideToMove);
    // In greedy games the player takes a piece whenever it safely can, to wear both sides down.
    if (greedy_) {
        // These are random draws, not a search of the list, so a safe capture can be missed; the
        // choice then falls through to the ordinary one below.
        for (int tries = 0; tries < CarefulTries; ++tries) {
            const int i = 1 + below(moves.count);
            if (isPieceOf(position.squares[index(moves.to[i])], opponent) &&
                !risky(moves.from[i], moves.to[i])) {
                queueMoveKeys(backend, state_->boardUpright != 0, moves.from[i], moves.to[i]);
                return;
            }
        }
    }
    const bool careful = below(100) < CarefulPercent;
    int i = 1 + below(moves.count);
    // The first draw counts as try 1, so at most 12 moves are drawn. The last of them is typed
    // without a test, so that a position with nothing but risky moves still gets an answer.
    for (int tries = 1; careful && tries < CarefulTries && risky(moves.from[i], moves.to[i]);
         ++tries) {
        i = 1 + below(moves.count);
    }
    queueMoveKeys(backend, state_->boardUpright != 0, moves.from[i], moves.to[i]);
}

// The Princess of the side to move jumps to a square her moves do not reach, if she may.
bool RandomPlayer::typeEscape(HeadlessBackend& backend) {
    const Position& position = record_->position;
    const Side side = record_->sideToMove;
    const int count = position.pieceCount[index(side)];
    if (count == 0 || position.escapeUsed[index(side)] != 0) {
        return false;
    }
    // The Princess is looked for in the last entry of the side's piece list; the test below makes
    // sure that she is what stands there.
    const Square from = position.pieces[index(side)][count];
    if (!isPrincess(position.squares[index(from)])) {
        return false;
    }
    for (int tries = 0; tries < 20; ++tries) {
        // The draw covers all 256 square codes, so codes off the board, her own square and squares
        // of her own side each use up one of the 20 tries.
        const Square to = static_cast<Square>(below(256));
        if (!isPlayingSquare(to) || to == from || isPieceOf(position.squares[index(to)], side)) {
            continue;
        }
        // A target in the move list would be typed as an ordinary move and not as an Escape, so it
        // is passed over.
        bool legal = false;
        for (int i = 1; i <= record_->moves.count; ++i) {
            legal = legal || (record_->moves.from[i] == from && record_->moves.to[i] == to);
        }
        if (!legal) {
            queueMoveKeys(backend, state_->boardUpright != 0, from, to);
            return true;
        }
    }
    return false;
}

void RandomPlayer::typeCommand(HeadlessBackend& backend) {
    // The draw gives 0 to 13, and both 12 and 13 reach the default case, which is therefore twice
    // as likely as any other.
    switch (below(14)) {
        case 0:
            backend.queueKey(KeyCtrlZ);
            break;
        case 1:
            backend.queueKey(KeyCtrlT);
            break;
        case 2:
            backend.queueKey(KeyTab);
            break;
        case 3:
            backend.queueKey(KeyCtrlL);
            for (int n = below(4); n > 0; --n) {
                backend.queueKey(below(2) == 0 ? KeyPlus : KeyMinus);
            }
            // The computer's time does not matter on the virtual clock; the level goes back down.
            for (int n = 0; n < 9; ++n) {
                backend.queueKey(KeyMinus);
            }
            backend.queueKey(below(2) == 0 ? KeyEnter : KeyEscape);
            break;
        case 4:
            // The prompt is answered with No or Escape, so the game goes on.
            backend.queueKey(below(2) == 0 ? KeyCtrlN : KeyCtrlQ);
            backend.queueKey(below(2) == 0 ? KeyNo : KeyEscape);
            break;
        case 5:
            backend.queueKey(KeyCtrlF);
            break;
        case 6:
            backend.queueKey(KeyCtrlC);
            break;
        case 7:
            backend.queueKey(KeyCtrlS);
            break;
        case 8:
            backend.queueKey(KeyEscape);
            break;
        case 9:
            backend.queueKey(static_cast<std::uint8_t>(below(256)));
            break;
        case 10:
            backend.queueExtendedKey(static_cast<std::uint8_t>(below(256)));
            break;
        case 11:
            backend.queueWait(below(3000));
            break;
        default:
            // A piece picked up and put back.
            backend.queueKey(KeyEnter);
            backend.queueKey(KeyEnter);
            break;
    }
}

void RandomPlayer::typeMore(HeadlessBackend& backend) {
    // Between games nothing is queued, and the back end then lets ScriptExhausted end the run.
    if (state_ == nullptr || record_ == nullptr) {
        return;
    }
    backend_.lookAtBoardArea();
    if (state_->gameEnded != 0) {
        // The end is judged before any leaving keys are queued, while its message still stands in
        // the panel.
        if (!ended_ && !leaving_) {
            judgeEnd();
        }
        leaveGame(backend);
        return;
    }
    if (state_->movesPlayed >= LongGameMoves) {
        ++endings_[static_cast<int>(GameEnd::LeftLongGame)];
        leaveGame(backend);
        return;
    }
    // One roll decides: 0 to 2 tries the Escape, 3 to 11 gives a command, and the other 88 of 100
    // a move. An Escape that cannot be typed falls through to a command, since its roll is also
    // below 12.
    const int roll = below(100);
    if (roll < 3 && typeEscape(backend)) {
        return;
    }
    if (roll < 12) {
        typeCommand(backend);
        return;
    }
    typeLegalMove(backend);
}

}  // namespace orvak::reliability
