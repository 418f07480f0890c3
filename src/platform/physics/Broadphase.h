#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Bounds.h"

namespace engine {

// Finds the pairs of boxes that overlap. The grid is a hierarchy of square cells over the ground plane (x, z),
// each level's cells twice as large as the level below. A box goes to the finest level where it covers at most
// 2 x 2 cells; pairs are looked for among the boxes sharing a cell of one level and, for each box, in the cells it
// covers on the coarser levels. A pair meeting in several cells is reported once, in the cell that holds the low
// corner of the overlap. The work grows with the number of boxes and of pairs found, not with their square.
//
// Work is carried from call to call. A moving box is entered loosened by `slack` on every side and stretched ahead
// along the way it has been moving, and only when it has left that loose box is it loosened and entered again;
// most boxes stay in theirs for several steps. The pairs of loose boxes of one level are kept, and only those of
// boxes entered again are looked for anew, in the sorted cell lists; the pairs reported are the kept ones whose
// boxes overlap. Static boxes are entered again only when the caller says they changed (a new staticRevision).
// Pairs across levels are kept the same way: a box entered again looks for them in the cells of the other levels
// (the static ones through a hashed index), and a box that stays in its loose box looks at no other level.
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
    float slack = 0.5f;     // room a loose box leaves around a moving box on every side (world units)

    // Every overlapping pair once (in no particular order), into out (cleared first). The caller passes the same
    // staticRevision for as long as the static items keep their indices and boxes, and a new one when any of
    // them is added, removed, moved or changes kind.
    void findPairs(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, std::uint64_t staticRevision,
                   std::vector<Pair>& out);

private:
    static constexpr std::uint32_t kLevels = 20;
    static constexpr std::size_t kPairRoomPerItem = 2;
    static constexpr std::uint8_t kHuge = kLevels;  // the level of a box too large for any
    // Cells of the finest level, the grid's unit; a coarser level's cell is one shifted right by the level.
    struct Cells {
        std::int32_t x0, z0, x1, z1;
    };
    struct Entry {
        std::uint64_t cell;  // cell coordinates and level packed, ordered by x, then z, then level
        std::uint32_t item;
        bool lowX, lowZ;  // the cell is the item's lowest in x / z on its level
        bool operator<(const Entry& o) const { return cell != o.cell ? cell < o.cell : item < o.item; }
    };
    // A box laid out for an overlap test without branches, four lanes at a time: as `low`, the box is
    // (min.x, min.y, min.z, 0 | -max.x, -max.y, -max.z, 0); as `reach`, (max.x, max.y, max.z, 0 | -min.x, -min.y,
    // -min.z, 0). Box a overlaps box b when every lane of a's low is at most the same lane of b's reach.
    struct alignas(16) PackedBox {
        float lanes[8];
        static PackedBox low(const Bounds& b);
        static PackedBox reach(const Bounds& b);
    };
    // The static entries of one cell: statics_[begin, end).
    struct CellRun {
        std::uint64_t cell;
        std::uint32_t begin, end;
    };
    // Where an item was entered: its level and its lowest cell on that level, and whether it reaches into the next
    // cell along x and along z.
    struct Footprint {
        std::int32_t x0 = 0, z0 = 0;
        std::uint8_t level = 0;
        std::uint8_t wideX = 0, wideZ = 0;
        bool entered = false;
        bool operator==(const Footprint&) const = default;
    };
    // Entries of one set of items grouped by hash bucket, for finding the items in a given cell.
    struct CellIndex {
        std::vector<Entry> entries;
        std::vector<std::uint32_t> bucketStart;
        int shift = 60;  // 64 - log2(bucket count)

        void build(std::span<const Entry> from);
        std::uint32_t bucketOf(std::uint64_t cell) const {
            // Fibonacci hashing: the top bits of the product depend on every bit of the key.
            return static_cast<std::uint32_t>((cell * 0x9E3779B97F4A7C15ull) >> shift);
        }
    };
    // The levels a set of items occupies, finest first.
    struct Levels {
        std::array<std::uint32_t, kLevels> count{};
        std::array<std::uint32_t, kLevels> used{};
        std::uint32_t usedCount = 0;
        void clear() { count.fill(0); }
        void tally();
    };

    void bruteForce(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, std::vector<Pair>& out);
    void grid(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, std::uint64_t staticRevision,
              std::vector<Pair>& out);
    void enterStatics(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds);
    void enterMoving(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, bool everyBox);
    void mergeMoving();
    Bounds loosen(const Bounds& box, std::uint32_t item, float margin);
    static Cells finestCells(const Bounds& box, float inverseCell);
    static Footprint footprintOf(const Bounds& box, float inverseCell);
    static void appendEntries(std::uint32_t item, const Footprint& f, std::vector<Entry>& out);
    void findLoosePairs();
    void pairsOfLooseBoxes(std::span<const Bounds> boxes, std::vector<Pair>& out);
    void findLoosePairsAcrossLevels(std::span<const Bounds> boxes);
    template <class Fn>
    static void forEachInCells(const Cells& c, std::uint32_t m, Fn&& fn);
    void listMovingByLevel();
    void pairsWithHuge(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds,
                       std::vector<Pair>& out) const;
    static std::uint64_t cellKey(std::int32_t x, std::int32_t z, std::uint32_t level);
    float inverseCellSize() const { return 1.f / std::max(cellSize, 1e-3f); }

    std::vector<std::uint8_t> levelOf_;  // of each entered item, kHuge for a huge one
    std::vector<Footprint> placed_;      // where each moving item is entered
    std::vector<PackedBox> loose_;       // the loose box each moving item is entered with, as low
    // Where and when each moving item was last entered, for stretching its loose box along its way.
    struct LastEntered {
        Vec3 min{0.f};
        std::uint32_t call = 0;
    };
    static constexpr int kLookAhead = 8;
    std::vector<LastEntered> lastEntered_;
    std::uint32_t calls_ = 0;
    // Whether an item was entered again in this call: in the same cells, or in others (or it left).
    enum : std::uint8_t { kKept = 0, kEnteredAgain = 1, kMovedCells = 2 };
    std::vector<std::uint8_t> entered_;
    std::uint32_t enteredCount_ = 0, movedCount_ = 0;  // items entered again, and of them those that moved cells

    std::vector<Entry> statics_;          // sorted
    std::vector<PackedBox> staticBoxes_;  // reach of each entry of statics_, to be read in the order of the list
    std::vector<CellRun> staticRuns_;
    std::vector<std::uint32_t> staticHuge_, finerStatics_;       // the latter by level, finest first
    std::array<std::uint32_t, kLevels + 1> staticLevelStart_{};  // where each level begins in finerStatics_
    Levels staticLevels_;
    CellIndex staticIndex_;
    bool staticsBuilt_ = false;
    std::uint64_t staticRevision_ = 0;
    float staticCellSize_ = 0.f;

    std::vector<Entry> moving_, fresh_, merged_;  // moving_ sorted
    std::vector<std::uint32_t> queries_;          // places in moving_ of the entries of the items entered again
    std::vector<Pair> loosePairs_;                // (moving item, moving or static item) of one level
    std::size_t loosePairCount_ = 0;
    std::vector<std::uint32_t> reentered_;  // the items entered again, on a level
    std::vector<std::uint32_t> movingHuge_;
    Levels movingLevels_;
    // The moving items by level, listed in a call only when a level's boxes are gone through.
    std::vector<std::uint32_t> movingByLevel_;
    std::array<std::uint32_t, kLevels + 1> movingLevelStart_{};
    bool movingByLevelBuilt_ = false;
    float movingCellSize_ = 0.f, movingSlack_ = 0.f;
};

}  // namespace engine
