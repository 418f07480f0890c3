/*
 * Checks that PickedEvent loses no subscriber when several threads add and remove at once, and
 * that the statics reset empties the manager's own event.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "missions/MissionsManager.h"
#include "platform/core/Registration.h"

TEST(PickedEvent, SubscribersAddedAndRemovedFromManyThreadsAreNeverLost) {
    PickedEvent event;
    constexpr int threads = 4, perThread = 500;
    // Each thread writes only to its own inner vector, so the tokens need no lock.
    std::vector<std::vector<int>> tokens(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) tokens[t].push_back(event.add([] {}));
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(event.size(), std::size_t(threads * perThread));

    workers.clear();
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // Every second token goes, 250 per thread, which leaves 1000 of 2000.
            for (int i = 0; i < perThread; i += 2) EXPECT_TRUE(event.remove(tokens[t][i]));
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(event.size(), std::size_t(threads * perThread / 2));
    // A token already removed is refused.
    EXPECT_FALSE(event.remove(tokens[0][0]));
}

TEST(PickedEvent, TheManagersEventIsEmptiedByTheStaticsReset) {
    MissionsManager::OnpickedMission.add([] {});
    engine::Registration::resetStatics();
    EXPECT_EQ(MissionsManager::OnpickedMission.size(), 0u);
}
