#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/assist_switch.h"
#include "platform/sdl/picture_scale.h"

namespace orvak {

// The choices around the game that the desktop remembers from run to run. The game's own
// settings (level, Thoat, sound) are not among them: they start with their fixed values.
struct RememberedSettings {
    bool assist = false;
    bool fairEscape = false;
    ScaleMode scale = ScaleMode::Sharp;
    bool strongOpponent = false;
    // Backspace takes back the last move and the computer's answer.
    bool takeBack = false;
    // The spoken words short (--words short, F8).
    bool shortWords = false;

    friend bool operator==(const RememberedSettings&, const RememberedSettings&) = default;
};

// The settings a command line gave explicitly; the others are left to the file.
struct ChosenSettings {
    std::optional<bool> assist{};
    std::optional<bool> fairEscape{};
    std::optional<ScaleMode> scale{};
    std::optional<bool> strongOpponent{};
    std::optional<bool> takeBack{};
    std::optional<bool> shortWords{};
};

// Where the settings are kept: `settings` in the folder `orvak` of $XDG_CONFIG_HOME (an absolute
// path), or of ~/.config when that is unset; none without either.
std::optional<std::string> settingsFilePath(const char* xdgConfigHome, const char* home);

// The settings a file's text holds: `key=value` lines (assist=on|off, fair-escape=on|off,
// scale=sharp|nearest, opponent=strong|classic, take-back=on|off, words=short|full), blank lines
// and `#` comments; keys of other versions are passed over. A line of another form or a value a
// known key cannot take makes the whole text unusable.
struct SettingsText {
    RememberedSettings settings;
    // Why the text cannot be used, naming its line; then `settings` are the defaults.
    std::optional<std::string> problem;
};
SettingsText parseSettings(std::string_view text);

// The text of `old` (a usable settings text) with the keys' values set to `settings`: every
// other line is kept as it was, and keys it lacks are added at its end.
std::string formatSettings(std::string_view old, const RememberedSettings& settings);

// The settings of this run: the file's, with the chosen ones over them. When the choice changes
// what the file holds, the file is written (through the safe writer, its folders made as
// needed). A file that cannot be read or used is named once on `errors` with the reason and
// passed over, never replaced; a file that cannot be written is named too. Neither stops the
// run.
RememberedSettings settingsForRun(const std::optional<std::string>& path,
                                  const ChosenSettings& chosen, std::FILE* errors);

// Remembers the assist layer's and the spoken words' switches in the settings file at `path` (none:
// nothing is kept), as the command line's choice would; a file that cannot be used or written is
// named on `errors`.
class AssistRemembered final : public AssistSwitchWatcher {
  public:
    AssistRemembered(std::optional<std::string> path, std::FILE* errors)
        : path_(std::move(path)), errors_(errors) {}
    void assistSwitched(bool on) override;
    void speechSwitched(bool shortWords) override;

  private:
    std::optional<std::string> path_;
    std::FILE* errors_;
};

}  // namespace orvak
