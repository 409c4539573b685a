#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/backend_decorator.h"

namespace orvak {

// A note after every status the game shows (the window's title): what the person must know
// about the keeping of the game, which a game started from the menu has no terminal to tell.
// Put together in place: nothing is allocated while a game runs.
class StatusNote final : public BackendDecorator {
  public:
    explicit StatusNote(Backend& inner);

    void showStatus(std::string_view status) override;
    // The note from now on (empty: none), shown at once after the status last shown.
    void setNote(std::string_view note);
    std::string_view note() const { return {note_.data(), noteLength_}; }
    // The note on the list of games, shown after the one on the kept game (empty: none).
    void setListNote(std::string_view note);
    std::string_view listNote() const { return {listNote_.data(), listNoteLength_}; }

  private:
    void show();

    // As much as a window's title holds.
    std::array<char, 256> status_{};
    std::size_t statusLength_ = 0;
    std::array<char, 128> note_{};
    std::size_t noteLength_ = 0;
    std::array<char, 128> listNote_{};
    std::size_t listNoteLength_ = 0;
    std::array<char, 512> shown_{};
};

}  // namespace orvak
