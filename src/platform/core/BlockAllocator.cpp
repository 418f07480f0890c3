/*
 * Serves small blocks from a free list per family and size, and carves new ones from chunks when
 * that list is empty. Large or strictly aligned requests go to operator new instead. Both allocate
 * and release work out the route from size, alignment and family, so a block must be released with
 * the values it was allocated with.
 */
#include "platform/core/BlockAllocator.h"

#include "platform/core/LargePages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kGrain = 16;         // sizes are rounded up to this
constexpr std::size_t kLargest = 2048;     // larger blocks come from the plain heap
constexpr std::size_t kChunk = 64 * 1024;  // carved into blocks of one size

// Written into the released block itself, so the list needs no memory of its own.
struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* freed = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

struct Blocks {
    // Indexed by family, then by rounded size / kGrain; slot 0 stays unused because sizes round up
    // to at least 16.
    std::array<std::array<SizeClass, kLargest / kGrain + 1>, 2> classes{};
    char* regionNext = nullptr;
    char* regionEnd = nullptr;
    std::uint64_t handedOut = 0;
};

Blocks& blocks() {
    static Blocks b;  // trivially destructible: objects of static lifetime may give blocks back late
    return b;
}

char* newChunk() {
    Blocks& b = blocks();
    // Both pointers start null, so the first call fetches a region too.
    if (b.regionNext == b.regionEnd) {
        b.regionNext = LargePages::region();
        b.regionEnd = b.regionNext + LargePages::kLargePageSize;
    }
    char* chunk = b.regionNext;
    b.regionNext += kChunk;
    return chunk;
}

std::size_t roundedSize(std::size_t size, std::size_t alignment) {
    const std::size_t step = std::max(kGrain, alignment);
    // Size 40 gives 48 at alignment 16 and 64 at alignment 64; size 0 gives 16.
    return (std::max<std::size_t>(size, 1) + step - 1) / step * step;
}

bool plainHeap(std::size_t rounded, std::size_t alignment) {
    return LargePages::kHeapOnly || rounded > kLargest || alignment > 64;
}

}  // namespace

std::uint64_t BlockAllocator::blocksHandedOut() { return blocks().handedOut; }

bool BlockAllocator::carvesBlocks() { return !plainHeap(kGrain, kGrain); }

void* BlockAllocator::allocate(std::size_t size, std::size_t alignment, Family family) {
    ++blocks().handedOut;
    const std::size_t rounded = roundedSize(size, alignment);
    if (plainHeap(rounded, alignment)) return ::operator new(size, std::align_val_t(std::max(alignment, kGrain)));
    SizeClass& c = blocks().classes[std::size_t(family)][rounded / kGrain];
    if (FreeBlock* block = c.freed) {
        c.freed = block->next;
        return block;
    }
    if (c.next == nullptr || std::size_t(c.end - c.next) < rounded) {
        char* chunk = newChunk();
        c.next = chunk;
        // Keeps whole blocks only: for 48 bytes, 1365 blocks end at 65520 and the last 16 bytes go
        // unused.
        c.end = chunk + kChunk / rounded * rounded;
    }
    void* block = c.next;
    c.next += rounded;
    return block;
}

void BlockAllocator::release(void* block, std::size_t size, std::size_t alignment, Family family) noexcept {
    if (!block) return;
    const std::size_t rounded = roundedSize(size, alignment);
    if (plainHeap(rounded, alignment)) {
        ::operator delete(block, std::align_val_t(std::max(alignment, kGrain)));
        return;
    }
    SizeClass& c = blocks().classes[std::size_t(family)][rounded / kGrain];
    c.freed = new (block) FreeBlock{c.freed};
}

}  // namespace engine
