#pragma once

#include <array>
#include <cstddef>

#include "game/game_observer.h"

namespace orvak {

// Any number of observers up to Capacity, told each event in the order they were added; a fixed
// list, so that telling them allocates nothing.
class ObserverList final : public GameObserver {
  public:
    static constexpr std::size_t Capacity = 8;

    // False, and nothing added, when the list is full.
    bool add(GameObserver& observer) {
        if (count_ == Capacity) {
            return false;
        }
        observers_[count_++] = &observer;
        return true;
    }
    // Every observer of `other` after these; false when they do not all fit.
    bool add(const ObserverList& other) {
        bool all = true;
        for (std::size_t i = 0; i < other.count_; ++i) {
            all = add(*other.observers_[i]) && all;
        }
        return all;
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
    void gameOver(const GameView& game, GameResult result) override {
        each([&](GameObserver& o) { o.gameOver(game, result); });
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
