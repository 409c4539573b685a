#pragma once

namespace orvak::test_support {

// How deep the program currently is in calls of the test machinery (back end, observer), whose
// own allocations are not the game's. The allocation counter counts only at depth 0.
inline int machineryDepth = 0;

// Marks a stretch of test machinery for the allocation counter.
class MachineryScope {
  public:
    MachineryScope() { ++machineryDepth; }
    ~MachineryScope() { --machineryDepth; }
    MachineryScope(const MachineryScope&) = delete;
    MachineryScope& operator=(const MachineryScope&) = delete;
};

}  // namespace orvak::test_support
