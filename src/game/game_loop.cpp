/*
 * Runs a session from the title to the exit: one game after another until a quit is asked for, or
 * only the review of a kept game. Each game is set up, announced to the observers, played turn by
 * turn and then held at the end-of-game keys. Three flags steer this: gameEnded stops the turns,
 * the record's leaveGame ends or skips the wait, and quitRequested stops the loop of games.
 * Back-end requests arrive beside this flow and reach the game through one pointer, which scope
 * guards set and clear, even when a stop unwinds the stack.
 */
#include "game/game_loop.h"

#include <optional>
#include <string_view>

#include "display/board.h"
#include "display/panel.h"
#include "game/assist_layer.h"
#include "game/clock.h"
#include "game/commit_move.h"
#include "game/computer_turn.h"
#include "game/continue_game.h"
#include "game/take_back.h"
#include "game/title.h"
#include "input/commands.h"
#include "input/key_reader.h"
#include "input/keys.h"
#include "input/messages.h"
#include "input/move_entry.h"
#include "model/position.h"
#include "model/settings.h"
#include "model/texts.h"
#include "platform/beep.h"
#include "rules/movegen.h"

namespace orvak {

namespace {

// These three are assigned once in runProgram, before the first game; newGame does not assign them
// again.
constexpr std::int16_t StartSearchDepth = 2;
constexpr std::int16_t StartLevel = 1;
constexpr std::int16_t StartThreatScore = 16383;

// Tells the observers that the game is left, also while a stop unwinds it.
class LeavingReport {
  public:
    explicit LeavingReport(Game& game) : game_(game) {}
    LeavingReport(const LeavingReport&) = delete;
    LeavingReport& operator=(const LeavingReport&) = delete;
    // Reads the game through view(), so the report must be destroyed before the game's storage is.
    ~LeavingReport() { game_.observers.gameLeft(game_.view()); }

  private:
    Game& game_;
};

// Acts on the back end's requests for the whole run: the fair Escape's and take back's switches
// change the setting, which the game in play tells its observers of, and so do the opponent's and
// the spoken words' (whose switch the watcher hears too); a question goes to the observers of the
// game in play, to be answered in words; a review steps through the game in play or a kept game
// while the program waits for a key (never in the computer's turn, which waits for none), then
// the game goes on as it stands; the rest are the assist layer's.
class RunRequests final : public AssistRequestHandler {
  public:
    RunRequests(Platform& platform, ProgramState& state, AssistRequestHandler& assist,
                AssistSwitchWatcher* watcher, ReviewPort* port)
        : platform_(platform), state_(state), assist_(assist), watcher_(watcher), port_(port) {}

    // Sorts the request by kind, and each branch returns, so the order matters only at the end:
    // what no earlier test took and is not a fair Escape switch falls to the assist layer. A
    // setting is written to the state before the event goes out, because observers read the new
    // value from there. With no game in play the setting still changes, but nobody is told.
    void assistRequested(AssistRequest request) override {
        if (request == AssistRequest::Review || request == AssistRequest::ReviewKept) {
            review(request);
            return;
        }
        if (request == AssistRequest::ReviewGoTo) {
            // Counts only during a review, and draws nothing itself: show() clamps the moment to
            // the review's range, and runReview redraws once its key wait runs out and it finds
            // the moment differs from the one drawn.
            if (reviewing_ && port_ != nullptr) {
                sharedReview().show(port_->momentAsked());
            }
            return;
        }
        // A question changes nothing: whoever watches the game in play answers it.
        if (isQuestion(request)) {
            if (inPlay != nullptr) {
                inPlay->observers.questionAsked(inPlay->view(), request);
            }
            return;
        }
        if (request == AssistRequest::SpeechShort || request == AssistRequest::SpeechFull ||
            request == AssistRequest::SpeechToggle) {
            switchSpeech(request);
            return;
        }
        // The stronger computer plays from its next turn on.
        if (request == AssistRequest::StrongOpponentOn ||
            request == AssistRequest::StrongOpponentOff) {
            setStrongOpponent(state_, request == AssistRequest::StrongOpponentOn);
            if (inPlay != nullptr) {
                inPlay->events.settingChanged(Setting::StrongOpponent);
            }
            return;
        }
        if (request == AssistRequest::TakeBackOn || request == AssistRequest::TakeBackOff) {
            setTakeBack(state_, request == AssistRequest::TakeBackOn);
            if (inPlay != nullptr) {
                inPlay->events.settingChanged(Setting::TakeBack);
            }
            return;
        }
        if (request != AssistRequest::FairEscapeOn && request != AssistRequest::FairEscapeOff) {
            assist_.assistRequested(request);
            return;
        }
        // Only the two fair Escape requests get this far, so anything but On means off.
        setFairEscape(state_, request == AssistRequest::FairEscapeOn);
        if (inPlay != nullptr) {
            inPlay->events.settingChanged(Setting::FairEscape);
        }
    }

    // The game being played, if any.
    Game* inPlay = nullptr;

  private:
    // A toggle turns the current value round, while the other two set it outright: with short
    // words on, SpeechToggle gives full words and SpeechShort leaves them short.
    void switchSpeech(AssistRequest request) {
        // Read before the setter runs, as both the toggle and the comparison below need the old
        // value.
        const bool wasShort = state_.shortSpeech != 0;
        const bool shortWords = request == AssistRequest::SpeechToggle
                                    ? !wasShort
                                    : request == AssistRequest::SpeechShort;
        setShortSpeech(state_, shortWords);
        if (inPlay != nullptr) {
            inPlay->events.settingChanged(Setting::ShortSpeech);
        }
        // Observers hear of the request even when it changes nothing; the watcher hears only of a
        // real change.
        if (shortWords != wasShort && watcher_ != nullptr) {
            watcher_->speechSwitched(shortWords);
        }
    }

    // Runs a review to its end inside the request call, so the game's own key wait resumes only
    // afterwards. A second request during a review is dropped, since both would share the one
    // GameReview.
    void review(AssistRequest request) {
        if (reviewing_ || inPlay == nullptr) {
            return;
        }
        GameReview& review = sharedReview();
        if (request == AssistRequest::Review) {
            // With gameEnded set, the review takes its last moment's clocks, message and board
            // direction from the live state; otherwise it takes them from the start of the current
            // turn.
            review.beginPlayed(inPlay->history, state_, state_.gameEnded != 0, platform_);
        } else {
            // Without a port or a kept game it returns before the flag is set and before any
            // observer hears of a review.
            const SavedGame* kept = port_ != nullptr ? port_->keptGame() : nullptr;
            if (kept == nullptr) {
                return;
            }
            review.beginKept(*kept, platform_.videoMemory());
        }
        // Must be set before runReview, whose waits let further requests in: ReviewGoTo needs the
        // flag, and a nested review is refused by it.
        reviewing_ = true;
        inPlay->observers.reviewStarted(inPlay->view());
        runReview(platform_, review, port_);
        reviewing_ = false;
        inPlay->observers.reviewLeft(inPlay->view());
        inPlay->observers.noteGiven(inPlay->view(), texts::NoteReviewLeft);
    }

    Platform& platform_;
    ProgramState& state_;
    AssistRequestHandler& assist_;
    AssistSwitchWatcher* watcher_;
    ReviewPort* port_;
    bool reviewing_ = false;
};

// Names the game in play to the run's requests for as long as it lives.
class GameInPlay {
  public:
    // Null requests are allowed, as playGame has none; the guard then does nothing.
    GameInPlay(RunRequests* requests, Game& game) : requests_(requests) {
        if (requests_ != nullptr) {
            requests_->inPlay = &game;
        }
    }
    GameInPlay(const GameInPlay&) = delete;
    GameInPlay& operator=(const GameInPlay&) = delete;
    ~GameInPlay() {
        if (requests_ != nullptr) {
            // Requests between two games then find null instead of a destroyed game.
            requests_->inPlay = nullptr;
        }
    }

  private:
    RunRequests* requests_;
};

// Acts on a turn that leaves the game.
void leaveGame(Game& game, TurnEnd end) {
    // Both flags are needed: gameEnded stops playTurns, and leaveGame keeps awaitEndOfGame from
    // waiting for a key. A game that ends by itself sets only gameEnded, and so does wait.
    game.record.leaveGame = 1;
    game.state.gameEnded = 1;
    if (end == TurnEnd::Quit) {
        // Without this, runProgram starts another game.
        game.state.quitRequested = 1;
    }
}

}  // namespace

// Leaves the session's settings, such as the full Thoat move and the search depth, as they are, so
// they carry over from one game to the next.
void newGame(Game& game) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    setUpSquares(record.position);
    setBoardUpright(state, true);
    drawBoard(platform, true, record.position);
    resetRecord(platform, state);
    state.movesPlayed = 0;
    setUpListsAndFlags(record.position);
    state.forcesLowCount = 0;
    setPersonsSide(state, Black);
    // Follows setPersonsSide, which settles humanSide; the person thus moves first.
    record.sideToMove = state.humanSide;
    showSideLabels(platform, state, state.humanSide);
    resetClocks(platform, state);
    record.leaveGame = 0;
    state.gameEnded = 0;
    state.openingPhase = 1;
    game.engineWork.thinkBlink = 1;
    // Comes after sideToMove is set, because the history starts from that side.
    game.history.begin(state.fullThoatMove != 0, record.sideToMove);
}

Turn playTurn(Game& game) {
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    const Side side = record.sideToMove;
    const double now = clockSeconds(game.platform, state);
    // The clock stamp and turnStart share one reading, so both count from the same instant.
    state.clockStamp[index(side)] = now;
    record.turnStart = now;
    const std::uint8_t* escapes = record.position.escapeUsed;
    // Recorded before anyone chooses a move, so that the entry holds the clocks, random state,
    // Escape flags and message from before the turn. A review shows its pictures with these
    // values.
    game.history.turnStarted(
        {{clockHundredths(state.clockTotal[0]), clockHundredths(state.clockTotal[1])},
         game.platform.randomState(),
         {escapes[0], escapes[1]},
         game.history.message(),
         game.engineWork.thinkBlink,
         game.platform.readCellChar(ThinkingMarkColumn, ThinkingMarkRow),
         state.boardUpright != 0});
    const bool byComputer = side == state.computerSide;
    game.observers.turnStarted(game.view(), side, byComputer);
    Turn turn;
    if (byComputer) {
        const ComputerChoice choice = computerTurn(game);
        // A computer that finds no move leaves the game rather than passing. As this is LeaveGame
        // and not Quit, runProgram goes on to a new game.
        turn = {choice.outcome == ChoiceOutcome::NoMove ? TurnEnd::LeaveGame : TurnEnd::Moved,
                choice.move};
    } else {
        turn = enterMove(game);
    }
    // A person's turn without a move keeps the squares of the move before in the record; the
    // computer's choice is written whatever its outcome.
    if (turn.end == TurnEnd::Moved || byComputer) {
        record.moveFrom = turn.move.from;
        record.moveTo = turn.move.to;
    }
    return turn;
}

void playTurns(Game& game) {
    Platform& platform = game.platform;
    ProgramState& state = game.state;
    GameRecord& record = game.record;
    while (state.gameEnded == 0) {
        // Fills record.moves afresh for the side to move, and the count alone decides whether that
        // side gets a turn.
        const int count = generateMoves(record.position, record.sideToMove, record.moves,
                                        state.fullThoatMove != 0);
        if (count == 0) {
            beep(platform, state, tones::NoMoves);
            state.gameEnded = 1;
            showMessage(game, texts::NoMoves);
            // NoMoves counts as drawn, so the side given here is no winner, only a filled field.
            game.observers.gameOver(game.view(), {GameEnd::NoMoves, record.sideToMove});
        } else {
            const Turn turn = playTurn(game);
            switch (turn.end) {
                case TurnEnd::Moved:
                    commitMove(game, turn.move, record.sideToMove);
                    break;
                case TurnEnd::WithoutMove:
                    // The turn still passes to the other side below, with nothing committed.
                    break;
                case TurnEnd::LeaveGame:
                case TurnEnd::Quit:
                    leaveGame(game, turn.end);
                    break;
                case TurnEnd::TakeBack:
                    // The person's turn comes again, in the game as it stood before the pair.
                    takeBackTurnPair(game);
                    // Continues the while loop and so skips the change of side below, which would
                    // hand the restored turn to the computer. The moves are generated again from
                    // the restored position.
                    continue;
            }
        }
        // Also runs after the turn that ended the game: if Black moved last, sideToMove is left at
        // Orange.
        record.sideToMove = other(record.sideToMove);
    }
}

// Returns at once when the game was left during play, as leaveGame is already set.
void awaitEndOfGame(Game& game) {
    while (game.record.leaveGame == 0) {
        const KeyPress key = awaitKey(game, EndGameKeys);
        // An extended key must not reach the question, where its code would be taken for an
        // ordinary key's.
        if (key.extended) {
            continue;
        }
        switch (askNewOrQuit(game, key.code)) {
            case LeaveAnswer::Stay:
                break;
            case LeaveAnswer::NewGame:
                leaveGame(game, TurnEnd::LeaveGame);
                break;
            case LeaveAnswer::Quit:
                leaveGame(game, TurnEnd::Quit);
                break;
        }
    }
}

namespace {

// The game in play and its record, with its history far too large for the stack, in static
// storage: one game at a time, on the program's one thread.
class GameInStorage {
  public:
    GameInStorage(Platform& platform, ProgramState& state, const ObserverList& observers,
                  std::string_view newGameNote) {
        // The static record outlives each game, so it is blanked here before a new Game is built
        // on it.
        record_ = GameRecord{};
        game_.emplace(platform, state, record_, observers, newGameNote);
    }
    GameInStorage(const GameInStorage&) = delete;
    GameInStorage& operator=(const GameInStorage&) = delete;
    ~GameInStorage() { game_.reset(); }
    Game& game() { return *game_; }

  private:
    static inline GameRecord record_{};
    static inline std::optional<Game> game_;
};

// The order of the locals matters: they are destroyed in reverse, so observers hear gameLeft
// first, then the requests lose their pointer, and the game itself goes last.
void playGameOfRun(Platform& platform, ProgramState& state, const ObserverList& observers,
                   std::string_view newGameNote, const SavedGame* continued,
                   std::string_view continuedNote, RunRequests* requests) {
    GameInStorage storage(platform, state, observers, newGameNote);
    Game& game = storage.game();
    const GameInPlay inPlay(requests, game);
    const LeavingReport report(game);
    // Read before the set-up can change the message box, but noted only afterwards, since newGame
    // begins the history anew.
    const std::array<char, 30> opening = shownMessage(platform);
    if (continued != nullptr) {
        continueGame(game, *continued);
    } else {
        newGame(game);
    }
    game.history.noteOpeningMessage({opening.data(), opening.size()});
    game.observers.gameStarted(game.view());
    // Given after gameStarted, so that observers already know the game the note belongs to.
    if (continued != nullptr) {
        game.observers.noteGiven(game.view(), continuedNote);
    }
    playTurns(game);
    awaitEndOfGame(game);
}

}  // namespace

void playGame(Platform& platform, ProgramState& state, const ObserverList& observers,
              std::string_view newGameNote, const SavedGame* continued,
              std::string_view continuedNote) {
    // Plays a single game without connecting back-end requests to it; the caller's state supplies
    // the settings.
    playGameOfRun(platform, state, observers, newGameNote, continued, continuedNote, nullptr);
}

int runProgram(Platform& platform, const RunOptions& options) {
    ProgramState state;
    if (!showTitle(platform, state, options)) {
        return NoColourDisplayExit;
    }
    // Settings are made here and not per game, so a switch made during one game holds in the next.
    state.searchDepth = StartSearchDepth;
    setLevel(state, StartLevel);
    state.threatScore = StartThreatScore;
    setFullThoatMove(state, true);
    setSound(state, true);
    setFairEscape(state, options.fairEscape);
    setStrongOpponent(state, options.strongOpponent);
    setTakeBack(state, options.takeBack);
    setShortSpeech(state, options.shortSpeech);
    state.quitRequested = 0;
    // Returns before the assist layer, the request handler and the loop of games are set up.
    if (options.reviewOnly != nullptr) {
        GameReview& review = sharedReview();
        review.beginKept(*options.reviewOnly, platform.videoMemory());
        runReview(platform, review, options.review);
        platform.restoreTextMode();
        return 0;
    }
    AssistLayer assist(platform, options.assist, options.assistWatcher);
    RunRequests requests(platform, state, assist, options.assistWatcher, options.review);
    // Declared after the handler and the assist layer, so it is destroyed before them.
    const AssistRequestsTaken taken(platform, requests);
    ObserverList observers;
    // Observers are told in the order added, so the assist layer hears each event before the run's
    // own observers.
    observers.add(assist);
    observers.add(options.observers);
    const SavedGame* continued = options.continued;
    do {
        playGameOfRun(platform, state, observers, options.newGameNote, continued,
                      options.continuedNote, &requests);
        // Only the first game goes on from the saved one; later rounds start new games.
        continued = nullptr;
    } while (state.quitRequested == 0);
    platform.restoreTextMode();
    return 0;
}

}  // namespace orvak
