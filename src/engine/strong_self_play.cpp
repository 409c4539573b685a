/*
 * Each step searches for the side to move, makes the move found on the position kept here and
 * passes the turn, until no move is found or a Princess or Chief is taken.
 */
#include "engine/strong_self_play.h"

#include "rules/make_move.h"

namespace orvak {

void StrongSelfPlay::restart() {
    setUpPosition(position_);
    side_ = Black;
    over_ = false;
}

StrongAnswer StrongSelfPlay::step(int level) {
    if (over_) {
        return {Move{}, 0, 0, 0};
    }
    StrongQuestion question;
    question.side = side_;
    std::uint8_t blink = 1;
    const StrongAnswer answer =
        sharedStrongSearch().search(position_, question, strongLimits(level), nullptr, blink);
    if (answer.move == Move{}) {
        over_ = true;
        return answer;
    }
    makeMove(answer.move.from, answer.move.to, side_, position_);
    // Read after the move, which may have just set either field.
    over_ = position_.princessTakenBy != Empty || position_.chiefTakenBy != Empty;
    side_ = other(side_);
    return answer;
}

}  // namespace orvak
