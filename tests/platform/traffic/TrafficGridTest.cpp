/*
 * Checks the traffic grid's box query against a brute-force search over the same items. Randomly
 * placed items go into the grid, the grid is built, and a box is queried with a test on each
 * item's middle. What the query hands out is compared with what itemsInCells works out directly
 * from the cell size. The cases cover negative cells, wrapping buckets, oversized boxes and
 * crowded cells.
 */
#include "platform/traffic/TrafficGrid.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/Random.h"

namespace engine {
namespace {

// What a box query must find: every item whose middle lies in a cell the box touches, at least once.
std::map<int, int> itemsInCells(const std::vector<TrafficGrid::Item>& items, float cell, float minX, float maxX,
                                float minZ, float maxZ) {
    // Rounds down rather than toward zero, so that positions just either side of the origin fall
    // in cells -1 and 0 instead of sharing cell 0.
    const auto cellOf = [&](float v) { return int(std::floor(v / cell)); };
    std::map<int, int> found;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int cx = cellOf(items[i].x), cz = cellOf(items[i].z);
        // Whole cells are compared, not the box itself: an item outside the box still counts if
        // its cell is touched. That is why a box of no size, such as 3 to 3, can find items.
        if (cx >= cellOf(minX) && cx <= cellOf(maxX) && cz >= cellOf(minZ) && cz <= cellOf(maxZ)) found[int(i)] = 1;
    }
    return found;
}

TEST(TrafficGrid, BoxQueriesFindEveryItemInTheirCellsAndOnlyThoseTheMiddleTestKeeps) {
    struct Case {
        const char* what;
        int items;
        float spread;  // items lie within ±spread on both axes
        float minX, maxX, minZ, maxZ;
    };
    const Case cases[] = {
        {"a small box in a busy city", 2000, 700, -30, 10, 40, 90},
        {"a box across the origin (negative cells)", 500, 300, -20, 20, -20, 20},
        {"a long box along z, wrapping past the last bucket", 40, 2000, -5, 5, -2000, 2000},
        {"a box larger than the whole grid", 30, 100, -1000, 1000, -1000, 1000},
        {"a single cell", 200, 50, 3, 3, 3, 3},
        {"a crowded cell, more items than are tested at once", 300, 8, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeding again for each case keeps its positions the same whatever cases run before it.
        Random::seed(7);
        TrafficGrid grid;
        std::vector<TrafficGrid::Item> items;
        for (int i = 0; i < c.items; ++i) {
            const float x = Random::range(-c.spread, c.spread), z = Random::range(-c.spread, c.spread);
            items.push_back({x, z, 1, 1, 0, 1, nullptr, TrafficGrid::Kind::Obstacle});
            grid.add(items.back());
        }
        // The grid is built after the last add and before the query.
        grid.build();
        // Only the items east of the origin are wanted: those must all come, and no other.
        std::map<int, int> seen;
        grid.forEachInBox(
            c.minX, c.maxX, c.minZ, c.maxZ, [](TrafficGrid::Middle m) { return m.x >= 0; },
            [&](const TrafficGrid::Item& item) {
                EXPECT_GE(item.x, 0.f);
                // An item carries no index, so it is traced back by its position. Marking rather
                // than counting lets the query hand out the same item more than once.
                for (std::size_t i = 0; i < items.size(); ++i)
                    if (items[i].x == item.x && items[i].z == item.z) seen[int(i)] = 1;
            });
        for (const auto& [index, one] : itemsInCells(items, grid.cellSize(), c.minX, c.maxX, c.minZ, c.maxZ))
            if (items[std::size_t(index)].x >= 0)
                EXPECT_TRUE(seen.count(index)) << "item " << index << " at " << items[std::size_t(index)].x << ", "
                                               << items[std::size_t(index)].z << " was not found";
    }
}

}  // namespace
}  // namespace engine
