/*
 * Turns the settings file into the settings of a run and writes changed choices back.
 * settingsForRun drives it: it reads the file whole, has parseSettings check the text, lays the
 * chosen values over the result and, if something is to be remembered, has formatSettings edit the
 * old text for the safe writer. Reading and writing share the same key names and line splitting,
 * so a line that parses is also the one replaced. A text with a problem yields the defaults and is
 * not written over. AssistRemembered goes through the same path for a single switch during play.
 */
#include "settings_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/file_read.h"
#include "platform/safe_file.h"

namespace orvak {

namespace {

constexpr std::string_view AssistKey = "assist";
constexpr std::string_view FairEscapeKey = "fair-escape";
constexpr std::string_view ScaleKey = "scale";
constexpr std::string_view OpponentKey = "opponent";
constexpr std::string_view TakeBackKey = "take-back";
constexpr std::string_view WordsKey = "words";

// A settings file is a few short lines; anything much larger is not one.
constexpr std::size_t MaxSettingsBytes = 64 * 1024;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    // One character outside the blanks is known to exist here, so this search cannot fail. For "
    // a b\r" first is 2 and last is 4, giving the three characters "a b"; cutting the \r lets
    // files with CRLF line ends parse.
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string_view onOff(bool on) {
    return on ? "on" : "off";
}

std::string_view scaleName(ScaleMode scale) {
    return scale == ScaleMode::Sharp ? "sharp" : "nearest";
}

// One line split at its '=': the key and the value, each without surrounding blanks.
struct Entry {
    // Both are views into the text the line came from and must not outlive it.
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> entryOf(std::string_view line) {
    // The first '=' splits, so "a=b=c" has the value "b=c". With '=' at the very end the value is
    // empty, which entryOf accepts and setValue refuses for a known key.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return Entry{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

// The match is exact, case included. A new key has to be added here, in setValue, in valueText and
// in the key table of formatSettings; left out here, its lines would be passed over as unknown.
bool isKnownKey(std::string_view key) {
    return key == AssistKey || key == FairEscapeKey || key == ScaleKey || key == OpponentKey ||
           key == TakeBackKey || key == WordsKey;
}

// The on-off setting of a key that is one.
bool& switchOf(RememberedSettings& settings, std::string_view key) {
    if (key == AssistKey) {
        return settings.assist;
    }
    // Any key other than assist and take-back lands on fairEscape, so callers must first deal with
    // scale, opponent and words, and keep unknown keys out.
    return key == TakeBackKey ? settings.takeBack : settings.fairEscape;
}

// Sets the known key's value; false when the key cannot take it.
bool setValue(RememberedSettings& settings, const Entry& entry) {
    if (entry.key == ScaleKey) {
        if (entry.value != "sharp" && entry.value != "nearest") {
            return false;
        }
        settings.scale = entry.value == "sharp" ? ScaleMode::Sharp : ScaleMode::Nearest;
        return true;
    }
    if (entry.key == OpponentKey) {
        if (entry.value != "strong" && entry.value != "classic") {
            return false;
        }
        settings.strongOpponent = entry.value == "strong";
        return true;
    }
    if (entry.key == WordsKey) {
        if (entry.value != "short" && entry.value != "full") {
            return false;
        }
        settings.shortWords = entry.value == "short";
        return true;
    }
    // Only the on-off keys get this far, because parseSettings has asked isKnownKey before
    // calling.
    if (entry.value != "on" && entry.value != "off") {
        return false;
    }
    switchOf(settings, entry.key) = entry.value == "on";
    return true;
}

std::string valueText(const RememberedSettings& settings, std::string_view key) {
    if (key == ScaleKey) {
        return std::string(scaleName(settings.scale));
    }
    if (key == OpponentKey) {
        return settings.strongOpponent ? "strong" : "classic";
    }
    if (key == WordsKey) {
        return settings.shortWords ? "short" : "full";
    }
    // switchOf hands out a reference that can be written through, so it needs a settings object
    // that is not const.
    RememberedSettings copy = settings;
    return std::string(onOff(switchOf(copy, key)));
}

// Calls `line` with each line of `text`, without its line end.
template <typename Each>
void forEachLine(std::string_view text, Each line) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        line(text.substr(0, end));
        // A line end closing the text leaves nothing behind it, so "a\n" is one line, while
        // "a\n\nb" is three with an empty one in the middle.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

// Three outcomes: no file (exists false, no problem), a file that could not be read (exists true,
// with a problem) and a file read (exists true, its text filled in).
struct FileText {
    std::string text;
    bool exists = false;
    std::optional<std::string> problem;
};

// Read without ever waiting: a pipe or a device in the file's place is refused at once.
FileText readSettingsFile(const std::string& path) {
    FileText file;
    FileReadResult read = readFileWithin(path, MaxSettingsBytes);
    // No file yet is not a problem: the empty text parses to the defaults, and settingsForRun may
    // go on to write one.
    if (!read && (read.error == ENOENT || read.error == ENOTDIR)) {
        return file;
    }
    file.exists = true;
    if (!read) {
        file.problem = read.reason;
        return file;
    }
    file.text = std::move(read.content);
    return file;
}

// A text editor may begin the file with a byte-order mark; it is no part of the first key.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutByteOrderMark(std::string_view text) {
    return text.starts_with(ByteOrderMark) ? text.substr(ByteOrderMark.size()) : text;
}

}  // namespace

std::optional<std::string> settingsFilePath(const char* xdgConfigHome, const char* home) {
    // A relative path counts as unset: "conf" with the home "/home/u" gives
    // "/home/u/.config/orvak/settings".
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        return std::string(xdgConfigHome) + "/orvak/settings";
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config/orvak/settings";
    }
    return std::nullopt;
}

SettingsText parseSettings(std::string_view text) {
    SettingsText parsed;
    int number = 0;
    forEachLine(withoutByteOrderMark(text), [&](std::string_view raw) {
        // Blank and comment lines count too, so the number in a problem matches what a text editor
        // shows.
        ++number;
        const std::string_view line = trimmed(raw);
        // forEachLine cannot be stopped early, so after the first problem the remaining lines are
        // skipped here and that problem is the one reported.
        if (parsed.problem || line.empty() || line.front() == '#') {
            return;
        }
        const std::optional<Entry> entry = entryOf(line);
        if (!entry || entry->key.empty()) {
            parsed.problem = "line " + std::to_string(number) + " is not key=value";
        } else if (isKnownKey(entry->key) && !setValue(parsed.settings, *entry)) {
            parsed.problem =
                "line " + std::to_string(number) + ": bad value for " + std::string(entry->key);
        }
    });
    // Lines before the bad one have already been set, so they are undone; a file counts whole or
    // not at all. A key given twice is no problem: the later line wins.
    if (parsed.problem) {
        parsed.settings = RememberedSettings{};
    }
    return parsed;
}

std::string formatSettings(std::string_view old, const RememberedSettings& settings) {
    const std::string_view body = withoutByteOrderMark(old);
    // The byte-order mark, if there is one, is the three bytes by which body is shorter than old,
    // and it stays at the front.
    std::string text(old.substr(0, old.size() - body.size()));
    constexpr int Keys = 6;
    bool written[Keys] = {};
    // The numbered entries of written below go by this order.
    const std::string_view keys[Keys] = {AssistKey, FairEscapeKey, ScaleKey, OpponentKey,
                                         TakeBackKey, WordsKey};
    // The opponent is written only once it has been chosen other than the classic computer,
    // take back once it has been switched on, the words once they have been chosen short.
    written[3] = !settings.strongOpponent;
    written[4] = !settings.takeBack;
    written[5] = !settings.shortWords;
    // A key marked as written above is only kept from being added at the end. If its line is
    // already there it is still rewritten, so opponent=strong becomes opponent=classic when the
    // choice goes back.
    forEachLine(body, [&](std::string_view line) {
        const std::optional<Entry> entry = entryOf(trimmed(line));
        const std::string_view stripped = trimmed(line);
        bool replaced = false;
        if (entry && !stripped.empty() && stripped.front() != '#') {
            for (int i = 0; i < Keys; ++i) {
                if (entry->key == keys[i]) {
                    text += std::string(keys[i]) + "=" + valueText(settings, keys[i]) + "\n";
                    // The search goes on over later lines, so a key that appears twice gets the
                    // new value in both places.
                    written[i] = true;
                    replaced = true;
                }
            }
        }
        if (!replaced) {
            text += std::string(line) + "\n";
        }
    });
    for (int i = 0; i < Keys; ++i) {
        if (!written[i]) {
            text += std::string(keys[i]) + "=" + valueText(settings, keys[i]) + "\n";
        }
    }
    return text;
}

RememberedSettings settingsForRun(const std::optional<std::string>& path,
                                  const ChosenSettings& chosen, std::FILE* errors) {
    RememberedSettings settings;
    FileText file;
    bool usable = true;
    if (path) {
        file = readSettingsFile(*path);
        SettingsText parsed;
        if (!file.problem) {
            parsed = parseSettings(file.text);
            file.problem = parsed.problem;
        }
        if (file.problem) {
            std::fprintf(errors, "orvak: the settings file %s is passed over: %s\n", path->c_str(),
                         file.problem->c_str());
            usable = false;
        } else {
            settings = parsed.settings;
        }
    }
    // settings stays as the file has it, to tell below whether the choices change anything.
    RememberedSettings run = settings;
    run.assist = chosen.assist.value_or(run.assist);
    run.fairEscape = chosen.fairEscape.value_or(run.fairEscape);
    run.scale = chosen.scale.value_or(run.scale);
    run.strongOpponent = chosen.strongOpponent.value_or(run.strongOpponent);
    run.takeBack = chosen.takeBack.value_or(run.takeBack);
    run.shortWords = chosen.shortWords.value_or(run.shortWords);
    // An unusable file is left untouched for its owner to mend, and one that already holds these
    // values is not written again.
    if (!path || !usable || (run == settings && file.exists)) {
        return run;
    }
    const bool anyChosen = chosen.assist || chosen.fairEscape || chosen.scale ||
                           chosen.strongOpponent || chosen.takeBack || chosen.shortWords;
    // This matters when there is no file: a run without choices does not create one, while a
    // choice equal to its default does.
    if (!anyChosen) {
        return run;
    }
    // Never written larger than it may be read.
    const std::string text = formatSettings(file.text, run);
    // Stands as the result when the text is too large, so that is reported like any failed write.
    FileWriteResult written{false, "it would grow past 64 KiB"};
    if (text.size() <= MaxSettingsBytes) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), error);
        written = error ? FileWriteResult{false, error.message()} : writeFileSafely(*path, text);
    }
    if (!written) {
        std::fprintf(errors, "orvak: cannot remember the settings in %s: %s\n", path->c_str(),
                     written.reason.c_str());
    }
    return run;
}

void AssistRemembered::assistSwitched(bool on) {
    // The file is read afresh and only this switch is laid over it, so the other settings keep the
    // values the file has now.
    settingsForRun(path_, {.assist = on}, errors_);
}

void AssistRemembered::speechSwitched(bool shortWords) {
    settingsForRun(path_, {.shortWords = shortWords}, errors_);
}

}  // namespace orvak
