#include "platform/web/web_keys.h"

#include <optional>

#include "platform/pc_keyboard.h"

namespace orvak {
namespace {

constexpr std::uint8_t CtrlN = 14;
constexpr std::uint8_t CtrlT = 20;

WebKey deliver(const std::uint8_t* bytes, int count, GameKeyTest gameActsOn) {
    WebKey k;
    if (count <= 0) {
        return k;
    }
    k.action = gameActsOn(bytes, count) ? WebKeyAction::Deliver : WebKeyAction::DeliverAndPass;
    k.count = static_cast<std::uint8_t>(count);
    for (int i = 0; i < count; ++i) {
        k.bytes[i] = bytes[i];
    }
    return k;
}

WebKey deliver(std::uint8_t byte, GameKeyTest gameActsOn) {
    return deliver(&byte, 1, gameActsOn);
}

bool isPrintable(std::string_view key) {
    return key.size() == 1 && key[0] >= 32 && key[0] <= 126;
}

}  // namespace

WebKey translateWebKey(std::string_view key, std::string_view code, WebModifiers modifiers,
                       GameKeyTest gameActsOn) {
    if (modifiers.meta) {
        return {};
    }
    if (code == "F11") {
        WebKey k;
        k.action = WebKeyAction::ToggleFullScreen;
        return k;
    }
    // F10 alone reviews the game, which would only refuse the key.
    if (code == "F10" && !modifiers.shift && !modifiers.ctrl && !modifiers.alt) {
        WebKey k;
        k.action = WebKeyAction::Review;
        return k;
    }
    if (modifiers.alt && !modifiers.ctrl && !modifiers.shift) {
        if (code == "KeyN") {
            return deliver(CtrlN, gameActsOn);
        }
        if (code == "KeyT") {
            return deliver(CtrlT, gameActsOn);
        }
    }
    // What the layout types counts, as on the desktop; the keypad's digits come this way with
    // Num Lock on, its cursor keys through the table with it off.
    if (isPrintable(key) && !modifiers.ctrl && !modifiers.alt) {
        return deliver(static_cast<std::uint8_t>(key[0]), gameActsOn);
    }
    std::optional<PcKey> pcKey = pcKeyFromCode(code);
    // A letter with Ctrl or Alt is the letter the layout puts there, wherever that is.
    if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'))) {
        pcKey = pcLetterKey((key[0] | 0x20) - 'a');
    }
    if (!pcKey) {
        return {};
    }
    const PcModifiers pcModifiers{modifiers.shift, modifiers.ctrl, modifiers.alt, false, false};
    const PcKeyBytes bytes = pcKeyBytes(*pcKey, pcModifiers);
    if (modifiers.ctrl && modifiers.shift && gameActsOn(bytes.bytes.data(), bytes.count)) {
        return {};
    }
    return deliver(bytes.bytes.data(), bytes.count, gameActsOn);
}

}  // namespace orvak
