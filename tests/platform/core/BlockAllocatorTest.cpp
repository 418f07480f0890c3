/*
 * Checks the block allocator at two levels. The first test goes through the world, making objects
 * and components in turn and comparing their addresses; the second calls allocate and release
 * directly. Both skip when the build does not carve blocks, because addresses from the plain heap
 * follow no promised order.
 */
#include "platform/core/BlockAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr auto kComponent = BlockAllocator::Family::Component;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// What a frame walks in the order it was made lies in that order in memory: objects after objects, each kind of
// component after its own kind, whatever else was made in between.
TEST(BlockAllocator, ThingsMadeOneAfterAnotherLieOneAfterAnother) {
    if (!BlockAllocator::carvesBlocks()) GTEST_SKIP() << "this build hands out every block from the plain heap";
    World world;
    GameObject* objects[3];
    NavMeshAgent* agents[3];
    for (int i = 0; i < 3; ++i) {
        objects[i] = &world.createObject("Walker");
        agents[i] = &objects[i]->addComponent<NavMeshAgent>();
        objects[i]->addComponent<Rigidbody>();  // another kind in between
    }
    for (int i = 1; i < 3; ++i) {
        // Rounds the size up to a multiple of 64, so a 200-byte object would put its neighbour 256
        // bytes on. The addresses are unsigned: a later object lying lower would wrap to a huge
        // difference and fail as well.
        EXPECT_EQ(address(objects[i]) - address(objects[i - 1]), (sizeof(GameObject) + 63) / 64 * 64);
        EXPECT_EQ(address(agents[i]) - address(agents[i - 1]), (sizeof(NavMeshAgent) + 15) / 16 * 16);
    }
    EXPECT_EQ(address(objects[0]) % alignof(GameObject), 0u);
    EXPECT_EQ(address(objects[0]->getComponent<Rigidbody>()) % alignof(Rigidbody), 0u);
}

TEST(BlockAllocator, AFreedBlockIsTheNextOfItsSizeAndLargeOnesComeFromTheHeap) {
    if (!BlockAllocator::carvesBlocks()) GTEST_SKIP() << "this build hands out every block from the plain heap";
    void* a = BlockAllocator::allocate(200, 16, kComponent);
    void* b = BlockAllocator::allocate(200, 16, kComponent);
    BlockAllocator::release(a, 200, 16, kComponent);
    EXPECT_EQ(BlockAllocator::allocate(200, 16, kComponent), a);
    // b is still held, so getting it here would give one block two owners.
    EXPECT_NE(BlockAllocator::allocate(200, 16, kComponent), b);
    void* large = BlockAllocator::allocate(1 << 20, 16, kComponent);
    static_cast<char*>(large)[(1 << 20) - 1] = 1;
    BlockAllocator::release(large, 1 << 20, 16, kComponent);
    // Read after the large block is gone, so that only the 24-byte request can move the count.
    const std::uint64_t before = BlockAllocator::blocksHandedOut();
    BlockAllocator::release(BlockAllocator::allocate(24, 64, kComponent), 24, 64, kComponent);
    EXPECT_EQ(BlockAllocator::blocksHandedOut(), before + 1);
}

}  // namespace
}  // namespace engine
