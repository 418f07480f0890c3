/*
 * Serves large requests from anonymous mappings aligned to a large page, and the rest from the
 * ordinary heap. No record is kept of which way a block came: release repeats the size test of
 * allocate, so it must be given the same byte count.
 */
#include "platform/core/LargePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace engine {

namespace {

constexpr std::size_t kPage = LargePages::kLargePageSize;

// Rounds up to whole large pages: 3 MB becomes 4 MB.
std::size_t wholePages(std::size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

bool mapped(std::size_t bytes) {
#ifdef __linux__
    return !LargePages::kHeapOnly && bytes >= LargePages::kLargePageThreshold;
#else
    (void)bytes;
    return false;
#endif
}

#ifdef __linux__
// `bytes` (whole large pages) aligned to a large page: map one page more and give back the ends.
void* mapAligned(std::size_t bytes) {
    void* memory = mmap(nullptr, bytes + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    // With 2 MB asked and start at 5 MB, the mapping ends at 9 MB and aligned is 6 MB, so 5 to 6
    // and 8 to 9 are unmapped.
    const std::uintptr_t aligned = (start + kPage - 1) & ~std::uintptr_t(kPage - 1);
    if (aligned > start) munmap(memory, aligned - start);
    const std::uintptr_t end = start + bytes + kPage;
    if (end > aligned + bytes) munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    // Only a hint: if it is refused, the memory still works on ordinary pages.
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}
#endif

}  // namespace

void* LargePages::allocate(std::size_t bytes) {
#ifdef __linux__
    if (mapped(bytes)) return mapAligned(wholePages(bytes));
#endif
    return ::operator new(bytes);
}

void LargePages::release(void* memory, std::size_t bytes) noexcept {
    if (!memory) return;
#ifdef __linux__
    if (mapped(bytes)) {
        munmap(memory, wholePages(bytes));
        return;
    }
#endif
    ::operator delete(memory);
}

char* LargePages::region() {
#ifdef __linux__
    return static_cast<char*>(mapAligned(kPage));
#else
    return static_cast<char*>(::operator new(kPage, std::align_val_t(64)));
#endif
}

}  // namespace engine
