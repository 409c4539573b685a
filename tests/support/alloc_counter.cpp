#include "alloc_counter.h"

#include <cstdlib>
#include <new>

#include "machinery_scope.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORVAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVAK_ASAN 1
#endif
#endif

#if defined(ORVAK_ASAN)
// The sanitizer runtime's allocator interface (its header comes with clang only).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                  std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>
#endif

namespace orvak::test_support {

namespace {

bool counting = false;
long long allocations = 0;

void noteAllocation() {
    if (counting && machineryDepth == 0) {
        ++allocations;
    }
}

}  // namespace

void startCountingAllocations() {
    allocations = 0;
    counting = true;
}

void stopCountingAllocations() {
    counting = false;
}

long long countedAllocations() {
    return allocations;
}

#if defined(ORVAK_ASAN)

namespace {

extern "C" void onSanitizerMalloc(const volatile void*, std::size_t) {
    noteAllocation();
}
extern "C" void onSanitizerFree(const volatile void*) {}

// The hooks are in place before any test runs.
[[maybe_unused]] const int hooksInstalled =
    __sanitizer_install_malloc_and_free_hooks(onSanitizerMalloc, onSanitizerFree);

}  // namespace

std::size_t heapBytesInUse() {
    return __sanitizer_get_current_allocated_bytes();
}

}  // namespace orvak::test_support

#else

std::size_t heapBytesInUse() {
    return mallinfo2().uordblks;
}

}  // namespace orvak::test_support

namespace {

void* allocate(std::size_t size) {
    orvak::test_support::noteAllocation();
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    orvak::test_support::noteAllocation();
    const auto align = static_cast<std::size_t>(alignment);
    void* memory = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

#endif
