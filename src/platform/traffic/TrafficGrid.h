#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

class TrafficDriver;

// Where the traffic, the player and everything else a car must not drive into are, in flat cells, so a car
// finds what is near it without looking at every car. Rebuilt each physics step into storage that is kept, so a
// steady step allocates nothing.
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
        forEachInBox(x - radius, x + radius, z - radius, z + radius, fn);
    }
    // The same for the cells that the box from (minX, minZ) to (maxX, maxZ) touches.
    template <class Fn>
    void forEachInBox(float minX, float maxX, float minZ, float maxZ, Fn&& fn) const {
        if (sorted_.empty()) return;
        const int x0 = cellOf(minX), x1 = cellOf(maxX);
        const int z0 = cellOf(minZ), z1 = cellOf(maxZ);
        for (int cx = x0; cx <= x1; ++cx)
            for (int cz = z0; cz <= z1; ++cz) {
                const std::uint32_t b = bucket(cx, cz);
                for (std::uint32_t i = start_[b]; i < start_[b + 1]; ++i) fn(sorted_[i]);
            }
    }

private:
    int cellOf(float v) const { return int(std::floor(v / cell_)); }
    std::uint32_t bucket(int cx, int cz) const {
        return (std::uint32_t(cx) * 73856093u ^ std::uint32_t(cz) * 19349663u) & mask_;
    }

    float cell_;
    float largestHalf_ = 0;
    std::uint32_t mask_ = 0;
    std::vector<Item> items_, sorted_;
    std::vector<std::uint32_t> start_, fill_, bucketOf_;
};

}  // namespace engine
