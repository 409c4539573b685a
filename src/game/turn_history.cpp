/*
 * Keeps a game's steps in a fixed array, stamping each with the start of the turn it was taken in.
 * The side to move follows from the steps kept, and taking back only lowers the count and restores
 * the state from the first step removed.
 */
#include "game/turn_history.h"

#include <algorithm>

namespace orvak {

void TurnHistory::begin(bool fullThoatMove, Side firstToMove) {
    size_ = 0;
    thoatAtStart_ = fullThoatMove;
    nextToMove_ = firstToMove;
    full_ = false;
    firstStartKnown_ = 0;
    start_ = {};
    message_ = 0;
    openingMessage_.fill(' ');
}

void TurnHistory::noteOpeningMessage(std::string_view text) {
    // Blanks pad a shorter text to the full 30 characters; a longer one is cut.
    openingMessage_.fill(' ');
    text.copy(openingMessage_.data(), std::min(text.size(), openingMessage_.size()));
}

void TurnHistory::addMove(Side side, Square from, Square to, bool captured) {
    add({HistoryEntry::Kind::Move, side, from, to, captured, HistoryEntry::PassReason::Kept, {}});
    // Checked after add(), which may have refused the step; the side to move then stays as it was.
    if (!full_) {
        nextToMove_ = other(side);
    }
}

void TurnHistory::addPass(Side side, HistoryEntry::PassReason reason) {
    add({HistoryEntry::Kind::Pass, side, squareOf(0), squareOf(0), false, reason, {}});
    if (!full_) {
        nextToMove_ = other(side);
    }
}

void TurnHistory::addThoatSwitch(bool on) {
    add({on ? HistoryEntry::Kind::ThoatOn : HistoryEntry::Kind::ThoatOff,
         nextToMove_,
         squareOf(0),
         squareOf(0),
         false,
         HistoryEntry::PassReason::Kept,
         {}});
}

void TurnHistory::takeBackTo(int step) {
    if (step < 0 || step >= size_) {
        return;
    }
    const HistoryEntry& first = entries_[static_cast<std::size_t>(step)];
    nextToMove_ = first.side;
    message_ = first.start.message;
    start_ = first.start;
    size_ = step;
    full_ = false;
}

void TurnHistory::add(const HistoryEntry& entry) {
    // Once a step is refused, later ones are too, so the steps kept have no gap.
    if (full_ || size_ == MaxHistoryEntries) {
        full_ = true;
        return;
    }
    HistoryEntry& added = entries_[static_cast<std::size_t>(size_++)];
    added = entry;
    added.start = start_;
}

}  // namespace orvak
