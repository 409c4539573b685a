/*
 * Takes a chosen move through animation, board, move record and judgement, for either side. The
 * verdict on the new position picks the tones and the message and decides whether the game is
 * over. Observers hear of the turn first and of a result after it.
 */
#include "game/commit_move.h"

#include "display/animation.h"
#include "display/panel.h"
#include "input/messages.h"
#include "model/texts.h"
#include "platform/beep.h"
#include "rules/make_move.h"

namespace orvak {

namespace {

void announceCapture(Game& game, std::string_view message) {
    // The message appears only after the last tone and its pause.
    for (int i = 0; i < tones::CaptureCount; ++i) {
        beep(game.platform, game.state, tones::Capture);
        game.platform.delayMs(tones::CapturePauseMs);
    }
    showMessage(game, message);
}

// How a game ended by a verdict that ends it.
GameEnd gameEndOf(Verdict verdict) {
    switch (verdict) {
        case Verdict::PrincessCaptured:
            return GameEnd::PrincessCaptured;
        case Verdict::ChiefCapturesChief:
            return GameEnd::ChiefCapturesChief;
        case Verdict::ChiefCaptured:
            return GameEnd::ChiefCaptured;
        // Reached only for verdicts that endsGame accepts, since commitMove asks for a result in
        // no other case.
        default:
            return GameEnd::ForcesTooLow;
    }
}

}  // namespace

Verdict commitMove(Game& game, Move move, Side side) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    Position& position = record.position;
    // Counted before recordMove, the order continueGame also keeps when it replays a saved game's
    // turns.
    ++state.movesPlayed;
    animateMove(platform, state.boardUpright != 0, move.from, move.to, position);
    // Read before makeMove puts the moved piece here; the record and the observers need it
    // afterwards.
    const PieceCode captured = position.squares[index(move.to)];
    makeMove(move.from, move.to, side, position);
    recordMove(platform, state, move.from, move.to, captured);

    const Verdict verdict =
        judgeMove(position, side, state.forcesLowCount, record.moves, state.fullThoatMove != 0);
    switch (verdict) {
        case Verdict::PrincessCaptured:
            announceCapture(game, texts::PrincessCaptured);
            break;
        case Verdict::ChiefCapturesChief:
            announceCapture(game, texts::ChiefCapturesChief);
            break;
        case Verdict::ChiefCaptured:
            announceCapture(game, texts::ChiefCaptured);
            break;
        case Verdict::ForcesTooLow:
            beep(platform, state, tones::ForcesTooLow);
            showMessage(game, texts::ForcesTooLow);
            break;
        case Verdict::PrincessInDanger:
            beep(platform, state, tones::PrincessInDanger);
            showMessage(game, texts::PrincessInDanger);
            state.openingPhase = 0;
            break;
        case Verdict::Quiet:
            clearMessage(game);
            break;
        // Unlike Quiet, this leaves the message of an earlier turn standing.
        case Verdict::WeakForces:
            break;
    }
    const bool ended = endsGame(verdict);
    if (ended) {
        // Set before the observers are called, so the view they get already shows an ended game.
        state.gameEnded = 1;
    }
    const bool byComputer = side == state.computerSide;
    // The fourth value is true for the person's moves; for the computer's it tells whether
    // timeLeft is still nonzero.
    game.observers.turnCommitted(
        game.view(), {move, side, byComputer, !byComputer || record.timeLeft != 0, captured,
                      state.movesPlayed, verdict});
    if (ended) {
        game.observers.gameOver(game.view(), {gameEndOf(verdict), side});
    }
    return verdict;
}

}  // namespace orvak
