#include <gtest/gtest.h>

#include <string>

#include "platform/core/Signal.h"

namespace engine {
namespace {

// Listeners run in the order added; one added while the signal fires waits for the next time, one removed
// meanwhile is not called, and a listener may remove itself.
TEST(Signal, ListenersAddedOrRemovedWhileItFiresTakeEffectAtOnceForRemovalsAndNextTimeForAdditions) {
    Signal<int> signal;
    std::string calls;
    int second = 0, self = 0;
    signal.add([&](int n) {
        calls += "a" + std::to_string(n);
        signal.remove(second);
        signal.add([&](int m) { calls += "c" + std::to_string(m); });
    });
    second = signal.add([&](int) { calls += "b"; });
    self = signal.add([&](int) {
        calls += "s";
        signal.remove(self);
    });
    signal.emit(1);
    EXPECT_EQ(calls, "a1s");
    calls.clear();
    signal.emit(2);
    EXPECT_EQ(calls, "a2c2");
    EXPECT_EQ(signal.size(), 3u);
    EXPECT_EQ(signal.add(nullptr), 0);
}

// A widget's event calls every listener it had when it fired, even one removed meanwhile; an emit started
// after the removal (here, from inside the first) no longer calls it.
TEST(Signal, RemovalAfterRunningEmitsSparesTheEmitsAlreadyRunningOnly) {
    Signal<int> signal(Signal<int>::Removal::AfterRunningEmits);
    std::string calls;
    int second = 0;
    signal.add([&](int n) {
        calls += "a" + std::to_string(n);
        if (n == 1) {
            signal.remove(second);
            signal.emit(2);
        }
    });
    second = signal.add([&](int n) { calls += "b" + std::to_string(n); });
    signal.emit(1);
    EXPECT_EQ(calls, "a1a2b1");
    calls.clear();
    signal.emit(3);
    EXPECT_EQ(calls, "a3");
    EXPECT_EQ(signal.size(), 1u);
}

// Persistent listeners run before the others whenever they were added, outlive removeRunTime(), and are the
// only ones a copy holds, under the same ids; ids handed out by the copied-into signal are never reused.
TEST(Signal, PersistentListenersRunFirstAndAreWhatACopyHolds) {
    std::string calls;
    Signal<> signal;
    signal.add([&] { calls += "r"; });
    const int kept = signal.addPersistent([&] { calls += "P"; });
    signal.emit();
    EXPECT_EQ(calls, "Pr");

    Signal<> other;
    for (int i = 0; i < 5; ++i) other.add([] {});
    other = signal;
    EXPECT_EQ(other.size(), 1u);
    EXPECT_EQ(other.persistentSize(), 1u);
    EXPECT_GT(other.add([] {}), 5);
    calls.clear();
    Signal<> copy(signal);
    copy.emit();
    EXPECT_EQ(calls, "P");
    copy.remove(kept);
    EXPECT_TRUE(copy.empty());

    signal.removeRunTime();
    EXPECT_EQ(signal.size(), 1u);
    signal.clear();
    EXPECT_TRUE(signal.empty());
}

}  // namespace
}  // namespace engine
