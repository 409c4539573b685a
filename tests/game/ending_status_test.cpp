// The words of a game's end: each verdict that ends a game, a side without moves and Quit, to
// the status that names who won or why it is drawn.
#include "game/ending_status.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/texts.h"

namespace orvak {
namespace {

struct EndingCase {
    std::optional<GameEnding> ending;
    bool personDecided;
    std::string_view status;
};

TEST(EndingStatusTest, NamesTheWinnerOrTheDrawAndTheNextKey) {
    const EndingCase cases[] = {
        {endingOf(Verdict::PrincessCaptured), true,
         "ORVAK - you won: you captured the Princess - Ctrl-N: new game"},
        {endingOf(Verdict::PrincessCaptured), false,
         "ORVAK - the computer won: it captured your Princess - Ctrl-N: new game"},
        {endingOf(Verdict::ChiefCapturesChief), true,
         "ORVAK - you won: your Chief captured the Chief - Ctrl-N: new game"},
        {endingOf(Verdict::ChiefCapturesChief), false,
         "ORVAK - the computer won: its Chief captured your Chief - Ctrl-N: new game"},
        {endingOf(Verdict::ChiefCaptured), true,
         "ORVAK - game drawn: a Chief was captured by a piece other than a Chief - Ctrl-N: new "
         "game"},
        {endingOf(Verdict::ChiefCaptured), false,
         "ORVAK - game drawn: a Chief was captured by a piece other than a Chief - Ctrl-N: new "
         "game"},
        {endingOf(Verdict::ForcesTooLow), false,
         "ORVAK - game drawn: forces too low - Ctrl-N: new game"},
        {GameEnding::NoMoves, true, "ORVAK - game drawn: no moves - Ctrl-N: new game"},
        {GameEnding::Quit, true, "ORVAK - game over"},
    };
    for (const EndingCase& c : cases) {
        ASSERT_TRUE(c.ending.has_value()) << c.status;
        const std::string_view status = endingStatus(*c.ending, c.personDecided);
        EXPECT_EQ(status, c.status);
        // What the desktop's title and the page's tests look for, in plain ASCII.
        EXPECT_EQ(status.substr(0, 8), "ORVAK - ");
        for (const char ch : status) {
            EXPECT_TRUE(ch >= 32 && ch <= 126) << status;
        }
    }
}

TEST(EndingStatusTest, VerdictsThatLetTheGameGoOnHaveNoEnding) {
    for (const Verdict verdict : {Verdict::Quiet, Verdict::WeakForces, Verdict::PrincessInDanger}) {
        EXPECT_FALSE(endingOf(verdict).has_value());
    }
}

}  // namespace
}  // namespace orvak
