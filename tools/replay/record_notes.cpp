/*
 * Scans a recorded script's comment lines once for its seed, start time, settings, timed-out
 * searches and closing line. The setting lines count only after a well-formed header on the very
 * first line, and a malformed header stops the scan with an error. Separately, completeLines trims
 * a record that was cut short, so that half a token is not parsed as a key.
 */
#include "replay/record_notes.h"

#include "replay/arguments.h"

namespace orvak {

namespace {

// The text after `key=` in `field`, or nothing when the field is another.
std::optional<std::string_view> fieldValue(std::string_view field, std::string_view key) {
    // The size test comes first because it keeps the index in bounds; "seed=" passes with an empty
    // value, which is left to parseSeed.
    if (field.size() <= key.size() || field.substr(0, key.size()) != key ||
        field[key.size()] != '=') {
        return std::nullopt;
    }
    return field.substr(key.size() + 1);
}

std::optional<RecordHeader> parseHeader(std::string_view line) {
    // The caller has matched RecordHeaderStart, so the line is long enough for this substr.
    std::string_view rest = line.substr(RecordHeaderStart.size());
    std::string_view fields[3];
    for (std::string_view& field : fields) {
        const std::size_t blank = rest.find(' ');
        field = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    }
    const auto seedText = fieldValue(fields[1], "seed");
    const auto timeText = fieldValue(fields[2], "time");
    // Two blanks in a row make an empty field and a fourth word stays in rest; both are refused
    // here.
    if (fields[0].empty() || !seedText || !timeText || !rest.empty()) {
        return std::nullopt;
    }
    const auto seed = parseSeed(*seedText);
    const auto time = parseTimeOfDay(*timeText);
    if (!seed || !time) {
        return std::nullopt;
    }
    return RecordHeader{std::string(fields[0]), *seed, *time};
}

}  // namespace

RecordNotes readRecordNotes(std::string_view text) {
    RecordNotes notes;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // The closing line also begins with RecordHeaderStart, so only the first line may be tried
        // as a header.
        if (first && line.substr(0, RecordHeaderStart.size()) == RecordHeaderStart) {
            notes.header = parseHeader(line);
            if (!notes.header) {
                notes.error =
                    "the record's first line is not '# orvak-record VERSION seed=N "
                    "time=HH:MM:SS.CC'";
                return notes;
            }
        } else if (notes.header && line == RecordStrongOpponentLine) {
            notes.strongOpponent = true;
        } else if (notes.header && line == RecordTakeBackLine) {
            notes.takeBack = true;
        } else if (line.substr(0, SearchOutOfTimeNote.size()) == SearchOutOfTimeNote) {
            notes.searchesOutOfTime.emplace_back(line.substr(SearchOutOfTimeNote.size()));
        }
        // Empty lines after the closing line leave closed as it is, but any other line resets it.
        if (!line.empty()) {
            notes.closed = line == RecordClosingLine;
        }
        first = false;
    }
    return notes;
}

std::string_view completeLines(std::string_view text) {
    const std::size_t end = text.rfind('\n');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace orvak
