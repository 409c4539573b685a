/*
 * Turns what happens in a game, and the questions a player asks about it, into sentences handed to
 * platform_.announce. The event methods keep a small picture of the game between calls: pointers
 * to its state and record, the entry cursor and selection, the last move's words and a ready-made
 * text of the position. The questions are answered from that picture. Messages that come up while
 * holding_ is set wait in held_, and sayHeld speaks them at the next turn start, committed move,
 * game end or leaving, so that a move is heard before the messages it caused.
 */
#include "game/spoken_panel.h"

#include "game/ending_status.h"
#include "model/square_name.h"
#include "model/texts.h"

namespace orvak {
namespace {

// The blanks that place a message's words on the panel's three lines become single blanks.
void addCollapsed(SpokenLine& words, std::string_view text) {
    // A blank is only remembered here and written once a further character follows, so blanks at
    // the end vanish, and those at the start do too while `words` is empty: "  A   B " becomes "A
    // B".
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

// The hint note as the assist layer writes it: "Hint: " and the move as the record does.
bool readHint(std::string_view note, Square& from, Square& to) {
    // The five characters are two for a square, one between and two for the other square, as in
    // "A9-B8". The length is checked first so that both substr calls stay within the note; the
    // middle character is not looked at.
    if (!note.starts_with(texts::NoteHint) || note.size() != texts::NoteHint.size() + 5) {
        return false;
    }
    const std::string_view move = note.substr(texts::NoteHint.size());
    from = squareNamed(move.substr(0, 2));
    to = squareNamed(move.substr(3, 2));
    return from != squareOf(0) && to != squareOf(0);
}

}  // namespace

// Keeps pointers into the game rather than copies, so its state and record must stay in place
// until gameLeft drops them. The position text is made here too, so the position can be asked for
// before the first move.
void SpokenPanel::gameStarted(const GameView& game) {
    state_ = &game.state;
    record_ = &game.record;
    entering_ = false;
    cursor_ = CursorStart[index(game.record.sideToMove)];
    selected_ = squareOf(0);
    lastMove_.clear();
    keepPosition(game, game.record.sideToMove);
}

// What the last turn left held is spoken before the new turn is announced. holding_ is set last
// because sayHeld clears it; during a computer's turn, messages then wait for its move.
void SpokenPanel::turnStarted(const GameView& /*game*/, Side /*side*/, bool byComputer) {
    sayHeld();
    if (!shortWords()) {
        platform_.announce(byComputer ? texts::SpokenThinking : texts::SpokenYourMove);
    }
    holding_ = byComputer;
}

void SpokenPanel::entryChanged(const GameView& game, Square cursor, Square selected) {
    // No cursor and no selection means that entry has ended. Messages are held from here so that
    // they follow the move's own words. cursor_ and selected_ keep their old values, so selected_
    // counts only while entering_ is true.
    if (cursor == squareOf(0) && selected == squareOf(0)) {
        holding_ = true;
        entering_ = false;
        return;
    }
    const Position& position = game.record.position;
    // These compare the new values with the stored ones, so they must be worked out before the
    // fields are overwritten.
    const bool started = !entering_;
    const Square before = selected_;
    const bool moved = cursor != cursor_;
    entering_ = true;
    cursor_ = cursor;
    selected_ = selected;
    // The square is described when entry opens or when the cursor alone moved. When the selection
    // changed as well, the words about the piece below are spoken instead.
    if (started || (moved && selected == before)) {
        SpokenLine words;
        spoken::addSquareWords(words, position, cursor, selected);
        platform_.announce(words.view());
        return;
    }
    if (selected == before) {
        return;
    }
    answer_.clear();
    // After a put back `selected` is already zero, so the piece is named from the square that was
    // selected before.
    const Square square = selected != squareOf(0) ? selected : before;
    answer_.add(selected != squareOf(0) ? texts::SpokenPickedUp : texts::SpokenPutBack);
    answer_.add(texts::SpokenPieces[index(kindOf(position.squares[index(square)]))]);
    answer_.add(texts::SpokenOn);
    spoken::addSquare(answer_, square);
    if (selected != squareOf(0) && !shortWords()) {
        answer_.add(texts::SpokenIt);
        spoken::addReach(answer_, game.record, selected);
    }
    platform_.announce(answer_.view());
}

void SpokenPanel::cursorBumped(const GameView& /*game*/, Square /*cursor*/) {
    platform_.announce(texts::SpokenEdge);
}

void SpokenPanel::entryRefused(const GameView& game, EntryRefusal why, Square held, Square cursor) {
    const Position& position = game.record.position;
    SpokenLine words;
    switch (why) {
        case EntryRefusal::NotOwnPiece:
            words.add(texts::SpokenNotYours);
            spoken::addSquare(words, cursor);
            break;
        // Both refusals share one sentence; a spent Escape only adds its reason at the end.
        case EntryRefusal::CannotReach:
        case EntryRefusal::EscapeSpent:
            words.add(texts::SpokenThe);
            words.add(texts::SpokenPieces[index(kindOf(position.squares[index(held)]))]);
            words.add(texts::SpokenOn);
            spoken::addSquare(words, held);
            words.add(texts::SpokenCannotReach);
            spoken::addSquare(words, cursor);
            if (why == EntryRefusal::EscapeSpent) {
                words.add(texts::SpokenEscapeSpent);
            }
            break;
        case EntryRefusal::OtherPieceHeld:
            words.add(texts::SpokenThe);
            words.add(texts::SpokenPieces[index(kindOf(position.squares[index(held)]))]);
            words.add(texts::SpokenOn);
            spoken::addSquare(words, held);
            words.add(texts::SpokenStillHeld);
            spoken::addSquare(words, held);
            words.add(texts::SpokenStillHeldEnd);
            break;
    }
    platform_.announce(words.view());
}

void SpokenPanel::keyRefused(const GameView& /*game*/) {
    platform_.announce(texts::SpokenNoSuchKey);
}

void SpokenPanel::messageShown(const GameView& game, std::string_view text) {
    SpokenLine words;
    // This message is replaced by words worked out from the position. The side in danger is taken
    // as the one opposite mover_, so moveMade has to come before it.
    if (text == texts::PrincessInDanger) {
        spoken::addDanger(words, game.record.position, other(mover_), game.state.humanSide,
                          game.state.fullThoatMove != 0, moves_);
    } else {
        addCollapsed(words, text);
    }
    sayOrHold(words);
    // The level is announced at once, even when the message itself was held. sayLevel notes it in
    // levelSaid_, so a settingChanged that follows with the same level stays silent.
    if (text == texts::Level) {
        sayLevel(game.state);
    }
}

void SpokenPanel::settingChanged(const GameView& game, Setting setting) {
    if (setting == Setting::Level && game.state.level != levelSaid_) {
        sayLevel(game.state);
    } else if (setting == Setting::ShortSpeech) {
        platform_.announce(game.state.shortSpeech != 0 ? texts::SpokenShortOn
                                                       : texts::SpokenShortOff);
    } else if (setting == Setting::StrongOpponent) {
        platform_.announce(game.state.strongOpponent != 0 ? texts::SpokenStrongOpponent
                                                          : texts::SpokenClassicOpponent);
    }
}

void SpokenPanel::noteGiven(const GameView& game, std::string_view note) {
    SpokenLine words;
    Square from{};
    Square to{};
    const Position& position = game.record.position;
    // A hint is turned back into squares and spoken like a move, with whatever stands on the
    // target passed as the captured piece. A note that is no hint, or whose first square is empty,
    // is spoken as it stands.
    if (readHint(note, from, to) && isPiece(position.squares[index(from)])) {
        words.add(texts::SpokenHint);
        spoken::addMoveWords(words, position.squares[index(from)], from, to,
                             position.squares[index(to)], game.state.humanSide);
    } else {
        words.add(note);
    }
    sayOrHold(words);
}

void SpokenPanel::moveMade(const GameView& /*game*/, const CommittedTurn& turn) {
    mover_ = turn.side;
}

void SpokenPanel::turnCommitted(const GameView& game, const CommittedTurn& turn) {
    // The moved piece is read from its target square, so the record must already hold the position
    // after the move; the captured piece is no longer there and comes from `turn`. The move is
    // announced before sayHeld releases the messages waiting for it.
    lastMove_.clear();
    spoken::addMoveWords(lastMove_, game.record.position.squares[index(turn.move.to)],
                         turn.move.from, turn.move.to, turn.captured, game.state.humanSide);
    platform_.announce(lastMove_.view());
    sayHeld();
    keepPosition(game, other(turn.side));
}

void SpokenPanel::questionAsked(const GameView& /*game*/, AssistRequest question) {
    switch (question) {
        case AssistRequest::AskCursor:
            sayCursor();
            return;
        case AssistRequest::AskLastMove:
            sayLastMove();
            return;
        case AssistRequest::AskOwnPieces:
        case AssistRequest::AskOtherPieces:
            // inGame comes first because state_ is null without a game; it has then already given
            // the answer.
            if (inGame()) {
                sayPiecesOf(question == AssistRequest::AskOwnPieces ? state_->humanSide
                                                                    : state_->computerSide);
            }
            return;
        case AssistRequest::AskKind:
            sayKindUnderCursor();
            return;
        case AssistRequest::AskNextKind:
            sayNextKind();
            return;
        case AssistRequest::AskTargets:
            sayTargets();
            return;
        case AssistRequest::AskClocks:
            sayClocks();
            return;
        case AssistRequest::AskEscapes:
            sayEscapes();
            return;
        case AssistRequest::AskPosition:
            sayPosition();
            return;
        case AssistRequest::AskSquareName:
            platform_.announce(texts::SpokenWhichSquare);
            return;
        case AssistRequest::AskNoSquare:
            saySquare(squareOf(0));
            return;
        default:
            break;
    }
    // The hundred values from AskSquare on stand for the squares row by row: 0 gives
    // makeSquare(12, 3), 47 gives makeSquare(8, 10) and 99 gives makeSquare(3, 12). They must stay
    // consecutive in the enum; other values are ignored.
    const int number = static_cast<int>(question) - static_cast<int>(AssistRequest::AskSquare);
    if (number >= 0 && number < 100) {
        saySquare(makeSquare(12 - number / 10, 3 + number % 10));
    }
}

void SpokenPanel::gameOver(const GameView& game, GameResult result) {
    sayHeld();
    // A draw is ruled out before the winner is compared, so it never counts as a win for the human
    // side.
    platform_.announce(
        endingStatus(result.end, !result.drawn() && result.winner == game.state.humanSide));
}

void SpokenPanel::gameLeft(const GameView& game) {
    sayHeld();
    if (game.state.quitRequested != 0) {
        platform_.announce(texts::StatusGameOver);
    }
    state_ = nullptr;
    record_ = nullptr;
    entering_ = false;
}

// Announces the missing game itself, so callers just return. Testing record_ covers state_ as
// well, since the two are set and cleared together.
bool SpokenPanel::inGame() const {
    if (record_ == nullptr) {
        platform_.announce(texts::SpokenNoGame);
        return false;
    }
    return true;
}

void SpokenPanel::sayCursor() {
    saySquare(cursor_);
}

void SpokenPanel::saySquare(Square square) {
    if (!inGame()) {
        return;
    }
    if (!isPlayingSquare(square)) {
        platform_.announce(texts::SpokenNoSuchSquare);
        return;
    }
    SpokenLine words;
    spoken::addSquareWords(words, record_->position, square, entering_ ? selected_ : squareOf(0));
    platform_.announce(words.view());
}

void SpokenPanel::sayLastMove() {
    if (!inGame()) {
        return;
    }
    SpokenLine words;
    if (lastMove_.view().empty()) {
        words.add(texts::SpokenNoMoveYet);
    } else {
        words.add(texts::SpokenLastMove);
        words.add(lastMove_.view());
    }
    platform_.announce(words.view());
}

void SpokenPanel::sayPiecesOf(Side side) {
    if (!inGame()) {
        return;
    }
    answer_.clear();
    spoken::addPiecesOf(answer_, record_->position, side);
    platform_.announce(answer_.view());
}

void SpokenPanel::sayPiecesOfKind(PieceCode kind) {
    if (!inGame()) {
        return;
    }
    kindAsked_ = kindOf(kind);
    answer_.clear();
    spoken::addPiecesOfKind(answer_, record_->position, kindAsked_);
    platform_.announce(answer_.view());
}

void SpokenPanel::sayKindUnderCursor() {
    // Tests record_ directly because sayPiecesOfKind calls inGame, and asking here too would
    // announce a missing game twice. On an empty square the kind last asked for is repeated.
    if (record_ != nullptr && isPiece(record_->position.squares[index(cursor_)])) {
        kindAsked_ = kindOf(record_->position.squares[index(cursor_)]);
    }
    sayPiecesOfKind(kindAsked_);
}

void SpokenPanel::sayNextKind() {
    // The remainder wraps from kind 7 back to 0. Without a game kindAsked_ stays as it is, since
    // sayPiecesOfKind returns before storing it.
    sayPiecesOfKind(pieceCodeOf((index(kindAsked_) + 1) % 8));
}

void SpokenPanel::sayTargets() {
    if (!inGame()) {
        return;
    }
    if (!entering_ || selected_ == squareOf(0)) {
        platform_.announce(texts::SpokenNothingHeld);
        return;
    }
    answer_.clear();
    spoken::addTargets(answer_, *record_, selected_);
    platform_.announce(answer_.view());
}

void SpokenPanel::sayClocks() {
    if (!inGame()) {
        return;
    }
    SpokenLine words;
    spoken::addClocks(words, *state_);
    platform_.announce(words.view());
}

void SpokenPanel::sayEscapes() {
    if (!inGame()) {
        return;
    }
    SpokenLine words;
    spoken::addEscapes(words, record_->position);
    platform_.announce(words.view());
}

void SpokenPanel::sayPosition() {
    // Reads the kept text instead of the record, so the last position can still be heard after
    // gameLeft.
    if (!position_.view().empty()) {
        platform_.announce(position_.view());
    } else {
        platform_.announce(texts::SpokenNoGame);
    }
}

void SpokenPanel::sayOrHold(const SpokenLine& words) {
    if (words.view().empty()) {
        return;
    }
    // When held_ is full, further words are announced at once rather than dropped.
    if (holding_ && heldCount_ < held_.size()) {
        held_[heldCount_++] = words;
    } else {
        platform_.announce(words.view());
    }
}

void SpokenPanel::sayHeld() {
    // Speaks in the order of arrival and ends the holding, so a caller that wants to go on holding
    // must set holding_ afterwards.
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
    // Makes a single character, so the level has to be from 0 to 9: 3 becomes '3'.
    words.add(static_cast<char>('0' + state.level));
    platform_.announce(words.view());
    levelSaid_ = state.level;
}

// Each side's pieces from the top row down, each row from the left: "Orange: Warrior A9, ...".
void SpokenPanel::keepPosition(const GameView& game, Side toMove) {
    // The side to move is passed in because turnCommitted works it out from the mover instead of
    // reading it from the record.
    const Position& position = game.record.position;
    position_.clear();
    for (const Side side : {Orange, Black}) {
        SpokenAnswer pieces;
        spoken::addPiecesOf(pieces, position, side);
        position_.add(pieces.view());
        position_.add(". ");
    }
    position_.add(texts::SpokenSides[index(toMove)]);
    position_.add(' ');
    position_.add(texts::SpokenToMove);
    position_.add('.');
}

}  // namespace orvak
