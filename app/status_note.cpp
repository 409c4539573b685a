/*
 * Joins a status and two notes into one line for the inner back end. Each part is kept separately,
 * so changing one sends the whole line again with the others as they were.
 */
#include "status_note.h"

#include <algorithm>

#include "model/texts.h"

namespace orvak {

namespace {

// Copies as much of `text` as fits; the length copied.
template <std::size_t N>
std::size_t copyInto(std::array<char, N>& into, std::string_view text) {
    // Text that does not fit is cut off at N bytes.
    const std::size_t length = std::min(text.size(), N);
    text.copy(into.data(), length);
    return length;
}

}  // namespace

StatusNote::StatusNote(Backend& inner) : BackendDecorator(inner) {
    statusLength_ = copyInto(status_, texts::StatusName);
}

void StatusNote::showStatus(std::string_view status) {
    statusLength_ = copyInto(status_, status);
    show();
}

void StatusNote::setNote(std::string_view note) {
    noteLength_ = copyInto(note_, note);
    show();
}

void StatusNote::setListNote(std::string_view note) {
    listNoteLength_ = copyInto(listNote_, note);
    show();
}

void StatusNote::show() {
    // The parts are joined without a separator, and shown_ must have room for all three at full
    // length.
    std::copy_n(status_.data(), statusLength_, shown_.data());
    std::copy_n(note_.data(), noteLength_, shown_.data() + statusLength_);
    std::copy_n(listNote_.data(), listNoteLength_, shown_.data() + statusLength_ + noteLength_);
    inner().showStatus({shown_.data(), statusLength_ + noteLength_ + listNoteLength_});
}

}  // namespace orvak
