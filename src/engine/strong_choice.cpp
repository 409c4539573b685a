/*
 * Picks the stronger computer's move, and a hint for either side, by turning the game's settings
 * into a question for the one shared search. A turn goes to the classic choice when the list is
 * empty or the opening lasts; otherwise the search lists its own moves from the record's position,
 * and its answer becomes an outcome and announced events.
 */
#include "engine/strong_choice.h"

#include <cstdlib>

#include "engine/strong_search.h"

namespace orvak {

namespace {

// A Princess's move of 4 or more rows or columns, such as row 3 to row 7, counts as the Escape;
// `position` must be the one before the move, since the from-square is read.
bool isEscape(const Position& position, Move move) {
    return isPrincess(position.squares[index(move.from)]) &&
           (std::abs(rowOf(move.to) - rowOf(move.from)) > 3 ||
            std::abs(columnOf(move.to) - columnOf(move.from)) > 3);
}

StrongQuestion questionFor(const EngineSettings& settings, Side side, const StrongTurn& turn) {
    StrongQuestion question;
    question.side = side;
    question.fullThoatMove = settings.fullThoatMove != 0;
    question.forcesLowCount = turn.forcesLowCount;
    // Only the person's entry is set; the computer's keeps the default of StrongQuestion.
    question.escapeTakesPrincess[index(settings.humanSide)] = turn.personEscapeTakesPrincess;
    return question;
}

}  // namespace

ComputerChoice chooseStrongMove(const EngineSettings& settings, EngineWork& work,
                                GameRecord& record, MoveList& list, ChoiceHooks& hooks,
                                const StrongTurn& turn, Move previous) {
    // With an opening phase set, movesPlayed 0 to 3 take this path; an empty list takes it at any
    // time, so that NoMove and `previous` are handled there.
    if (list.count == 0 ||
        (settings.openingPhase != 0 && settings.movesPlayed < StrongOpeningMoves)) {
        return chooseComputerMove(settings, work, record, list, hooks, previous);
    }
    StrongQuestion question = questionFor(settings, settings.computerSide, turn);
    question.timeCap = StrongTimeCap;
    const StrongAnswer answer = sharedStrongSearch().search(
        record.position, question, strongLimits(turn.level), &hooks, work.thinkBlink);
    // As the classic search tells it: whether the choice was made in time.
    record.timeLeft = answer.outOfTime ? 0 : 1;
    ComputerChoice choice{answer.move};
    // The search works on its own copy, so the record still holds the position before the move.
    if (isEscape(record.position, answer.move)) {
        choice.outcome = ChoiceOutcome::Escaped;
        hooks.announce(ChoiceEvent::EscapeTaken);
    }
    hooks.announce(ChoiceEvent::TurnEnded);
    return choice;
}

Move strongHintMove(const EngineSettings& settings, const Position& position, Side side,
                    const StrongTurn& turn) {
    // Only fills the parameter: with null hooks the search returns from its clock poll before
    // touching it.
    std::uint8_t blink = 1;
    return sharedStrongSearch()
        .search(position, questionFor(settings, side, turn), strongLimits(turn.level), nullptr,
                blink)
        .move;
}

}  // namespace orvak
