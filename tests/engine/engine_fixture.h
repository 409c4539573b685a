#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "engine/search.h"
#include "model/state.h"

namespace orvak {

// A clock for the search that reads 0 until `expireAfter` readings have been taken and a
// million seconds from then on; the thinking marks written are kept in order.
class TestClock final : public SearchHooks {
  public:
    void showThinkingMark(char mark) override {
        if (markCount < sizeof marks) {
            marks[markCount] = mark;
        }
        ++markCount;
    }
    double clockSeconds() override {
        ++readings;
        return readings > expireAfter ? 1e6 : 0.0;
    }

    unsigned long expireAfter = ~0UL;
    unsigned long readings = 0;
    char marks[64]{};
    unsigned long markCount = 0;
};

// The program state, a game record and a clock that never runs out (level 9 time).
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() {
        std::memset(&record, 0, sizeof record);
        record.timeLeft = 1;
        state.thinkTime = LevelTimes[9];
        state.level = 9;
    }

    void setSides(Side computer) {
        state.computerSide = computer;
        state.humanSide = other(computer);
    }

    SearchContext context() { return SearchContext{state, record, clock, work}; }

    ProgramState state;
    GameRecord record;
    TestClock clock;
    EngineWork work;
};

}  // namespace orvak
