#include "game/commit_move.h"

#include "display/animation.h"
#include "display/panel.h"
#include "model/texts.h"
#include "rules/make_move.h"

namespace orvak {

namespace {

void announceCapture(Platform& platform, ProgramState& state, std::string_view message) {
    for (int i = 0; i < tones::CaptureCount; ++i) {
        beep(platform, state, tones::Capture);
        platform.delayMs(tones::CapturePauseMs);
    }
    showMessage(platform, state, message);
}

// How a game ended by the verdict on `side`'s move, for the status.
std::string_view resultStatus(Verdict verdict, Side side, const ProgramState& state) {
    const bool moverWins =
        verdict == Verdict::PrincessCaptured || verdict == Verdict::ChiefCapturesChief;
    if (!moverWins) {
        return texts::StatusDrawn;
    }
    return side == state.humanSide ? texts::StatusYouWon : texts::StatusComputerWon;
}

}  // namespace

Verdict commitMove(Platform& platform, ProgramState& state, GameRecord& record, Move move,
                   Side side) {
    Position& position = record.position;
    ++state.movesPlayed;
    animateMove(platform, state.boardUpright != 0, move.from, move.to, position);
    const PieceCode captured = position.squares[index(move.to)];
    makeMove(move.from, move.to, side, position);
    recordMove(platform, state, move.from, move.to, captured);

    const Verdict verdict =
        judgeMove(position, side, state.forcesLowCount, record.moves, state.fullThoatMove != 0);
    switch (verdict) {
        case Verdict::PrincessCaptured:
            announceCapture(platform, state, texts::PrincessCaptured);
            break;
        case Verdict::ChiefCapturesChief:
            announceCapture(platform, state, texts::ChiefCapturesChief);
            break;
        case Verdict::ChiefCaptured:
            announceCapture(platform, state, texts::ChiefCaptured);
            break;
        case Verdict::ForcesTooLow:
            beep(platform, state, tones::ForcesTooLow);
            showMessage(platform, state, texts::ForcesTooLow);
            break;
        case Verdict::PrincessInDanger:
            beep(platform, state, tones::PrincessInDanger);
            showMessage(platform, state, texts::PrincessInDanger);
            state.openingPhase = 0;
            break;
        case Verdict::Quiet:
            clearMessage(platform, state);
            break;
        case Verdict::WeakForces:
            break;
    }
    if (endsGame(verdict)) {
        state.gameEnded = 1;
        platform.showStatus(resultStatus(verdict, side, state));
    }
    return verdict;
}

}  // namespace orvak
