#include "platform/core/SlotPool.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A slot given back is the next one handed out, under a new generation, with the value its last user left;
// index 0 is never handed out, and giving back a free slot twice does not hand it out twice.
TEST(SlotPool, GivenBackSlotsAreReusedUnderANewGenerationAndNeverTwice) {
    SlotPool<std::string> pool;
    const std::uint32_t first = pool.acquire();
    const std::uint32_t second = pool.acquire();
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    pool[first] = "kept";
    const std::uint32_t generation = pool.generation(first);
    EXPECT_TRUE(pool.holds(first, generation));

    pool.release(first);
    pool.release(first);
    pool.release(0);
    EXPECT_FALSE(pool.used(first));
    EXPECT_FALSE(pool.holds(first, generation));
    const std::uint32_t again = pool.acquire();
    EXPECT_EQ(again, first);
    EXPECT_EQ(pool[again], "kept");
    EXPECT_TRUE(pool.holds(again, generation + 1));
    const std::uint32_t fresh = pool.acquire();
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, second);

    int used = 0;
    pool.forEachUsed([&](std::uint32_t, std::string&) { ++used; });
    EXPECT_EQ(used, 3);
    EXPECT_EQ(pool.size(), 4u);
}

}  // namespace
}  // namespace engine
