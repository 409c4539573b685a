#pragma once

#include <unistd.h>

namespace orvak::test_support {

// A time limit of a test's own around a call that must never wait (opening a pipe nobody
// reads): past it SIGALRM ends the test program, which fails the test instead of hanging it.
class TimeLimit {
  public:
    explicit TimeLimit(unsigned seconds = 10) { ::alarm(seconds); }
    ~TimeLimit() { ::alarm(0); }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;
};

}  // namespace orvak::test_support
