#pragma once

#include <cstddef>

namespace orvak::test_support {

// Counts the heap allocations made while counting is on, outside the test machinery (see
// MachineryScope). Built into a test program it replaces the global operator new, or, under
// AddressSanitizer, hooks the sanitizer's allocator so that malloc counts too.
void startCountingAllocations();
void stopCountingAllocations();
long long countedAllocations();

// Bytes of heap in use now.
std::size_t heapBytesInUse();

}  // namespace orvak::test_support
