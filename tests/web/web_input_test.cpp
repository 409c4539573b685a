#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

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

}  // namespace
}  // namespace orvak
