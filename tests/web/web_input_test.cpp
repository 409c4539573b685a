#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "input/keys.h"
#include "platform/web/web_keys.h"

namespace orvak {
namespace {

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
    const WebModifiers ctrlShift{true, true, false, false};
    constexpr WebKeyAction Game = WebKeyAction::Deliver;
    constexpr WebKeyAction Both = WebKeyAction::DeliverAndPass;
    const Case cases[] = {
        {"a", "KeyA", none, Both, {'a'}},
        {"y", "KeyY", none, Game, {'y'}},
        {"Y", "KeyY", shift, Game, {'Y'}},
        {"N", "KeyN", shift, Game, {'N'}},
        {"+", "Equal", shift, Game, {'+'}},
        {"+", "NumpadAdd", none, Game, {'+'}},
        {"-", "Minus", none, Game, {'-'}},
        {"Enter", "Enter", none, Game, {13}},
        {"Enter", "NumpadEnter", none, Game, {13}},
        {"Tab", "Tab", none, Game, {9}},
        {"Tab", "Tab", shift, Both, {27, 15}},
        {"Escape", "Escape", none, Game, {27}},
        {"ArrowUp", "ArrowUp", none, Game, {27, 72}},
        {"PageDown", "PageDown", none, Game, {27, 81}},
        {"Home", "Numpad7", none, Game, {27, 71}},
        {"7", "Numpad7", none, Both, {'7'}},
        {"F1", "F1", none, Both, {27, 0x3B}},
        {"Delete", "Delete", none, Both, {27, 0x53}},
        {"Backspace", "Backspace", none, Both, {8}},
        {"l", "KeyL", ctrl, Game, {12}},
        {"n", "KeyN", ctrl, Game, {14}},
        {"t", "KeyT", ctrl, Game, {20}},
        {"c", "KeyC", ctrl, Game, {3}},
        {"s", "KeyS", ctrl, Game, {19}},
        {"z", "KeyZ", ctrl, Game, {26}},
        // Ctrl-F is the game's (chance decides who moves first), not the browser's find.
        {"f", "KeyF", ctrl, Game, {6}},
        // A layout that puts Q where A is: the letter counts, not the place.
        {"q", "KeyA", ctrl, Game, {17}},
        // The second keys of what browsers keep for themselves.
        {"n", "KeyN", alt, Game, {14}},
        {"t", "KeyT", alt, Game, {20}},
        {"a", "KeyA", alt, Both, {27, 0x1E}},
        // The browser's reload, zoom, history, print and tools: the game refuses them, the
        // browser acts.
        {"F5", "F5", none, Both, {27, 0x3F}},
        {"r", "KeyR", ctrl, Both, {18}},
        {"R", "KeyR", ctrlShift, Both, {18}},
        {"F12", "F12", none, Both, {27, 0x86}},
        {"-", "Minus", ctrl, Both, {31}},
        {"0", "Digit0", ctrl, WebKeyAction::None, {}},
        {"ArrowLeft", "ArrowLeft", alt, Both, {27, 0x9B}},
        {"ArrowRight", "ArrowRight", alt, Both, {27, 0x9D}},
        {"p", "KeyP", ctrl, Both, {16}},
        // With Shift too, a command letter is the browser's: Ctrl-Shift-I is not Tab.
        {"I", "KeyI", ctrlShift, WebKeyAction::None, {}},
        {"C", "KeyC", ctrlShift, WebKeyAction::None, {}},
        {"F11", "F11", none, WebKeyAction::ToggleFullScreen, {}},
        // F10 alone reviews the game; with Shift it is the game's key that it refuses.
        {"F10", "F10", none, WebKeyAction::Review, {}},
        {"F10", "F10", shift, Both, {27, 0x5D}},
        {"c", "KeyC", meta, WebKeyAction::None, {}},
        {"Shift", "ShiftLeft", shift, WebKeyAction::None, {}},
        {"Unidentified", "", none, WebKeyAction::None, {}},
    };
    for (const Case& c : cases) {
        const WebKey k = translateWebKey(c.key, c.code, c.modifiers, gameActsOnKey);
        EXPECT_EQ(k.action, c.action) << c.key << " " << c.code;
        EXPECT_EQ(std::vector<std::uint8_t>(k.bytes, k.bytes + k.count), c.bytes)
            << c.key << " " << c.code;
    }
}

}  // namespace
}  // namespace orvak
