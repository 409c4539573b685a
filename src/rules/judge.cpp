#include "rules/judge.h"

#include <string_view>

#include "display/animation.h"
#include "display/panel.h"
#include "rules/make_move.h"
#include "rules/movegen.h"
#include "rules/threats.h"

namespace orvak {

namespace {

constexpr std::string_view PrincessCapturedMessage = " Princess  captured";
constexpr std::string_view ChiefCapturesChiefMessage = "  Chief    captures   chief";
constexpr std::string_view ChiefCapturedMessage = "  Chief   captured--Game drawn";
constexpr std::string_view ForcesTooLowMessage = "Game drawn --forces   too low";
constexpr std::string_view PrincessInDangerMessage = " Princess     in      danger";

// The capture of a Chief or a Princess: five short tones, each followed by a pause that is
// kept also with the sound off.
constexpr int CaptureBeeps = 5;
constexpr int CaptureHz = 880;
constexpr int CaptureMs = 100;
constexpr int CapturePauseMs = 100;
constexpr int DrawHz = 880;
constexpr int DrawMs = 500;
constexpr int WarningHz = 880;
constexpr int WarningMs = 250;

// Both sides at this many pieces or fewer count towards the weak-forces draw ...
constexpr int WeakForces = 5;
// ... which comes with the first counted move beyond this many.
constexpr int WeakForcesMoves = 10;

void announceCapture(GameContext& game) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    const Position& position = game.record.position;
    for (int i = 0; i < CaptureBeeps; ++i) {
        beep(platform, state, CaptureHz, CaptureMs);
        platform.delayMs(CapturePauseMs);
    }
    if (position.princessTakenBy != Empty) {
        showMessage(platform, state, PrincessCapturedMessage);
    } else if (isChief(position.chiefTakenBy)) {
        showMessage(platform, state, ChiefCapturesChiefMessage);
    } else {
        showMessage(platform, state, ChiefCapturedMessage);
    }
    state.gameEnded = 1;
}

}  // namespace

void commitMove(GameContext& game, Square from, Square to, Side side) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    Position& position = record.position;

    ++state.movesPlayed;
    animateMove(platform, state.boardUpright != 0, from, to, position);
    applyMoveToLists(from, to, side, position);
    recordMove(platform, state, from, to, position.squares[to]);
    position.squares[to] = position.squares[from];
    position.squares[from] = Empty;

    if (position.chiefTakenBy != Empty || position.princessTakenBy != Empty) {
        announceCapture(game);
        return;
    }
    if (position.pieceCount[state.humanSide] <= WeakForces &&
        position.pieceCount[state.computerSide] <= WeakForces) {
        ++state.forcesLowCount;
        if (state.forcesLowCount > WeakForcesMoves) {
            beep(platform, state, DrawHz, DrawMs);
            showMessage(platform, state, ForcesTooLowMessage);
            state.gameEnded = 1;
        }
        return;
    }
    // The mover's next moves: do they reach the other side's Princess?
    generateMoves(position, side, record.moves, state.fullThoatMove != 0);
    if (princessInDanger(record.moves, other(side), position)) {
        beep(platform, state, WarningHz, WarningMs);
        showMessage(platform, state, PrincessInDangerMessage);
        state.openingPhase = 0;
    } else {
        clearMessage(platform, state);
    }
}

}  // namespace orvak
