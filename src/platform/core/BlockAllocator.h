#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

namespace engine {

// Memory for game objects and components: blocks of one size carved in order from large chunks, so that things
// of one kind made one after another lie one after another, and a frame that walks them in that order (the
// update lists, the index by type) reads memory in sequence instead of hopping over everything else the heap
// handed out in between. Chunks are cut from large pages (LargePages). A freed block is the next one of its size
// handed out; chunks are kept for reuse. Single-threaded, like the world. Builds with the address sanitizer use
// the plain heap, so that it still sees every use of an object after it is gone.
class BlockAllocator {
public:
    // Objects and components keep to blocks of their own, so an object never sits among components of its size.
    enum class Family : std::uint8_t { Object, Component };

    static void* allocate(std::size_t size, std::size_t alignment, Family family);
    static void release(void* block, std::size_t size, std::size_t alignment, Family family) noexcept;
    // Every block handed out so far, for counting the allocations of a frame.
    static std::uint64_t blocksHandedOut();
    // False where every block comes from the plain heap (builds with the address sanitizer).
    static bool carvesBlocks();
};

// Class-scope allocation functions that route a class (and every class derived from it) to BlockAllocator.
#define ENGINE_BLOCK_ALLOCATED(FAMILY)                                                       \
    static void* operator new(std::size_t size) {                                            \
        return ::engine::BlockAllocator::allocate(size, alignof(std::max_align_t),           \
                                                  ::engine::BlockAllocator::Family::FAMILY); \
    }                                                                                        \
    static void* operator new(std::size_t size, std::align_val_t a) {                        \
        return ::engine::BlockAllocator::allocate(size, static_cast<std::size_t>(a),         \
                                                  ::engine::BlockAllocator::Family::FAMILY); \
    }                                                                                        \
    static void operator delete(void* p, std::size_t size) noexcept {                        \
        ::engine::BlockAllocator::release(p, size, alignof(std::max_align_t),                \
                                          ::engine::BlockAllocator::Family::FAMILY);         \
    }                                                                                        \
    static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept {    \
        ::engine::BlockAllocator::release(p, size, static_cast<std::size_t>(a),              \
                                          ::engine::BlockAllocator::Family::FAMILY);         \
    }

}  // namespace engine
