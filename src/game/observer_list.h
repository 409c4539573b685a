#pragma once

#include <array>
#include <cstddef>

#include "game/game_observer.h"
#include "platform/program_fault.h"

namespace orvak {

// Any number of observers up to Capacity, told each event in the order they were added; a fixed
// list, so that telling them allocates nothing. The game puts two of its own (the status line,
// the assist layer) before those of a run. Which observers a program has is fixed by its code,
// so one more than fit is a fault of the program: it stops at once with a message rather than
// run with an observer that hears nothing.
class ObserverList final : public GameObserver {
  public:
    static constexpr std::size_t Capacity = 16;

    void add(GameObserver& observer) {
        if (count_ == Capacity) {
            stopOnProgramFault("more observers than a game can tell");
        }
        observers_[count_++] = &observer;
    }
    // Every observer of `other` after these.
    void add(const ObserverList& other) {
        for (std::size_t i = 0; i < other.count_; ++i) {
            add(*other.observers_[i]);
        }
    }
    std::size_t size() const { return count_; }

    void gameStarted(const GameView& game) override {
        each([&](GameObserver& o) { o.gameStarted(game); });
    }
    void turnStarted(const GameView& game, Side side, bool byComputer) override {
        each([&](GameObserver& o) { o.turnStarted(game, side, byComputer); });
    }
    void entryChanged(const GameView& game, Square cursor, Square selected) override {
        each([&](GameObserver& o) { o.entryChanged(game, cursor, selected); });
    }
    void cursorBumped(const GameView& game, Square cursor) override {
        each([&](GameObserver& o) { o.cursorBumped(game, cursor); });
    }
    void entryRefused(const GameView& game, EntryRefusal why, Square held, Square cursor) override {
        each([&](GameObserver& o) { o.entryRefused(game, why, held, cursor); });
    }
    void keyRefused(const GameView& game) override {
        each([&](GameObserver& o) { o.keyRefused(game); });
    }
    void questionAsked(const GameView& game, AssistRequest question) override {
        each([&](GameObserver& o) { o.questionAsked(game, question); });
    }
    void messageShown(const GameView& game, std::string_view text) override {
        each([&](GameObserver& o) { o.messageShown(game, text); });
    }
    void settingChanged(const GameView& game, Setting setting) override {
        each([&](GameObserver& o) { o.settingChanged(game, setting); });
    }
    void noteGiven(const GameView& game, std::string_view note) override {
        each([&](GameObserver& o) { o.noteGiven(game, note); });
    }
    void clockStopped(const GameView& game, Side side) override {
        each([&](GameObserver& o) { o.clockStopped(game, side); });
    }
    void moveMade(const GameView& game, const CommittedTurn& turn) override {
        each([&](GameObserver& o) { o.moveMade(game, turn); });
    }
    void turnCommitted(const GameView& game, const CommittedTurn& turn) override {
        each([&](GameObserver& o) { o.turnCommitted(game, turn); });
    }
    void turnsTakenBack(const GameView& game) override {
        each([&](GameObserver& o) { o.turnsTakenBack(game); });
    }
    void gameOver(const GameView& game, GameResult result) override {
        each([&](GameObserver& o) { o.gameOver(game, result); });
    }
    void reviewStarted(const GameView& game) override {
        each([&](GameObserver& o) { o.reviewStarted(game); });
    }
    void reviewLeft(const GameView& game) override {
        each([&](GameObserver& o) { o.reviewLeft(game); });
    }
    void gameLeft(const GameView& game) override {
        each([&](GameObserver& o) { o.gameLeft(game); });
    }

  private:
    template <typename Call>
    void each(Call call) {
        for (std::size_t i = 0; i < count_; ++i) {
            call(*observers_[i]);
        }
    }

    std::array<GameObserver*, Capacity> observers_{};
    std::size_t count_ = 0;
};

}  // namespace orvak
