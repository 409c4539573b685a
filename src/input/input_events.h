#pragma once

#include <cstdint>
#include <string_view>

#include "model/types.h"

namespace orvak {

// The settings a key changes while a game runs.
enum class Setting : std::uint8_t {
    Level,             // the computer's level and thinking time
    FullThoatMove,     // the Thoat's full move on or off
    Sound,             // the sound on or off
    Colour,            // the person changed colour, the computer moving next
    Sides,             // the person and the computer changed sides, the same side to move
    BoardOrientation,  // the board turned the other way up
    ComputerFirst,     // chance gave the first move to the computer, which moves next
    PersonFirst,       // chance left the first move with the person, drawing a random number
    FairEscape,        // the fair Escape on or off, by a switch of the machine's own
    TakeBack,          // take back on or off, by a switch of the machine's own
    ShortSpeech,       // the spoken words short or full, by a switch of the machine's own
    StrongOpponent,    // the stronger computer or the classic one, by a switch of the machine's own
};

// Why move entry turned a key down, for whoever tells the person in words (the tone alone says
// only that it was).
enum class EntryRefusal : std::uint8_t {
    NotOwnPiece,     // Enter with nothing held, on a square without one of the person's pieces
    CannotReach,     // Enter on a square the piece held has no move to
    EscapeSpent,     // the same for a Princess whose side has used its Escape
    OtherPieceHeld,  // Enter on another own piece while one is held: it stays held, no tone
};

// What the person's side of the game tells about itself as it happens, for the game to pass on
// to whoever watches; it only reports and never changes the game. The defaults ignore it.
class InputEvents {
  public:
    virtual ~InputEvents() = default;
    // Move entry's cursor and the piece picked up (square 0 for none); both 0 when move entry
    // has ended.
    virtual void entryChanged([[maybe_unused]] Square cursor, [[maybe_unused]] Square selected) {}
    // A cursor key towards the board's edge: the cursor stays on `cursor`.
    virtual void cursorBumped([[maybe_unused]] Square cursor) {}
    // A key of move entry turned down, with the square of the piece held (0 for none) and the
    // cursor's.
    virtual void entryRefused([[maybe_unused]] EntryRefusal why, [[maybe_unused]] Square held,
                              [[maybe_unused]] Square cursor) {}
    // A key that means nothing at the moment, turned down with the tone.
    virtual void keyRefused() {}
    // The message box now shows `text` (empty when cleared).
    virtual void messageShown([[maybe_unused]] std::string_view text) {}
    // A setting has changed; the program's state holds its new value.
    virtual void settingChanged([[maybe_unused]] Setting setting) {}
    // Words for the person that the picture does not show, such as why a key was refused.
    virtual void noteGiven([[maybe_unused]] std::string_view note) {}

    // Events nobody watches.
    static InputEvents& ignored() {
        static InputEvents none;
        return none;
    }
};

}  // namespace orvak
