#include "game/assist_layer.h"

#include <array>

#include "display/assist_overlay.h"
#include "engine/hint.h"
#include "engine/strong_choice.h"
#include "game/computer_turn.h"
#include "game/fixed_text.h"
#include "model/square_name.h"
#include "model/texts.h"

namespace orvak {

void AssistLayer::gameStarted(const GameView& game) {
    state_ = &game.state;
    record_ = &game.record;
    history_ = &game.history;
    watchers_ = game.watchers;
    personToMove_ = false;
    selected_ = Square{};
    lastMove_ = Move{};
    hint_ = Move{};
    show();
}

void AssistLayer::turnStarted(const GameView& /*game*/, Side /*side*/, bool byComputer) {
    personToMove_ = !byComputer;
    hint_ = Move{};
    show();
}

void AssistLayer::entryChanged(const GameView& /*game*/, Square /*cursor*/, Square selected) {
    selected_ = selected;
    show();
}

// The hint answers the position and the settings it was asked on; the sound, the first move
// left with the person, the fair Escape (a rule of the person's Escape alone) and the spoken
// words do not change it, the others may (the level, the Thoat's move, the person's side, the
// computer that plays) or move its squares (the board turned).
void AssistLayer::settingChanged(const GameView& /*game*/, Setting setting) {
    if (setting != Setting::Sound && setting != Setting::BoardOrientation &&
        setting != Setting::PersonFirst && setting != Setting::FairEscape &&
        setting != Setting::TakeBack && setting != Setting::ShortSpeech) {
        hint_ = Move{};
    }
    show();
}

void AssistLayer::turnCommitted(const GameView& /*game*/, const CommittedTurn& turn) {
    personToMove_ = false;
    selected_ = Square{};
    lastMove_ = turn.move;
    hint_ = Move{};
    show();
}

// The last move is the one before the pair taken back, if any.
void AssistLayer::turnsTakenBack(const GameView& game) {
    personToMove_ = false;
    selected_ = Square{};
    lastMove_ = Move{game.record.moveFrom, game.record.moveTo};
    hint_ = Move{};
    show();
}

void AssistLayer::gameOver(const GameView& /*game*/, GameResult /*result*/) {
    personToMove_ = false;
    hint_ = Move{};
    show();
}

// The marks stay as they were until the next game shows its own.
void AssistLayer::gameLeft(const GameView& /*game*/) {
    state_ = nullptr;
    record_ = nullptr;
    history_ = nullptr;
    watchers_ = nullptr;
    personToMove_ = false;
}

void AssistLayer::assistRequested(AssistRequest request) {
    const bool wasOn = on_;
    switch (request) {
        case AssistRequest::None:
        case AssistRequest::FairEscapeOn:
        case AssistRequest::FairEscapeOff:
        case AssistRequest::StrongOpponentOn:
        case AssistRequest::StrongOpponentOff:
        case AssistRequest::TakeBackOn:
        case AssistRequest::TakeBackOff:
        case AssistRequest::Review:
        case AssistRequest::ReviewKept:
        case AssistRequest::ReviewGoTo:
            return;
        case AssistRequest::Toggle:
            on_ = !on_;
            break;
        case AssistRequest::TurnOn:
            on_ = true;
            break;
        case AssistRequest::TurnOff:
            on_ = false;
            break;
        case AssistRequest::Hint:
            if (record_ == nullptr || !personToMove_ || state_->gameEnded != 0) {
                return;
            }
            hint_ = state_->strongOpponent != 0
                        ? strongHintMove(*state_, record_->position, state_->humanSide,
                                         strongTurnOf(*state_))
                        : hintMove(*state_, record_->position, state_->humanSide);
            tellHint();
            break;
        default:
            // The spoken words' switch and the questions are not the layer's.
            return;
    }
    if (on_ != wasOn && watcher_ != nullptr) {
        watcher_->assistSwitched(on_);
    }
    show();
}

// As the record writes the move: a capture with "x".
void AssistLayer::tellHint() {
    if (watchers_ == nullptr || hint_.from == Square{}) {
        return;
    }
    FixedText<16> words;
    words.add(texts::NoteHint);
    const std::array<char, 2> from = squareName(hint_.from);
    const std::array<char, 2> to = squareName(hint_.to);
    words.add({from.data(), from.size()});
    words.add(record_->position.squares[index(hint_.to)] != Empty ? 'x' : '-');
    words.add({to.data(), to.size()});
    watchers_->noteGiven({*state_, *record_, *history_, watchers_}, words.view());
}

// With the layer off a hint asked for still shows, alone.
void AssistLayer::show() {
    AssistMarks marks;
    if (record_ != nullptr) {
        marks.hint = hint_;
        marks.boardUpright = state_->boardUpright != 0;
    }
    if (on_ && record_ != nullptr) {
        if (selected_ != Square{}) {
            const MoveList& moves = record_->moves;
            for (int i = 1; i <= moves.count; ++i) {
                if (moves.from[i] == selected_) {
                    marks.addTarget(moves.to[i]);
                }
            }
        }
        marks.lastMove = lastMove_;
        marks.squareNames = true;
    }
    if (marks == shown_) {
        return;
    }
    shown_ = marks;
    assistOverlay(marks, overlay_);
    platform_.showOverlay(overlay_);
}

}  // namespace orvak
