#include "platform/physics/Broadphase.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr float kCellLimit = float(1 << 27);  // finest cells beyond this are clamped (2e9 units at 16 per cell)

std::int32_t cellOf(float v, float inverseSize) {
    const float f = std::clamp(v * inverseSize, -kCellLimit, kCellLimit);
    const auto i = static_cast<std::int32_t>(f);
    return i - (f < static_cast<float>(i));  // floor
}

bool bothStatic(std::uint8_t a, std::uint8_t b) { return a == Broadphase::kStatic && b == Broadphase::kStatic; }

}  // namespace

std::uint64_t Broadphase::cellKey(std::int32_t x, std::int32_t z, std::uint32_t level) {
    const auto ux = static_cast<std::uint64_t>(x + (1 << 28));  // 29 bits each, then 5 for the level
    const auto uz = static_cast<std::uint64_t>(z + (1 << 28));
    return ux << 34 | uz << 5 | level;
}

std::uint32_t Broadphase::bucketOf(std::uint64_t cell) const {
    // Fibonacci hashing: the top bits of the product depend on every bit of the key.
    return static_cast<std::uint32_t>((cell * 0x9E3779B97F4A7C15ull) >> shift_);
}

void Broadphase::findPairs(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, std::vector<Pair>& out) {
    out.clear();
    if (method == Method::BruteForce)
        bruteForce(boxes, kinds, out);
    else
        grid(boxes, kinds, out);
}

void Broadphase::bruteForce(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds,
                            std::vector<Pair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        if (kinds[i] == kSkipped) continue;
        for (std::uint32_t j = i + 1; j < n; ++j)
            if (kinds[j] != kSkipped && !bothStatic(kinds[i], kinds[j]) && boxes[i].intersects(boxes[j]))
                out.push_back({i, j});
    }
}

void Broadphase::grid(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, std::vector<Pair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    const float inverse = 1.f / std::max(cellSize, 1e-3f);
    std::array<std::uint32_t, kLevels> perLevel{};

    cells_.resize(n);
    levelOf_.assign(n, kLevels);
    entries_.resize(4 * std::size_t(n));
    std::size_t count = 0;
    huge_.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        if (kinds[i] == kSkipped) continue;
        const Bounds& b = boxes[i];
        Cells& c = cells_[i];
        c = {cellOf(b.min.x, inverse), cellOf(b.min.z, inverse), cellOf(b.max.x, inverse), cellOf(b.max.z, inverse)};
        std::uint32_t level = 0;
        while (level + 1 < kLevels && ((c.x1 >> level) - (c.x0 >> level) > 1 || (c.z1 >> level) - (c.z0 >> level) > 1))
            ++level;
        const std::int32_t x0 = c.x0 >> level, x1 = c.x1 >> level, z0 = c.z0 >> level, z1 = c.z1 >> level;
        if (x1 - x0 > 1 || z1 - z0 > 1) {
            huge_.push_back(i);
            continue;
        }
        levelOf_[i] = static_cast<std::uint8_t>(level);
        ++perLevel[level];
        for (std::int32_t x = x0; x <= x1; ++x)
            for (std::int32_t z = z0; z <= z1; ++z)
                entries_[count++] = {cellKey(x, z, level), i, kinds[i], x == x0, z == z0};
    }
    entries_.resize(count);

    std::uint32_t buckets = 16;
    shift_ = 60;
    while (buckets < count) buckets <<= 1, --shift_;
    std::array<std::uint32_t, kLevels> used{};  // the levels that hold boxes, finest first
    std::uint32_t usedCount = 0;
    for (std::uint32_t l = 0; l < kLevels; ++l)
        if (perLevel[l]) used[usedCount++] = l;

    // Entries sorted by bucket (counting sort); a bucket may hold several cells.
    bucketStart_.assign(buckets + 1, 0);
    for (const Entry& e : entries_) ++bucketStart_[bucketOf(e.cell) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    sorted_.resize(count);
    std::vector<std::uint32_t>& cursor = bucketStart_;  // advanced while scattering, then restored
    for (const Entry& e : entries_) sorted_[cursor[bucketOf(e.cell)]++] = e;
    for (std::uint32_t b = buckets; b > 0; --b) cursor[b] = cursor[b - 1];
    cursor[0] = 0;

    // Within one level: the shared cell is the low corner of the overlap when it is the lowest cell of either
    // box in x and of either box in z.
    for (std::uint32_t bucket = 0; bucket < buckets; ++bucket) {
        const std::uint32_t begin = bucketStart_[bucket], end = bucketStart_[bucket + 1];
        for (std::uint32_t i = begin; i + 1 < end; ++i) {
            const Entry& p = sorted_[i];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Entry& q = sorted_[j];
                if (p.cell != q.cell || bothStatic(p.kind, q.kind) || !(p.lowX || q.lowX) || !(p.lowZ || q.lowZ))
                    continue;
                if (boxes[p.item].intersects(boxes[q.item])) out.push_back({p.item, q.item});
            }
        }
    }

    // Each box against the coarser levels.
    if (usedCount > 1)
        for (std::uint32_t i = 0; i < n; ++i) {
            if (levelOf_[i] >= kLevels) continue;
            const Cells& c = cells_[i];
            const std::uint8_t kind = kinds[i];
            for (std::uint32_t u = 0; u < usedCount; ++u) {
                const std::uint32_t m = used[u];
                if (m <= levelOf_[i]) continue;
                const std::int32_t x0 = c.x0 >> m, x1 = c.x1 >> m, z0 = c.z0 >> m, z1 = c.z1 >> m;
                for (std::int32_t x = x0; x <= x1; ++x)
                    for (std::int32_t z = z0; z <= z1; ++z) {
                        const std::uint64_t cell = cellKey(x, z, m);
                        const std::uint32_t bucket = bucketOf(cell);
                        for (std::uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
                            const Entry& q = sorted_[k];
                            if (q.cell != cell || bothStatic(kind, q.kind) || !(x == x0 || q.lowX) ||
                                !(z == z0 || q.lowZ))
                                continue;
                            if (boxes[i].intersects(boxes[q.item])) out.push_back({i, q.item});
                        }
                    }
            }
        }

    // Boxes too large for any level.
    for (const std::uint32_t i : huge_) {
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == i || kinds[j] == kSkipped || bothStatic(kinds[i], kinds[j])) continue;
            if (levelOf_[j] >= kLevels && j < i) continue;  // a pair of huge boxes is reported by the lower one
            if (boxes[i].intersects(boxes[j])) out.push_back({i, j});
        }
    }
}

}  // namespace engine
