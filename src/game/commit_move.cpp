/*
 * Carries a chosen move through to its end: the rules apply it and the history takes it before the
 * person sees anything, then come the animation, the move record, the tones and the message.
 * Observers hear moveMade before the animation, turnCommitted once the message box is settled, and
 * gameOver last, only for a verdict that ends the game. The one verdict picks the tone, the
 * message and the result.
 */
#include "game/commit_move.h"

#include "display/animation.h"
#include "display/panel.h"
#include "game/apply_move.h"
#include "input/messages.h"
#include "model/texts.h"
#include "platform/beep.h"

namespace orvak {

namespace {

// Each tone has its pause, the last one too, so the message follows only after that silence.
void soundCapture(Game& game) {
    for (int i = 0; i < tones::CaptureCount; ++i) {
        beep(game.platform, game.state, tones::Capture);
        game.platform.delayMs(tones::CapturePauseMs);
    }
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
        // ForcesTooLow arrives here, but so would a verdict that lets the game go on, so ask only
        // after endsGame has said yes.
        default:
            return GameEnd::ForcesTooLow;
    }
}

}  // namespace

std::optional<std::string_view> verdictMessage(Verdict verdict) {
    switch (verdict) {
        case Verdict::PrincessCaptured:
            return texts::PrincessCaptured;
        case Verdict::ChiefCapturesChief:
            return texts::ChiefCapturesChief;
        case Verdict::ChiefCaptured:
            return texts::ChiefCaptured;
        case Verdict::ForcesTooLow:
            return texts::ForcesTooLow;
        case Verdict::PrincessInDanger:
            return texts::PrincessInDanger;
        case Verdict::Quiet:
            // Empty but present: commitMove clears the box for it, while WeakForces gives nullopt
            // and leaves the old message standing.
            return std::string_view();
        case Verdict::WeakForces:
            break;
    }
    return std::nullopt;
}

Verdict commitMove(Game& game, Move move, Side side) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    Position& position = record.position;
    // The animation shows the move from the position it was chosen in.
    const Position before = position;
    const auto [captured, verdict] = applyMove(state, record, move, side);
    const bool ended = endsGame(verdict);
    // Added before moveMade, because GameKeeper saves the game from the history's steps when it
    // hears of the move.
    game.history.addMove(side, move.from, move.to, captured != Empty);
    const bool byComputer = side == state.computerSide;
    // The fourth field is true for every move of the person, and for the computer's only when
    // timeLeft is not 0.
    const CommittedTurn turn{
        move,   side, byComputer, !byComputer || record.timeLeft != 0, captured, state.movesPlayed,
        verdict};
    game.observers.moveMade(game.view(), turn);

    animateMove(platform, state.boardUpright != 0, move.from, move.to, before);
    recordMove(platform, state, move.from, move.to, captured);
    switch (verdict) {
        case Verdict::PrincessCaptured:
        case Verdict::ChiefCapturesChief:
        case Verdict::ChiefCaptured:
            soundCapture(game);
            break;
        case Verdict::ForcesTooLow:
            beep(platform, state, tones::ForcesTooLow);
            break;
        case Verdict::PrincessInDanger:
            beep(platform, state, tones::PrincessInDanger);
            break;
        case Verdict::Quiet:
        case Verdict::WeakForces:
            break;
    }
    if (const std::optional<std::string_view> message = verdictMessage(verdict)) {
        if (message->empty()) {
            clearMessage(game);
        } else {
            showMessage(game, *message);
        }
    }
    game.observers.turnCommitted(game.view(), turn);
    if (ended) {
        game.observers.gameOver(game.view(), {gameEndOf(verdict), side});
    }
    return verdict;
}

}  // namespace orvak
