#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

class TrafficDriver;

// Where the traffic, the player and everything else a car must not drive into are, in flat cells, so a car
// finds what is near it without looking at every car. Rebuilt each physics step into storage that is kept, so a
// steady step allocates nothing.
//
// Thousands of cars each ask once a step, so a query reads as few memory lines as it can: the middles of the
// boxes are kept apart from the rest of each item, and the cells along z of one column of cells share
// neighbouring buckets, so a query's cells are a few runs of buckets, each read in one sweep.
class TrafficGrid {
public:
    enum class Kind : std::uint8_t { Car, Player, Obstacle };
    struct Item {
        float x = 0, z = 0;                     // the middle of its flat box
        float halfX = 0, halfZ = 0;             // half the box's size along x and z
        float bottom = 0, top = 0;              // the heights it spans
        const TrafficDriver* driver = nullptr;  // the traffic car, for Kind::Car
        Kind kind = Kind::Obstacle;
    };
    struct Middle {
        float x, z;
    };

    explicit TrafficGrid(float cellSize = 16.f) : cell_(cellSize) {}

    void clear() { items_.clear(); }
    void add(const Item& item) { items_.push_back(item); }
    // Sorts what was added into its cells; queries read the result until the next build.
    void build();
    std::size_t size() const { return items_.size(); }
    float cellSize() const { return cell_; }
    // The largest half size (along x or z) of what was built: a query reaching that much farther than the middles
    // it looks for finds every box it touches.
    float largestHalf() const { return largestHalf_; }

    // Calls fn(item) for every item whose middle lies in the cells that a circle of `radius` around (x, z)
    // touches; an item may come up more than once when cells share a bucket.
    template <class Fn>
    void forEachNear(float x, float z, float radius, Fn&& fn) const {
        forEachInBox(
            x - radius, x + radius, z - radius, z + radius, [](Middle) { return true; }, fn);
    }
    // The same for the cells that the box from (minX, minZ) to (maxX, maxZ) touches, for the items whose middle
    // `wanted` keeps: it sees only the middle, so most items are passed over without reading the rest of them.
    // Up to 32 middles are tested before fn hears of any of them, so what fn changes reaches `wanted` late: it must
    // keep at least what fn wants, whatever fn has found since.
    template <class Wanted, class Fn>
    void forEachInBox(float minX, float maxX, float minZ, float maxZ, Wanted&& wanted, Fn&& fn) const {
        if (middles_.empty()) return;
        const int x0 = cellOf(minX), x1 = cellOf(maxX);
        const int z0 = cellOf(minZ), z1 = cellOf(maxZ);
        // More cells along z than there are buckets would visit buckets twice over: one sweep of all is enough.
        const auto buckets = std::uint32_t(mask_ + 1);
        const auto run = std::uint32_t(std::min<std::int64_t>(std::int64_t(z1) - z0 + 1, buckets));
        for (int cx = x0; cx <= x1; ++cx) {
            const std::uint32_t first = bucket(cx, z0), last = first + run;  // past the last bucket it wraps
            if (last <= buckets) {
                visit(start_[first], start_[last], wanted, fn);
            } else {
                visit(start_[first], start_[buckets], wanted, fn);
                visit(0, start_[last - buckets], wanted, fn);
            }
            if (run == buckets) return;
        }
    }

private:
    int cellOf(float v) const { return int(std::floor(v / cell_)); }
    // Cells next to each other along z take buckets next to each other; each column starts at a bucket of its own,
    // spread by a multiplicative hash.
    std::uint32_t bucket(int cx, int cz) const {
        const std::uint32_t column = std::uint32_t(cx) * 0x9e3779b1u;
        return ((column ^ (column >> 16)) + std::uint32_t(cz)) & mask_;
    }
    // The middles are tested without a branch and only the items kept are handed on: which of them are kept
    // differs from car to car and from step to step, and a branch on it would be guessed wrong.
    template <class Wanted, class Fn>
    [[gnu::always_inline]] void visit(std::uint32_t from, std::uint32_t to, Wanted& wanted, Fn& fn) const {
        constexpr std::uint32_t kBatch = 32;
        std::uint32_t kept[kBatch];
        for (std::uint32_t begin = from; begin < to; begin += kBatch) {
            const std::uint32_t end = std::min(to, begin + kBatch);
            std::uint32_t count = 0;
            for (std::uint32_t i = begin; i < end; ++i) {
                kept[count] = i;
                count += wanted(middles_[i]) ? 1u : 0u;
            }
            for (std::uint32_t k = 0; k < count; ++k) fn(sorted_[kept[k]]);
        }
    }

    float cell_;
    float largestHalf_ = 0;
    std::uint32_t mask_ = 0;
    std::vector<Item> items_, sorted_;
    std::vector<Middle> middles_;  // of sorted_, in its order
    std::vector<std::uint32_t> start_, fill_, bucketOf_;
};

}  // namespace engine
