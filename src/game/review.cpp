#include "game/review.h"

#include <algorithm>
#include <charconv>

#include "display/board.h"
#include "display/panel.h"
#include "game/apply_move.h"
#include "game/clock.h"
#include "game/commit_move.h"
#include "game/fixed_text.h"
#include "input/clock_hooks.h"
#include "input/keys.h"
#include "model/position.h"
#include "model/settings.h"
#include "model/square_name.h"
#include "model/texts.h"
#include "rules/movegen.h"

namespace orvak {

namespace {

// The machine a review draws its pictures on: video memory and text cells, and nothing else.
class Canvas final : public BackendDefaults {
  public:
    int videoModeQuery() override { return 4; }
    void setGraphicsMode(const VideoMemory& /*video*/) override {}
    void restoreTextMode() override {}
    void writeTextModeLine(std::string_view /*line*/) override {}
    void videoChanged() override {}
    bool keyAvailable() override { return false; }
    std::uint8_t readKey() override { return 0; }
    void tone(int /*hz*/) override {}
    void silence() override {}
    void delayMs(int /*ms*/) override {}
    TimeOfDay timeOfDay() override { return {0, 0, 0, 0}; }
};

// The record writes a capture with its own mark whatever was taken.
constexpr PieceCode AnyPiece = Panthan;

// Whether `side`'s move from-to is the Princess's Escape: no move the rules list, made by her
// while she still has it.
bool isEscape(GameRecord& record, const ProgramState& state, Side side, Square from, Square to) {
    const Position& position = record.position;
    const int count = generateMoves(position, side, record.moves, state.fullThoatMove != 0);
    for (int i = 1; i <= count; ++i) {
        if (record.moves.from[i] == from && record.moves.to[i] == to) {
            return false;
        }
    }
    const PieceCode moving = position.squares[index(from)];
    return isPieceOf(moving, side) && isPrincess(moving) && position.escapeUsed[index(side)] == 0;
}

// A pass that changed the person's colour: the game says so, or, read back from a kept game that
// does not, one after the first move (the computer can be asked to move first only before it).
bool changedColour(const HistoryEntry& step, int movesBefore) {
    return step.kind == HistoryEntry::Kind::Pass &&
           (step.reason == HistoryEntry::PassReason::ChangeOfColour ||
            (step.reason == HistoryEntry::PassReason::Kept && movesBefore > 0));
}

// Where the pictures are drawn, with the game as it stood at the moment shown.
struct ReviewCanvas {
    Canvas backend;
    Platform platform{backend};
    ProgramState state;
    GameRecord record{};
};

ReviewCanvas canvas;

}  // namespace

GameReview::GameReview() = default;

void GameReview::beginPlayed(const TurnHistory& history, const ProgramState& state, bool ended,
                             const Platform& live) {
    history_ = &history;
    exactStarts_ = true;
    humanSideNow_ = state.humanSide;
    frame_ = live.videoMemory();
    final_ = history.lastStart();
    if (ended) {
        final_.boardUpright = state.boardUpright != 0;
        final_.clockHundredths = {clockHundredths(state.clockTotal[0]),
                                  clockHundredths(state.clockTotal[1])};
        final_.message = history.message();
        final_.thinkingMark = live.readCellChar(ThinkingMarkColumn, ThinkingMarkRow);
    }
    countMoves();
}

void GameReview::beginKept(const SavedGame& saved, const VideoMemory& frame) {
    kept_.begin(saved.thoatAtStart, Black);
    final_ = {saved.clockHundredths,
              saved.randomState,
              saved.escapeUsed,
              static_cast<std::uint8_t>(saved.message),
              1,
              ' ',
              saved.boardUpright};
    kept_.turnStarted(final_);
    for (int i = 0; i < saved.turnCount; ++i) {
        const SavedTurn& turn = saved.turns[static_cast<std::size_t>(i)];
        switch (turn.kind) {
            case SavedTurn::Kind::Move:
                kept_.addMove(kept_.nextToMove(), turn.from, turn.to, turn.captured);
                break;
            case SavedTurn::Kind::Pass:
                kept_.addPass(kept_.nextToMove(), HistoryEntry::PassReason::Kept);
                break;
            case SavedTurn::Kind::ThoatOn:
            case SavedTurn::Kind::ThoatOff:
                kept_.addThoatSwitch(turn.kind == SavedTurn::Kind::ThoatOn);
                break;
        }
    }
    history_ = &kept_;
    exactStarts_ = false;
    humanSideNow_ = saved.humanSide;
    frame_ = frame;
    countMoves();
}

void GameReview::countMoves() {
    moves_ = 0;
    for (int i = 0; i < history_->size(); ++i) {
        if ((*history_)[i].kind == HistoryEntry::Kind::Move) {
            moveSteps_[static_cast<std::size_t>(moves_++)] = i;
        }
    }
    shown_ = moves_;
}

void GameReview::show(int moment) {
    shown_ = std::clamp(moment, 0, moves_);
}

std::array<char, 5> GameReview::moveName(int move) const {
    const HistoryEntry& step = (*history_)[moveStep(std::clamp(move, 1, moves_))];
    const std::array<char, 2> from = squareName(step.from);
    const std::array<char, 2> to = squareName(step.to);
    return {from[0], from[1], step.captured ? 'x' : '-', to[0], to[1]};
}

bool GameReview::startKnown(int moment) const {
    return exactStarts_ && moveStep(moment) + 1 >= history_->firstStartKnown();
}

const TurnStart& GameReview::startAfter(int moment) const {
    // The moves of a kept game that goes on hold no start of their own: they show the clocks
    // and the board as the game went on from them.
    const int next = std::max(moveStep(moment) + 1, exactStarts_ ? history_->firstStartKnown() : 0);
    if (exactStarts_ && next < history_->size()) {
        return (*history_)[next].start;
    }
    return final_;
}

Side GameReview::humanSideAt(int moment) const {
    Side side = humanSideNow_;
    int movesBefore = moment;
    for (int i = moveStep(moment) + 1; i < history_->size(); ++i) {
        const HistoryEntry& step = (*history_)[i];
        if (step.kind == HistoryEntry::Kind::Move) {
            ++movesBefore;
        } else if (changedColour(step, movesBefore)) {
            side = other(side);
        }
    }
    return side;
}

const VideoMemory& GameReview::picture() {
    Platform& platform = canvas.platform;
    ProgramState& state = canvas.state;
    GameRecord& record = canvas.record;
    const TurnHistory& history = *history_;
    const TurnStart& start = startAfter(shown_);
    const bool upright = start.boardUpright;
    state = ProgramState{};
    record = GameRecord{};
    setBoardUpright(state, upright);
    setPersonsSide(state, humanSideAt(shown_));
    setFullThoatMove(state, history.thoatAtStart());
    state.openingPhase = 1;
    setUpPosition(record.position);
    platform.screenCopy = frame_;
    platform.commitScreen();
    resetRecord(platform, state);
    // A kept game's message as its verdicts and passes left it; until one of them shows another,
    // the box holds what it held as the game began. The kept moves a game in play went on from
    // showed nothing: the box held its old words until the game's own first message.
    std::string_view message;
    bool opening = true;
    const auto drawsMessage = [&](int step) {
        return !exactStarts_ || step >= history.firstStartKnown();
    };
    const int last = moveStep(shown_);
    for (int i = 0; i <= last; ++i) {
        const HistoryEntry& step = history[i];
        switch (step.kind) {
            case HistoryEntry::Kind::Move: {
                if (isEscape(record, state, step.side, step.from, step.to)) {
                    record.position.escapeUsed[index(step.side)] = 1;
                }
                const AppliedMove applied =
                    applyMove(state, record, {step.from, step.to}, step.side);
                recordMove(platform, state, step.from, step.to, step.captured ? AnyPiece : Empty);
                if (const std::optional<std::string_view> said = verdictMessage(applied.verdict)) {
                    message = *said;
                    opening = opening && !drawsMessage(i);
                }
                break;
            }
            case HistoryEntry::Kind::Pass:
                message = changedColour(step, state.movesPlayed) ? texts::ChangeColour
                                                                 : texts::ComputerFirst;
                opening = opening && !drawsMessage(i);
                break;
            case HistoryEntry::Kind::ThoatOn:
            case HistoryEntry::Kind::ThoatOff:
                setFullThoatMove(state, step.kind == HistoryEntry::Kind::ThoatOn);
                break;
        }
    }
    if (startKnown(shown_) || shown_ == moves_) {
        message = savedMessages()[start.message].text;
    }
    if (message.empty() && opening) {
        message = history.openingMessage();
    }
    drawBoard(platform, upright, record.position);
    showSideLabels(platform, state, state.humanSide);
    for (const Side side : {Orange, Black}) {
        showClock(platform, upright, side,
                  shownSeconds(static_cast<double>(start.clockHundredths[index(side)]) / 100.0));
    }
    if (message.empty()) {
        clearMessage(platform, state);
    } else {
        showMessage(platform, state, message);
    }
    platform.gotoCell(ThinkingMarkColumn, ThinkingMarkRow);
    platform.writeText(start.thinkingMark);
    return platform.videoMemory();
}

GameReview& sharedReview() {
    static GameReview review;
    return review;
}

namespace {

// The first byte of an extended key; alone it is the Esc key.
constexpr std::uint8_t ExtendedPrefix = 27;

// The frame over the picture while a review shows it.
constexpr std::uint32_t ReviewFrameColour = 0x3070ff;
constexpr double ReviewFrameWidth = 2;

void addNumber(FixedText<160>& text, int value) {
    std::array<char, 12> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text.add(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

// What a review puts aside and shows, in static storage, as the page's stack is small: the
// game's own picture, working copy and overlay, put back when the review ends, and the frame.
struct Aside {
    VideoMemory picture{};
    VideoMemory copy{};
    Overlay overlay{};
    Overlay frame{};
};

Aside aside;

// Puts the game's picture, overlay and board clicks back, also while a stop unwinds the review,
// which takes no clicks: they would stand for cursor keys.
class PutBack {
  public:
    explicit PutBack(Platform& platform)
        : platform_(platform),
          clicksWanted_(platform.boardClicksWanted()),
          clicksUpright_(platform.boardClicksUpright()) {
        aside.picture = platform.videoMemory();
        aside.copy = platform.screenCopy;
        aside.overlay = platform.shownOverlay();
        if (clicksWanted_) {
            platform.setBoardClicksWanted(false, clicksUpright_);
        }
    }
    PutBack(const PutBack&) = delete;
    PutBack& operator=(const PutBack&) = delete;
    ~PutBack() {
        platform_.screenCopy = aside.picture;
        platform_.commitScreen();
        platform_.screenCopy = aside.copy;
        platform_.showOverlay(aside.overlay);
        if (clicksWanted_) {
            platform_.setBoardClicksWanted(true, clicksUpright_);
        }
    }

  private:
    Platform& platform_;
    bool clicksWanted_;
    bool clicksUpright_;
};

void showMoment(Platform& platform, GameReview& review, ReviewPort* port) {
    platform.screenCopy = review.picture();
    platform.commitScreen();
    platform.screenCopy = aside.copy;
    FixedText<160> status;
    status.add(texts::StatusReview);
    addNumber(status, review.shown());
    status.add(texts::StatusReviewOf);
    addNumber(status, review.moves());
    status.add(texts::StatusReviewKeys);
    platform.showStatus(status.view());
    FixedText<160> words;
    if (review.shown() == 0) {
        words.add(texts::SpokenReviewStart);
    } else {
        words.add(texts::SpokenReviewMove);
        addNumber(words, review.shown());
        words.add(texts::StatusReviewOf);
        addNumber(words, review.moves());
        words.add(", ");
        const std::array<char, 5> move = review.moveName(review.shown());
        words.add(std::string_view(move.data(), move.size()));
    }
    platform.announce(words.view());
    if (port != nullptr) {
        port->reviewShown(review);
    }
}

}  // namespace

void runReview(Platform& platform, GameReview& review, ReviewPort* port) {
    const PutBack putBack(platform);
    aside.frame.clear();
    aside.frame.palette[0] = ReviewFrameColour;
    aside.frame.add({OverlayShape::Kind::Frame, 0, ' ', 0, 0, 320, 200, ReviewFrameWidth});
    platform.showOverlay(aside.frame);
    review.show(review.moves());
    showMoment(platform, review, port);
    int drawn = review.shown();
    for (;;) {
        if (!platform.waitForKey(LongestKeyWaitMs)) {
            // A request may have asked for another moment.
            if (review.shown() != drawn) {
                showMoment(platform, review, port);
                drawn = review.shown();
            }
            continue;
        }
        const std::uint8_t code = platform.readKey();
        if (code == ExtendedPrefix && !platform.keyAvailable()) {
            break;
        }
        if (code != ExtendedPrefix) {
            continue;
        }
        switch (platform.readKey()) {
            case ScanHome:
                review.show(0);
                break;
            case ScanLeft:
                review.show(review.shown() - 1);
                break;
            case ScanRight:
                review.show(review.shown() + 1);
                break;
            case ScanEnd:
                review.show(review.moves());
                break;
            default:
                break;
        }
        if (review.shown() != drawn) {
            showMoment(platform, review, port);
            drawn = review.shown();
        }
    }
    if (port != nullptr) {
        port->reviewLeft();
    }
}

}  // namespace orvak
