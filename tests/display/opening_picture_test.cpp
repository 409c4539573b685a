#include <gtest/gtest.h>

#include <filesystem>

#include "display/board.h"
#include "display/panel.h"
#include "display/png.h"
#include "display_fixture.h"
#include "game/position.h"

namespace orvak {
namespace {

using testing::DisplayTest;

using OpeningPicture = DisplayTest;

// The opening board with the panel, the cursor on a hatched and on a plain square and a few
// moves in the record, saved for a person to look at: pictures/opening.png in the build tree
// (and a four-times copy, opening-4x.png).
TEST_F(OpeningPicture, SavedForViewing) {
    Position position;
    setUpPosition(position);
    platform.gotoCell(3, 1);
    platform.writeText("ORVAK");
    for (const int line : {19, 59, 163}) {
        for (const int x : {20, 40, 60}) {
            putPicture(platform.screenCopy, pictureTable[PanelRulePicture], x, line + 2);
        }
    }
    platform.commitScreen();
    drawBoard(platform, true, position);
    showSideLabels(platform, state, state.humanSide);
    resetClocks(platform, state);
    resetRecord(platform, state);
    ++state.movesPlayed;
    recordMove(platform, state, 0xB4, 0x94, Empty);
    ++state.movesPlayed;
    recordMove(platform, state, 0x4A, 0x6A, Empty);
    showMessage(platform, state, "Your move:Plr Bl  abc xyz 0123");
    showCursorMark(platform, true, 0xB3);
    showCursorMark(platform, true, 0x76);

    const std::filesystem::path directory = ORVAK_PICTURE_DIR;
    std::filesystem::create_directories(directory);
    EXPECT_TRUE(backend.savePng((directory / "opening.png").string()));
    EXPECT_TRUE(backend.savePng((directory / "opening-4x.png").string(), 4));

    // Every square colour and all sixteen figures are on it.
    EXPECT_EQ(screenPixel(80, 0), 2);
    for (int code = 0; code < 16; ++code) {
        bool found = false;
        for (int q = 0; q < 256 && !found; ++q) {
            found = position.squares[q] == code;
        }
        EXPECT_TRUE(found) << code;
    }
}

}  // namespace
}  // namespace orvak
