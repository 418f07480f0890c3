#pragma once
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_PLAIN_HEAP 1
#endif
#endif

namespace engine {

// Memory for the engine's largest tables, read all over each frame (the slot table behind every handle, the
// blocks of objects and components). Such tables span megabytes: on small pages that is thousands of address
// translations, more than the processor keeps, so a city twice the size would cost far more than twice as much.
// Asks larger than `kLargePageThreshold` are mapped whole and backed by large pages where the system has them;
// smaller ones come from the heap. Builds with the address sanitizer use the heap for all, so it sees every use.
class LargePages {
public:
    static constexpr std::size_t kLargePageSize = 2 * 1024 * 1024;
    static constexpr std::size_t kLargePageThreshold = 1024 * 1024;
#ifdef ENGINE_PLAIN_HEAP
    static constexpr bool kHeapOnly = true;
#else
    static constexpr bool kHeapOnly = false;
#endif

    static void* allocate(std::size_t bytes);
    static void release(void* memory, std::size_t bytes) noexcept;
    // A region of kLargePageSize bytes aligned to its size, never given back.
    static char* region();
};

// An allocator for standard containers that puts their storage on large pages once it is large.
template <class T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(LargePages::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { LargePages::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
