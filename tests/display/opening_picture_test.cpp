#include <gtest/gtest.h>

#include <filesystem>

#include "display/board.h"
#include "display/panel.h"
#include "display/png.h"
#include "display_fixture.h"
#include "model/position.h"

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
}

// Every character of the font, six rows of sixteen, for a person to judge:
// pictures/font-4x.png in the build tree.
TEST_F(OpeningPicture, FontSheetSavedForViewing) {
    for (int c = 32; c <= 126; ++c) {
        platform.gotoCell(2 + 2 * ((c - 32) % 16), 2 + 2 * ((c - 32) / 16));
        platform.writeText(static_cast<char>(c));
    }
    platform.gotoCell(2, 15);
    platform.writeText("The quick brown fox jumps over");
    platform.gotoCell(2, 16);
    platform.writeText("THE LAZY DOG 0123456789 B1-B3");
    const std::filesystem::path directory = ORVAK_PICTURE_DIR;
    std::filesystem::create_directories(directory);
    EXPECT_TRUE(backend.savePng((directory / "font-4x.png").string(), 4));
}

}  // namespace
}  // namespace orvak
