#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Bounds.h"

namespace engine {

// Finds the pairs of boxes that overlap. The grid is a hierarchy of hashed square cells over the ground plane
// (x, z), each level's cells twice as large as the level below. A box goes to the finest level where it covers
// at most 2 x 2 cells; pairs are looked for among the boxes sharing a cell of one level and, for each box, in
// the cells it covers on the coarser levels. A pair meeting in several cells is reported once, in the cell that
// holds the low corner of the overlap. The work grows with the number of boxes and of pairs found, not with
// their square.
class Broadphase {
public:
    enum class Method { Grid, BruteForce };
    // Static items are never paired with each other; skipped items with nothing.
    enum ItemKind : std::uint8_t { kMoving = 0, kStatic = 1, kSkipped = 2 };
    struct Pair {
        std::uint32_t a, b;
    };

    Method method = Method::Grid;
    float cellSize = 16.f;  // of the finest level, in world units

    // Every overlapping pair once (in no particular order), into out (cleared first).
    void findPairs(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, std::vector<Pair>& out);

private:
    static constexpr int kLevels = 20;
    // Cells of the finest level, the grid's unit; a coarser level's cell is one shifted right by the level.
    struct Cells {
        std::int32_t x0, z0, x1, z1;
    };
    struct Entry {
        std::uint64_t cell;  // level and cell coordinates packed
        std::uint32_t item;
        std::uint8_t kind;
        bool lowX, lowZ;  // the cell is the item's lowest in x / z on its level
    };
    void bruteForce(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, std::vector<Pair>& out);
    void grid(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, std::vector<Pair>& out);
    static std::uint64_t cellKey(std::int32_t x, std::int32_t z, std::uint32_t level);
    std::uint32_t bucketOf(std::uint64_t cell) const;

    std::vector<Cells> cells_;
    std::vector<std::uint8_t> levelOf_;
    std::vector<Entry> entries_, sorted_;
    std::vector<std::uint32_t> bucketStart_;
    std::vector<std::uint32_t> huge_;
    int shift_ = 60;  // 64 - log2(bucket count)
};

}  // namespace engine
