#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/overlay.h"

namespace orvak {

// Bytes of the adapter's four-colour video memory: two banks of 100 lines of 80 bytes, the
// second bank starting at byte 8192.
inline constexpr int VideoMemorySize = 16192;
using VideoMemory = std::array<std::uint8_t, VideoMemorySize>;

// The time of day as the system clock gives it.
struct TimeOfDay {
    int hour;
    int minute;
    int second;
    int hundredths;
};

// Thrown by a back end when the run must stop from outside the program's own logic (the
// window was closed, a signal arrived, a scripted keyboard ran dry). The program's state is
// left as it stood; whoever started the run catches it.
class RunStopped : public std::exception {
  public:
    const char* what() const noexcept override { return "run stopped"; }
};

// What the person asked through a key or a switch of the machine's own, which the program's
// keyboard never sees: of the assist layer (its switch, a hint), the fair Escape or take back
// on or off (the page's menu), or a review: of the game in play (F10, the page's menu), of a kept
// game the front end holds, or of the moment it names.
enum class AssistRequest : std::uint8_t {
    None,
    Toggle,
    TurnOn,
    TurnOff,
    Hint,
    FairEscapeOn,
    FairEscapeOff,
    StrongOpponentOn,
    StrongOpponentOff,
    TakeBackOn,
    TakeBackOff,
    // The spoken words short (without "Your move" and the computer thinking), full, or the
    // other of the two.
    SpeechShort,
    SpeechFull,
    SpeechToggle,
    // Questions answered in words: the square under the cursor, the last move, where the
    // person's pieces and the computer's stand, the pieces of the kind under the cursor (then of
    // the next kind, asked again), the targets of the piece held, both clocks, whose Escape is
    // still unused, and every piece by square.
    AskCursor,
    AskLastMove,
    AskOwnPieces,
    AskOtherPieces,
    AskKind,
    AskNextKind,
    AskTargets,
    AskClocks,
    AskEscapes,
    AskPosition,
    // A square is about to be named (the question asks which), and a name that is none.
    AskSquareName,
    AskNoSquare,
    // A review: of the game in play (F10, the page's menu), of a kept game the front end holds,
    // or of the moment it names.
    Review,
    ReviewKept,
    ReviewGoTo,
    // From here on, one square asked about by its number on the board: AskSquare + 10 x the
    // row digit + the column (A = 0), see squareQuestion.
    AskSquare = 128,
};

// The question about one square of the board (a playing square) and back: the square a request
// asks about, or square 0 for any other request.
constexpr AssistRequest squareQuestion(int column, int rowDigit) {
    return static_cast<AssistRequest>(static_cast<int>(AssistRequest::AskSquare) + rowDigit * 10 +
                                      column);
}
constexpr bool isQuestion(AssistRequest request) {
    return (request >= AssistRequest::AskCursor && request <= AssistRequest::AskNoSquare) ||
           request >= AssistRequest::AskSquare;
}

// What differs between the machines the program runs on: showing the picture, the keyboard,
// the speaker, time and the video mode. Everything else is shared in Platform.
//
// Every call is pure, so that a back end wrapped in BackendDecorator (backend_decorator.h)
// forwards all of them: a decorator that misses a new call does not compile. A machine that has
// no use for one of the optional calls derives from BackendDefaults instead.
class Backend {
  public:
    virtual ~Backend() = default;

    // The adapter's current video mode; 7 is a monochrome text display.
    virtual int videoModeQuery() = 0;
    // The 320 x 200 four-colour mode is on; the picture is the video memory passed, which stays
    // valid (and is only changed by the program's thread) for as long as the back end is used.
    virtual void setGraphicsMode(const VideoMemory& video) = 0;
    virtual void restoreTextMode() = 0;
    // A line of text in text mode, after restoreTextMode: the adapter check's failure message.
    virtual void writeTextModeLine(std::string_view line) = 0;
    // The video memory has been written; the back end shows the change within a frame.
    virtual void videoChanged() = 0;

    virtual bool keyAvailable() = 0;
    // Waits until a key byte waits or about maxMs milliseconds have passed, and tells whether a
    // key waits; the waiting reader's way to sleep between looks. A back end that does not wait
    // looks once, as keyAvailable does.
    virtual bool waitForKey(int maxMs) = 0;
    // The next key byte, waiting for one: an extended key is 27 followed by its scan code.
    virtual std::uint8_t readKey() = 0;
    // Drops every key byte waiting now: the keys typed ahead of the key just read.
    virtual void dropTypedAheadKeys() = 0;
    // Whether a click on a board square now stands for the cursor keys to it and Enter (only
    // while the person enters a move), and which way up the board is shown. A machine without
    // a pointer ignores it.
    virtual void setBoardClicksWanted(bool wanted, bool boardUpright) = 0;

    virtual void tone(int hz) = 0;
    virtual void silence() = 0;
    virtual void delayMs(int ms) = 0;
    virtual TimeOfDay timeOfDay() = 0;

    // A line about the game kept outside its screen (whose move it is, the computer thinking,
    // the result), as a window title shows it; the text need not outlive the call. A machine
    // with nowhere to show it ignores it.
    virtual void showStatus(std::string_view status) = 0;

    // Shapes over the picture (the assist layer's marks), painted by the back end over its
    // scaled picture and never into the video memory, so that the 320 x 200 picture stays
    // exactly the game's: they replace those shown before and stay until the next call, and
    // need not outlive the call. A machine that cannot draw over its picture ignores them.
    virtual void showOverlay(const Overlay& overlay) = 0;
    // The oldest request of the assist layer not yet taken, or None. A request ends a wait for a
    // key (which then finds none) once, so that whoever waits can take it.
    virtual AssistRequest takeAssistRequest() = 0;

    // What the panel shows, said in words for a screen reader (a move with whose it was, a
    // message, the end of a game); the text need not outlive the call. A machine without a
    // screen reader's channel ignores it.
    virtual void announce(std::string_view words) = 0;
};

// The optional calls as a machine without a use for them answers them: a look for a key that
// does not wait, typed-ahead keys read and dropped one by one, no pointer, no status line, no
// assist layer, no requests of it and nothing said.
class BackendDefaults : public Backend {
  public:
    bool waitForKey([[maybe_unused]] int maxMs) override { return keyAvailable(); }
    void dropTypedAheadKeys() override {
        while (keyAvailable()) {
            readKey();
        }
    }
    void setBoardClicksWanted([[maybe_unused]] bool wanted,
                              [[maybe_unused]] bool boardUpright) override {}
    void showStatus([[maybe_unused]] std::string_view status) override {}
    void showOverlay([[maybe_unused]] const Overlay& overlay) override {}
    AssistRequest takeAssistRequest() override { return AssistRequest::None; }
    void announce([[maybe_unused]] std::string_view words) override {}
};

}  // namespace orvak
