#include "game/spoken_panel.h"

#include "game/ending_status.h"
#include "model/square_name.h"
#include "model/texts.h"

namespace orvak {
namespace {

// The blanks that place a message's words on the panel's three lines become single blanks.
void addCollapsed(SpokenLine& words, std::string_view text) {
    bool blank = false;
    for (const char c : text) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !words.view().empty()) {
            words.add(' ');
        }
        blank = false;
        words.add(c);
    }
}

template <std::size_t Capacity>
void addSquare(FixedText<Capacity>& words, Square square) {
    const std::array<char, 2> name = squareName(square);
    words.add(std::string_view(name.data(), name.size()));
}

}  // namespace

void SpokenPanel::gameStarted(const GameView& game) {
    keepPosition(game, game.record.sideToMove);
}

void SpokenPanel::turnStarted(const GameView& /*game*/, Side /*side*/, bool byComputer) {
    sayHeld();
    platform_.announce(byComputer ? texts::SpokenThinking : texts::SpokenYourMove);
    holding_ = byComputer;
}

void SpokenPanel::entryChanged(const GameView& /*game*/, Square cursor, Square selected) {
    if (cursor == squareOf(0) && selected == squareOf(0)) {
        holding_ = true;
    }
}

void SpokenPanel::messageShown(const GameView& game, std::string_view text) {
    SpokenLine words;
    addCollapsed(words, text);
    sayOrHold(words);
    if (text == texts::Level) {
        sayLevel(game.state);
    }
}

void SpokenPanel::settingChanged(const GameView& game, Setting setting) {
    if (setting == Setting::Level && game.state.level != levelSaid_) {
        sayLevel(game.state);
    }
}

void SpokenPanel::noteGiven(const GameView& /*game*/, std::string_view note) {
    SpokenLine words;
    words.add(note);
    sayOrHold(words);
}

void SpokenPanel::turnCommitted(const GameView& game, const CommittedTurn& turn) {
    SpokenLine words;
    words.add(texts::SpokenSides[index(turn.side)]);
    words.add(' ');
    addSquare(words, turn.move.from);
    words.add(turn.captured != Empty ? 'x' : '-');
    addSquare(words, turn.move.to);
    platform_.announce(words.view());
    sayHeld();
    keepPosition(game, other(turn.side));
}

void SpokenPanel::gameOver(const GameView& game, GameResult result) {
    sayHeld();
    platform_.announce(
        endingStatus(result.end, !result.drawn() && result.winner == game.state.humanSide));
}

void SpokenPanel::gameLeft(const GameView& game) {
    sayHeld();
    if (game.state.quitRequested != 0) {
        platform_.announce(texts::StatusGameOver);
    }
}

void SpokenPanel::sayOrHold(const SpokenLine& words) {
    if (words.view().empty()) {
        return;
    }
    if (holding_ && heldCount_ < held_.size()) {
        held_[heldCount_++] = words;
    } else {
        platform_.announce(words.view());
    }
}

void SpokenPanel::sayHeld() {
    for (std::size_t i = 0; i < heldCount_; ++i) {
        platform_.announce(held_[i].view());
    }
    heldCount_ = 0;
    holding_ = false;
}

void SpokenPanel::sayLevel(const ProgramState& state) {
    SpokenLine words;
    words.add(texts::SpokenLevel);
    words.add(' ');
    words.add(static_cast<char>('0' + state.level));
    platform_.announce(words.view());
    levelSaid_ = state.level;
}

// Each side's pieces from the top row down, each row from the left: "Orange: Warrior A9, ...".
void SpokenPanel::keepPosition(const GameView& game, Side toMove) {
    const Position& position = game.record.position;
    position_.clear();
    for (const Side side : {Orange, Black}) {
        position_.add(texts::SpokenSides[index(side)]);
        position_.add(':');
        bool first = true;
        for (int row = 3; row <= 12; ++row) {
            for (int column = 3; column <= 12; ++column) {
                const Square square = makeSquare(row, column);
                const PieceCode code = position.squares[index(square)];
                if (!isPieceOf(code, side)) {
                    continue;
                }
                position_.add(first ? " " : ", ");
                first = false;
                position_.add(texts::SpokenPieces[index(kindOf(code))]);
                position_.add(' ');
                addSquare(position_, square);
            }
        }
        position_.add(". ");
    }
    position_.add(texts::SpokenSides[index(toMove)]);
    position_.add(' ');
    position_.add(texts::SpokenToMove);
    position_.add('.');
}

}  // namespace orvak
