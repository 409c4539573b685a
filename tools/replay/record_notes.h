#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace orvak {

// The first line of a record the game writes with --record:
//   # orvak-record VERSION seed=N time=HH:MM:SS.CC
struct RecordHeader {
    std::string version;
    std::uint32_t seed = 0;
    TimeOfDay start{};
};

// What a script's comments say about the session it was recorded from.
struct RecordNotes {
    // Only when the script begins with the header line.
    std::optional<RecordHeader> header;
    // The computer's moves whose search ran out of time on the desktop, as the record names
    // them ("game 1, move 4"): from there the replay's full search may choose otherwise.
    std::vector<std::string> searchesOutOfTime;
    // The last line is the closing line that the game writes when it finishes its record; a
    // record without it was cut short.
    bool closed = false;
    // The line "# opponent strong" follows the header: the stronger computer played.
    bool strongOpponent = false;
    // The line "# take-back on" follows the header: Backspace took back turn pairs.
    bool takeBack = false;
    // A first line that begins as a header but is not one.
    std::optional<std::string> error;
};

inline constexpr std::string_view RecordHeaderStart = "# orvak-record ";
inline constexpr std::string_view SearchOutOfTimeNote = "# search out of time: ";
inline constexpr std::string_view RecordClosingLine = "# orvak-record end";
inline constexpr std::string_view RecordStrongOpponentLine = "# opponent strong";
inline constexpr std::string_view RecordTakeBackLine = "# take-back on";

RecordNotes readRecordNotes(std::string_view text);

// The text up to its last line end: a last line without one may be cut in the middle of a token.
std::string_view completeLines(std::string_view text);

}  // namespace orvak
