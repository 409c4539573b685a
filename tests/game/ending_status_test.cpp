// The words of a game's end: each way a game ends, to the status that names who won or why it is
// drawn.
#include "game/ending_status.h"

#include <gtest/gtest.h>

#include <string>

#include "model/texts.h"

namespace orvak {
namespace {

struct EndingCase {
    GameEnd end;
    bool personDecided;
    std::string_view status;
};

TEST(EndingStatusTest, NamesTheWinnerOrTheDraw) {
    const EndingCase cases[] = {
        {GameEnd::PrincessCaptured, true, "ORVAK - you won: you captured the Princess"},
        {GameEnd::PrincessCaptured, false, "ORVAK - the computer won: it captured your Princess"},
        {GameEnd::ChiefCapturesChief, true, "ORVAK - you won: your Chief captured the Chief"},
        {GameEnd::ChiefCapturesChief, false,
         "ORVAK - the computer won: its Chief captured your Chief"},
        {GameEnd::ChiefCaptured, true,
         "ORVAK - game drawn: a Chief was captured by a piece other than a Chief"},
        {GameEnd::ChiefCaptured, false,
         "ORVAK - game drawn: a Chief was captured by a piece other than a Chief"},
        {GameEnd::ForcesTooLow, false, "ORVAK - game drawn: forces too low"},
        {GameEnd::NoMoves, true, "ORVAK - game drawn: no moves"},
    };
    for (const EndingCase& c : cases) {
        const std::string_view status = endingStatus(c.end, c.personDecided);
        EXPECT_EQ(status, c.status);
        // What the desktop's title and the page's tests look for, in plain ASCII.
        EXPECT_EQ(status.substr(0, 8), "ORVAK - ");
        for (const char ch : status) {
            EXPECT_TRUE(ch >= 32 && ch <= 126) << status;
        }
    }
}

}  // namespace
}  // namespace orvak
