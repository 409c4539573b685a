/*
 * Checks that the watching back end reports drawing that strays between the text panel and the
 * board area. The fixture draws a game-like screen and then has the back end note the panel as its
 * reference. A test case makes one change through the platform, asks for the board area to be
 * looked at, and compares the fault text with the kind it expects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/board.h"
#include "display/pictures.h"
#include "model/position.h"
#include "platform/platform.h"
#include "watched_backend.h"

namespace orvak::reliability {
namespace {

// A screen like the game's: text and a rule in the panel, the board beside it.
class LayoutWatchTest : public ::testing::Test {
  protected:
    // The order matters: the panel must be complete before notePanel, because what it shows at
    // that moment becomes the reference for later looks.
    void SetUp() override {
        platform.setGraphicsMode();
        platform.gotoCell(3, 1);
        platform.writeText("ORVAK");
        // Fetched after the text is written, so the commit that brings in the rule puts the text
        // back as well.
        platform.fetchScreen();
        xorPicture(platform.screenCopy, pictureTable[PanelRulePicture], 16, 21);
        platform.commitScreen();
        setUpPosition(position);
        drawBoard(platform, true, position);
        backend.watch(platform);
        backend.notePanel();
    }

    // Declared before the platform, which takes a reference to it when constructed.
    WatchedBackend backend;
    Platform platform{backend};
    Position position{};
};

enum class Seen { Nothing, PanelFault, BoardAreaFault };

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct ScreenChange {
    const char* name;
    std::function<void(Platform&, const Position&)> change;
    Seen seen;
};

// Adds the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class LayoutWatchCaseTest : public LayoutWatchTest,
                            public ::testing::WithParamInterface<ScreenChange> {};

// The watch looks at the panel on every change of the picture, as the game runs.
TEST_P(LayoutWatchCaseTest, SeesWhatReachesTheWrongArea) {
    GetParam().change(platform, position);
    // The board area needs this explicit look before the fault is read; the panel has been watched
    // during the change.
    backend.lookAtBoardArea();
    // No fault becomes an empty text, so the three outcomes can be compared as strings.
    const std::string fault = backend.layoutFault().value_or("");
    switch (GetParam().seen) {
        case Seen::Nothing:
            EXPECT_EQ(fault, "");
            break;
        case Seen::PanelFault:
            EXPECT_NE(fault.find("panel"), std::string::npos) << fault;
            break;
        case Seen::BoardAreaFault:
            // The column comes first: column 11, row 5, as passed to gotoCell.
            EXPECT_NE(fault.find("text 'x' in cell 11,5"), std::string::npos) << fault;
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, LayoutWatchCaseTest,
                         ::testing::Values(ScreenChange{"TextInThePanel",
                                                        [](Platform& p, const Position&) {
                                                            // Ten characters from column 1 end exactly at column
                                                            // 10, the panel's last. Changed text is no fault,
                                                            // since its pixels follow its characters.
                                                            p.gotoCell(1, 22);
                                                            p.writeText("Sound on  ");
                                                        },
                                                        Seen::Nothing},
                                           ScreenChange{"BoardRedrawn",
                                                        [](Platform& p, const Position& position) {
                                                            // A redrawn board and a cursor mark must leave the
                                                            // panel's pixels as they were.
                                                            drawBoard(p, false, position);
                                                            showCursorMark(p, false,
                                                                           squareOf(0x33));
                                                        },
                                                        Seen::Nothing},
                                           ScreenChange{"TextInTheBoardArea",
                                                        [](Platform& p, const Position&) {
                                                            // Column 11 is the first one past the panel, so this
                                                            // catches a limit that is off by one.
                                                            p.gotoCell(11, 5);
                                                            p.writeText('x');
                                                        },
                                                        Seen::BoardAreaFault},
                                           ScreenChange{"PictureInThePanel",
                                                        [](Platform& p, const Position&) {
                                                            // The characters stay the same while the pixels
                                                            // under them change, and that mismatch is the fault.
                                                            p.fetchScreen();
                                                            putPicture(
                                                                p.screenCopy,
                                                                pictureTable[PanelRulePicture], 40,
                                                                100);
                                                            p.commitScreen();
                                                        },
                                                        Seen::PanelFault},
                                           ScreenChange{"TextUndoneByACommit",
                                                        [](Platform& p, const Position&) {
                                                            // The copy is fetched before the text is written, so
                                                            // committing it puts the old pixels back while the
                                                            // cells still hold the new characters.
                                                            p.fetchScreen();
                                                            p.gotoCell(1, 10);
                                                            p.writeText("E8-E7");
                                                            p.commitScreen();
                                                        },
                                                        Seen::PanelFault},
                                           ScreenChange{"TextOverTheRule",
                                                        [](Platform& p, const Position&) {
                                                            // These characters are drawn correctly, but cells
                                                            // noted as pictures are held to their noted bytes,
                                                            // so covering the rule is a fault.
                                                            p.gotoCell(1, 3);
                                                            p.writeText("==========");
                                                        },
                                                        Seen::PanelFault}),
                         [](const ::testing::TestParamInfo<ScreenChange>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace orvak::reliability
