/*
 * Runs the program against the headless back end and turns the result into text. queueScript has
 * to fill the back end before runReplay starts, since the run stops when the queued keys are used
 * up. During the run a GameCopy observer writes each game that is left into the outcome, and
 * formatReport then reads the game from that outcome, but the clock, tones and panel from the back
 * end and platform.
 */
#include "replay/replay_run.h"

#include <array>
#include <cstdio>
#include <string>

#include "lab/board_text.h"
#include "lab/notation.h"
#include "model/position.h"
#include "model/settings.h"
#include "platform/time_text.h"

namespace orvak {

namespace {

constexpr int PanelColumns = 10;
constexpr int PanelRows = 25;

}  // namespace

void queueScript(HeadlessBackend& backend, const std::vector<ScriptStep>& steps) {
    // The program only redraws its clock while a wait passes, so its length costs nothing.
    backend.setWaitsPassWhole(true);
    for (const ScriptStep& step : steps) {
        switch (step.kind) {
            case ScriptStep::Kind::Key:
                backend.queueKey(step.code);
                break;
            case ScriptStep::Kind::ExtendedKey:
                backend.queueExtendedKey(step.code);
                break;
            case ScriptStep::Kind::Wait:
                // The longest wait, 86,400,000 ms, fits a 32-bit int.
                backend.queueWait(static_cast<int>(step.milliseconds));
                break;
            case ScriptStep::Kind::Click:
                backend.queueClick(squareOf(step.code));
                break;
        }
    }
}

ReplayOutcome runReplay(Platform& platform, const ReplayOptions& options) {
    ReplayOutcome outcome;
    // The outcome starts as a complete opening position with the chosen settings, so the report
    // has a game to show even if the run stops before any game is left.
    setUpPosition(outcome.record.position);
    outcome.record.sideToMove = outcome.state.humanSide;
    setFairEscape(outcome.state, options.fairEscape);
    setStrongOpponent(outcome.state, options.strongOpponent);
    setTakeBack(outcome.state, options.takeBack);
    GameCopy copy(outcome);
    RunOptions run;
    // A given seed of 0 and no seed both store 0 in run.seed; fixedSeed tells them apart.
    run.fixedSeed = options.seed.has_value();
    run.seed = options.seed.value_or(0);
    run.observers.add(copy);
    run.fairEscape = options.fairEscape;
    run.strongOpponent = options.strongOpponent;
    run.takeBack = options.takeBack;
    run.assist = options.assist;
    try {
        outcome.exitCode = runProgram(platform, run);
        outcome.ended = true;
    } catch (const ScriptExhausted&) {
        // Running out of keys is a normal stop: exitCode stays 0 and the outcome keeps what
        // GameCopy last stored.
        outcome.ended = false;
    }
    return outcome;
}

std::string formatReport(const ReplayOutcome& outcome, HeadlessBackend& backend,
                         const Platform& platform) {
    std::string report;
    if (outcome.ended) {
        report += "end exit " + std::to_string(outcome.exitCode) + "\n";
    } else {
        report += "end waiting\n";
    }
    const TimeOfDay time = backend.timeOfDay();
    const std::array<char, 11> shown = timeOfDayText(time);
    // HH:MM:SS.CC fills all 11 characters, so the length is passed rather than relying on a
    // terminating zero.
    report += "time " + std::string(shown.data(), shown.size()) + "\n";
    report += "panel\n";
    for (int row = 1; row <= PanelRows; ++row) {
        report += '|';
        for (int column = 1; column <= PanelColumns; ++column) {
            const char c = platform.readCellChar(column, row);
            // A zero cell becomes a blank, which keeps each row at ten characters between its bars
            // and the report free of zero bytes.
            report += c == '\0' ? ' ' : c;
        }
        report += "|\n";
    }
    report += "tones\n";
    for (const ToneRecord& tone : backend.tones()) {
        report += std::to_string(tone.hz) + " " + std::to_string(tone.ms) + "\n";
    }
    const ProgramState& state = outcome.state;
    report += "board " + formatBoardAndEscapes(outcome.record.position) + "\n";
    report += std::string("side ") + sideLetter(state.humanSide) + " " +
              sideLetter(state.computerSide) + " " + sideLetter(outcome.record.sideToMove) + "\n";
    report += "level " + std::to_string(state.level) + "\n";
    report += "moves " + std::to_string(state.movesPlayed) + "\n";
    // The setting lines appear only when the setting is on, so a missing line means off.
    if (state.fairEscape != 0) {
        report += "fair-escape on\n";
    }
    if (state.strongOpponent != 0) {
        report += "opponent strong\n";
    }
    if (state.takeBack != 0) {
        report += "take-back on\n";
    }
    return report;
}

}  // namespace orvak
