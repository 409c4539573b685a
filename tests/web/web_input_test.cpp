#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "click_gate.h"
#include "platform/screen_layout.h"
#include "platform/web/picture_rgba.h"
#include "platform/web/pointer_keys.h"
#include "platform/web/web_keys.h"

namespace orvak {
namespace {

TEST(PictureRgba, EveryPixelTakesItsPaletteColourFromBothBanks) {
    VideoMemory video{};
    // Line 0 (first bank): colours 1, 2, 3, 0; line 1 (second bank), last byte: 3, 3, 3, 1.
    video[screenLineOffset(0)] = 0b01101100;
    video[screenLineOffset(1) + 79] = 0b11111101;
    std::vector<std::uint8_t> rgba(RgbaPictureSize);
    expandPictureRgba(video, rgba.data());
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* p = rgba.data() + 4 * (y * ScreenWidth + x);
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    };
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            ASSERT_EQ(pixel(x, y), PaletteRgb[pixelAt(video, x, y)]) << x << "," << y;
            ASSERT_EQ(rgba[4 * (y * ScreenWidth + x) + 3], 0xFF);
        }
    }
    EXPECT_EQ(pixel(2, 0), PaletteRgb[3]);
    EXPECT_EQ(pixel(319, 1), PaletteRgb[1]);
}

TEST(BoardCell, PixelsMapToScreenCellsAndThePanelToNone) {
    struct Case {
        int x, y;
        bool onBoard;
        int column, row;
    };
    const Case cases[] = {
        {80, 0, true, 0, 0},    {103, 19, true, 0, 0},          {104, 20, true, 1, 1},
        {319, 199, true, 9, 9}, {92 + 24 * 4, 110, true, 4, 5}, {79, 50, false, 0, 0},
        {320, 50, false, 0, 0}, {100, 200, false, 0, 0},        {100, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        int column = -1;
        int row = -1;
        EXPECT_EQ(boardCellAt(c.x, c.y, column, row), c.onBoard) << c.x << "," << c.y;
        if (c.onBoard) {
            EXPECT_EQ(column, c.column) << c.x << "," << c.y;
            EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        }
    }
}

// Plays keys on a ten-by-ten screen grid as the cursor moves: one square in the key's screen
// direction, nothing at the edge.
void playCursor(const PacedKey& key, int& column, int& row) {
    int dc = 0;
    int dr = 0;
    switch (key.code) {
        case 71:
            dc = -1, dr = -1;
            break;
        case 72:
            dr = -1;
            break;
        case 73:
            dc = 1, dr = -1;
            break;
        case 75:
            dc = -1;
            break;
        case 77:
            dc = 1;
            break;
        case 79:
            dc = -1, dr = 1;
            break;
        case 80:
            dr = 1;
            break;
        case 81:
            dc = 1, dr = 1;
            break;
        default:
            FAIL() << "not a cursor key: " << int{key.code};
    }
    if (column + dc >= 0 && column + dc < 10 && row + dr >= 0 && row + dr < 10) {
        column += dc;
        row += dr;
    }
}

TEST(ClickKeys, TakeTheCursorToTheCellFromEveryStartThenPressEnter) {
    for (int target = 0; target < 100; ++target) {
        ClickKeys keys{};
        const int n = clickKeys(target % 10, target / 10, keys);
        ASSERT_GT(n, 0);
        ASSERT_LE(n, MaxClickKeys);
        EXPECT_EQ(keys[n - 1], (PacedKey{13, false}));
        for (int start = 0; start < 100; ++start) {
            int column = start % 10;
            int row = start / 10;
            for (int i = 0; i < n - 1; ++i) {
                ASSERT_TRUE(keys[i].extended);
                playCursor(keys[i], column, row);
            }
            ASSERT_EQ(column, target % 10) << target << " from " << start;
            ASSERT_EQ(row, target / 10) << target << " from " << start;
        }
    }
}

TEST(PacedKeys, OneKeyAtATimeWithAnEmptyLookAfterEach) {
    ClickKeys keys{};
    keys[0] = {72, true};
    keys[1] = {13, false};
    PacedKeys paced;
    EXPECT_FALSE(paced.look());
    paced.start(keys, 2);
    // The extended key: 27, its scan code with a key waiting in between, then an empty look.
    ASSERT_TRUE(paced.look());
    EXPECT_EQ(paced.read(), 27);
    ASSERT_TRUE(paced.look());
    EXPECT_EQ(paced.read(), 72);
    EXPECT_FALSE(paced.look());
    ASSERT_TRUE(paced.look());
    EXPECT_EQ(paced.read(), 13);
    EXPECT_FALSE(paced.look());
    EXPECT_FALSE(paced.pending());
    EXPECT_FALSE(paced.look());

    paced.start(keys, 2);
    paced.clear();
    EXPECT_FALSE(paced.pending());
    EXPECT_FALSE(paced.look());
}

TEST(WebKeys, BrowserKeyPressesGiveThePcCodes) {
    struct Case {
        std::string_view key, code;
        WebModifiers modifiers;
        WebKeyAction action;
        std::vector<std::uint8_t> bytes;
    };
    const WebModifiers none{};
    const WebModifiers ctrl{false, true, false, false};
    const WebModifiers alt{false, false, true, false};
    const WebModifiers shift{true, false, false, false};
    const WebModifiers meta{false, false, false, true};
    const Case cases[] = {
        {"a", "KeyA", none, WebKeyAction::Deliver, {'a'}},
        {"Y", "KeyY", shift, WebKeyAction::Deliver, {'Y'}},
        {"+", "Equal", shift, WebKeyAction::Deliver, {'+'}},
        {"+", "NumpadAdd", none, WebKeyAction::Deliver, {'+'}},
        {"Enter", "Enter", none, WebKeyAction::Deliver, {13}},
        {"Enter", "NumpadEnter", none, WebKeyAction::Deliver, {13}},
        {"Tab", "Tab", none, WebKeyAction::Deliver, {9}},
        {"Escape", "Escape", none, WebKeyAction::Deliver, {27}},
        {"ArrowUp", "ArrowUp", none, WebKeyAction::Deliver, {27, 72}},
        {"PageDown", "PageDown", none, WebKeyAction::Deliver, {27, 81}},
        {"Home", "Numpad7", none, WebKeyAction::Deliver, {27, 71}},
        {"7", "Numpad7", none, WebKeyAction::Deliver, {'7'}},
        {"F1", "F1", none, WebKeyAction::Deliver, {27, 0x3B}},
        {"Delete", "Delete", none, WebKeyAction::Deliver, {27, 0x53}},
        {"Backspace", "Backspace", none, WebKeyAction::Deliver, {8}},
        {"l", "KeyL", ctrl, WebKeyAction::Deliver, {12}},
        {"n", "KeyN", ctrl, WebKeyAction::Deliver, {14}},
        {"t", "KeyT", ctrl, WebKeyAction::Deliver, {20}},
        // A layout that puts Q where A is: the letter counts, not the place.
        {"q", "KeyA", ctrl, WebKeyAction::Deliver, {17}},
        // The second keys of what browsers keep for themselves.
        {"n", "KeyN", alt, WebKeyAction::Deliver, {14}},
        {"t", "KeyT", alt, WebKeyAction::Deliver, {20}},
        {"a", "KeyA", alt, WebKeyAction::Deliver, {27, 0x1E}},
        {"F11", "F11", none, WebKeyAction::ToggleFullScreen, {}},
        {"c", "KeyC", meta, WebKeyAction::None, {}},
        {"Shift", "ShiftLeft", shift, WebKeyAction::None, {}},
        {"Unidentified", "", none, WebKeyAction::None, {}},
    };
    for (const Case& c : cases) {
        const WebKey k = translateWebKey(c.key, c.code, c.modifiers);
        EXPECT_EQ(k.action, c.action) << c.key << " " << c.code;
        EXPECT_EQ(std::vector<std::uint8_t>(k.bytes, k.bytes + k.count), c.bytes)
            << c.key << " " << c.code;
    }
}

TEST(ClickGate, OnlyThePersonsMoveEntryTakesClicks) {
    struct Case {
        const char* what;
        std::uint8_t gameEnded, leaveGame, sideToMove, lastKey, lastKeyExtended;
        bool wanted;
    };
    const Case cases[] = {
        {"first move", 0, 0, 1, 0, 0, true},
        {"after a cursor key", 0, 0, 1, 72, 1, true},
        {"after Enter", 0, 0, 1, 13, 0, true},
        {"level prompt open", 0, 0, 1, 12, 0, false},
        {"level raised", 0, 0, 1, '+', 0, false},
        {"level lowered", 0, 0, 1, '-', 0, false},
        {"level set", 0, 0, 1, 13, 0, true},
        {"new game asked", 0, 0, 1, 14, 0, false},
        {"quit asked", 0, 0, 1, 17, 0, false},
        {"question answered no", 0, 0, 1, 'N', 0, true},
        {"question left", 0, 0, 1, 27, 0, true},
        {"an extended 12 is no prompt", 0, 0, 1, 12, 1, true},
        {"computer to move", 0, 0, 0, 0, 0, false},
        {"game over", 1, 0, 1, 0, 0, false},
        {"game left", 0, 1, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        ProgramState state;
        GameRecord record{};
        state.gameEnded = c.gameEnded;
        record.leaveGame = c.leaveGame;
        record.sideToMove = c.sideToMove;
        state.lastKey = c.lastKey;
        state.lastKeyExtended = c.lastKeyExtended;
        EXPECT_EQ(inMoveEntry(state, record), c.wanted) << c.what;
    }
}

}  // namespace
}  // namespace orvak
