/*
 * Exercises the order, removal, error handling and copying of event listeners. Persistent
 * listeners stand for bindings made in the scene, the others for those added by the running game.
 * Both are called by invoke, but removeAllListeners and copying treat them differently.
 */
#include "platform/ui/ListenerList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

TEST(ListenerListTest, PersistentListenersRunFirstAndSurviveRemovingAll) {
    std::vector<std::string> calls;
    ListenerList<int> list;
    list.addListener([&](int v) { calls.push_back("game " + std::to_string(v)); });
    list.addPersistent([&](int v) { calls.push_back("scene " + std::to_string(v)); });
    // The returned number is what removeListener needs later to take out this one listener.
    const int second = list.addListener([&](int) { calls.push_back("second"); });
    list.invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene 1", "game 1", "second"}));

    list.removeListener(second);
    calls.clear();
    list.invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene 2", "game 2"}));

    list.removeAllListeners();
    // Removing again with no game listeners left must still spare the persistent one.
    list.removeAllListeners();
    EXPECT_EQ(list.count(), 1u);
    calls.clear();
    list.invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene 3"}));
}

TEST(ListenerListTest, ListenersAddedOrRemovedDuringAnEventDoNotChangeThatEvent) {
    int calls = 0;
    ListenerList<> list;
    list.addListener([&] {
        ++calls;
        // This listener removes itself while it runs and then still uses what it captured, so
        // invoke has to keep it alive until it returns.
        list.removeAllListeners();
        list.addListener([&] { calls += 100; });
    });
    list.addListener([&] { ++calls; });
    list.invoke();
    // Both original listeners ran, and the one added meanwhile did not. The next event calls that
    // one alone: 2 + 100 = 102.
    EXPECT_EQ(calls, 2);
    list.invoke();
    EXPECT_EQ(calls, 102);
}

TEST(ListenerListTest, AListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    // The log is shared, so older entries would upset the count below.
    Log::clear();
    bool reached = false;
    ListenerList<> list;
    list.addListener([] { throw std::runtime_error("no mission"); });
    list.addListener([&] { reached = true; });
    list.invoke();
    EXPECT_TRUE(reached);
    ASSERT_EQ(Log::entries().size(), 1u);
    EXPECT_NE(Log::entries()[0].text.find("no mission"), std::string::npos);
}

TEST(ListenerListTest, ACopyKeepsTheSceneBindingsOnly) {
    int scene = 0, game = 0;
    ListenerList<> list;
    list.addPersistent([&] { ++scene; });
    list.addListener([&] { ++game; });
    ListenerList<> copy = list;
    copy.invoke();
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(game, 0);
}

}  // namespace
}  // namespace engine
