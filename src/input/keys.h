#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace orvak {

// Key codes the program gives a meaning to: control codes as typed, scan codes of the
// cursor pad as the extended keys deliver them.
inline constexpr std::uint8_t KeyCtrlC = 3;
inline constexpr std::uint8_t KeyCtrlF = 6;
inline constexpr std::uint8_t KeyBackspace = 8;
inline constexpr std::uint8_t KeyTab = 9;
inline constexpr std::uint8_t KeyCtrlL = 12;
inline constexpr std::uint8_t KeyEnter = 13;
inline constexpr std::uint8_t KeyCtrlN = 14;
inline constexpr std::uint8_t KeyCtrlQ = 17;
inline constexpr std::uint8_t KeyCtrlS = 19;
inline constexpr std::uint8_t KeyCtrlT = 20;
inline constexpr std::uint8_t KeyCtrlZ = 26;
inline constexpr std::uint8_t KeyEscape = 27;
inline constexpr std::uint8_t KeyPlus = '+';
inline constexpr std::uint8_t KeyMinus = '-';
inline constexpr std::uint8_t KeyNo = 'N';
inline constexpr std::uint8_t KeyYes = 'Y';

inline constexpr std::uint8_t ScanHome = 71;
inline constexpr std::uint8_t ScanUp = 72;
inline constexpr std::uint8_t ScanPageUp = 73;
inline constexpr std::uint8_t ScanLeft = 75;
inline constexpr std::uint8_t ScanRight = 77;
inline constexpr std::uint8_t ScanEnd = 79;
inline constexpr std::uint8_t ScanDown = 80;
inline constexpr std::uint8_t ScanPageDown = 81;

// A set of key codes 0-255, one bit a code, built at compile time.
class KeySet {
  public:
    constexpr KeySet(std::initializer_list<std::uint8_t> codes) {
        for (const std::uint8_t code : codes) {
            bits_[code >> 6] |= std::uint64_t{1} << (code & 63);
        }
    }

    constexpr bool contains(std::uint8_t code) const {
        return ((bits_[code >> 6] >> (code & 63)) & 1) != 0;
    }

  private:
    std::array<std::uint64_t, 4> bits_{};
};

// The eight cursor-pad keys.
inline constexpr KeySet CursorKeys = {ScanHome,  ScanUp,  ScanPageUp, ScanLeft,
                                      ScanRight, ScanEnd, ScanDown,   ScanPageDown};

// Everything the person's turn reads: the commands (and 1 and 16, which only draw the
// rejection tone) and the cursor pad.
inline constexpr KeySet MoveEntryKeys = {1,        KeyCtrlC,  KeyCtrlF, KeyTab,   KeyCtrlL,
                                         KeyEnter, KeyCtrlN,  16,       KeyCtrlQ, KeyCtrlS,
                                         KeyCtrlT, KeyCtrlZ,  ScanHome, ScanUp,   ScanPageUp,
                                         ScanLeft, ScanRight, ScanEnd,  ScanDown, ScanPageDown};

// The same with Backspace, which takes back a turn pair when that is switched on.
inline constexpr KeySet MoveEntryKeysTakingBack = {
    1,        KeyCtrlC,   KeyCtrlF, KeyBackspace, KeyTab,   KeyCtrlL, KeyEnter,
    KeyCtrlN, 16,         KeyCtrlQ, KeyCtrlS,     KeyCtrlT, KeyCtrlZ, ScanHome,
    ScanUp,   ScanPageUp, ScanLeft, ScanRight,    ScanEnd,  ScanDown, ScanPageDown};

// The wait after a game: New game, Quit, or Esc for a silent prompt.
inline constexpr KeySet EndGameKeys = {KeyCtrlN, KeyCtrlQ, KeyEscape};

// The answer to the New game and Quit prompts.
inline constexpr KeySet AnswerKeys = {KeyEscape, KeyNo, KeyYes};

// The level entry.
inline constexpr KeySet LevelKeys = {KeyEnter, KeyEscape, KeyPlus, KeyMinus};

// Letters a-z become A-Z; every other code stays as it is.
constexpr std::uint8_t upperCased(std::uint8_t code) {
    return code >= 'a' && code <= 'z' ? static_cast<std::uint8_t>(code - 32) : code;
}

// The ordinary codes the game acts on somewhere in its play: the commands, Enter, and the
// answers of its prompts (letters as typed in either case).
inline constexpr KeySet ActedOnCodes = {KeyCtrlC,  KeyCtrlF, KeyTab,   KeyCtrlL, KeyEnter,
                                        KeyCtrlN,  KeyCtrlQ, KeyCtrlS, KeyCtrlT, KeyCtrlZ,
                                        KeyEscape, KeyPlus,  KeyMinus, KeyNo,    KeyYes};

// Whether a key press's bytes (one code, or 27 and a scan code) are one of the game's keys;
// every other key only ever draws the rejection tone or is dropped.
constexpr bool gameActsOnKey(const std::uint8_t* bytes, int count) {
    if (count == 2 && bytes[0] == KeyEscape) {
        return CursorKeys.contains(bytes[1]);
    }
    return count == 1 && ActedOnCodes.contains(upperCased(bytes[0]));
}

}  // namespace orvak
