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

}  // namespace
}  // namespace engine
