/*
 * Runs coroutines and delayed calls on a component and compares the trace they leave with the one
 * expected. Host::startRoutine() begins a body at once, world.step() then moves the clocks on and
 * resumes whatever is due, and the order of the trace entries shows what ran before what. Routines
 * are ended by handle, by switching the object off and by destroying the component, and
 * routineCount() shows whether a parent or child was left behind.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine {
namespace {

using testing::runFor;
using testing::Trace;

// A component whose routines write into a trace; the routines are written by each test.
struct Host : Component {
    Trace* trace;
    explicit Host(Trace& t) : trace(&t) {}
    void note(std::string what) { trace->push_back(std::move(what)); }
};

// The text is taken by value so that it is copied into the coroutine's frame; a reference to the
// caller's temporary would dangle by the time the wait ends. The host is held by reference and
// must still exist when the routine resumes.
Routine afterGameSeconds(Host& h, float seconds, std::string what) {
    co_await WaitForSeconds(seconds);
    h.note(what);
}

Routine afterRealSeconds(Host& h, float seconds, std::string what) {
    co_await WaitForSecondsRealtime(seconds);
    h.note(what);
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }
    Trace trace;
    World world;
    GameObject& object = world.createObject("Host");
    Host& host = object.addComponent<Host>(trace);
};

// The second wait counts from the end of the first, not from the start: 45 frames reach 0.9 s, 10
// more reach 1.1 s, and 50 more reach 2.1 s, just past both waits.
TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitAndResumesWhenTheTimeHasCome) {
    auto routine = [](Host& h) -> Routine {
        h.note("begin");
        co_await WaitForSeconds(1);
        h.note("after 1 s");
        co_await WaitForSeconds(1);
        h.note("after 2 s");
    };
    RoutineHandle handle = host.startRoutine(routine(host));
    EXPECT_EQ(trace, (Trace{"begin"}));
    EXPECT_TRUE(world.scheduler().isRunning(handle));
    runFor(world, 0.9f);
    EXPECT_EQ(trace.size(), 1u);
    runFor(world, 0.2f);
    EXPECT_EQ(trace, (Trace{"begin", "after 1 s"}));
    runFor(world, 1.f);
    EXPECT_EQ(trace, (Trace{"begin", "after 1 s", "after 2 s"}));
    EXPECT_FALSE(world.scheduler().isRunning(handle));
}

// One routine starts in update() and one in lateUpdate() of frame 1. Neither may resume in the
// frame it started in, however early or late that was, so frames 2 and 3 each appear twice; the
// fourth step shows that nothing more follows.
TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrame) {
    struct Starter : Component {
        Trace* trace;
        bool started = false;
        explicit Starter(Trace& t) : trace(&t) {}
        Routine twoFrames() {
            for (int i = 0; i < 2; ++i) {
                co_await NextFrame();
                trace->push_back("resumed in frame " + std::to_string(world().clock().frameCount));
            }
        }
        void update() {
            if (started) return;
            started = true;
            trace->push_back("started in frame " + std::to_string(world().clock().frameCount));
            startRoutine(twoFrames());
        }
        void lateUpdate() {
            if (world().clock().frameCount == 1) startRoutine(twoFrames());
        }
    };
    world.createObject("Starter").addComponent<Starter>(trace);
    for (int i = 0; i < 4; ++i) world.step(0.02f);
    EXPECT_EQ(trace, (Trace{"started in frame 1", "resumed in frame 2", "resumed in frame 2", "resumed in frame 3",
                            "resumed in frame 3"}));
}

TEST_F(RoutineTest, StopByHandleEndsOnlyThatRoutineAndStaleHandlesAreIgnored) {
    RoutineHandle first = host.startRoutine(afterGameSeconds(host, 0.5f, "first"));
    RoutineHandle second = host.startRoutine(afterGameSeconds(host, 0.5f, "second"));
    host.stopRoutine(first);
    runFor(world, 1.f);
    EXPECT_EQ(trace, (Trace{"second"}));

    // With first and second gone, their slots are free again. If a handle named no more than a
    // slot, stopping first could end third.
    RoutineHandle third = host.startRoutine(afterGameSeconds(host, 0.5f, "third"));
    host.stopRoutine(first);   // stale: its slot may be reused by third
    host.stopRoutine(second);  // finished long ago
    runFor(world, 1.f);
    EXPECT_EQ(trace, (Trace{"second", "third"}));
    EXPECT_FALSE(world.scheduler().isRunning(third));
}

// Switching the object on again does not bring the routine back, while calls made through invoke()
// keep their times even when it is inactive. The object returns at 0.72 s, after the call at 0.5 s
// and the ticks at 0.3 and 0.6 s; by 1.72 s three more ticks have come, and a sixth would be due
// at 1.8 s.
TEST_F(RoutineTest, DeactivationEndsRoutinesButNotDelayedCalls) {
    host.startRoutine(afterGameSeconds(host, 0.5f, "routine"));
    host.invoke(
        "call", [this] { host.note("delayed call"); }, 0.5f);
    host.invokeRepeating(
        "tick", [this] { host.note("tick"); }, 0.3f, 0.3f);
    world.step(0.02f);
    object.setActive(false);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
    runFor(world, 0.7f);
    object.setActive(true);
    runFor(world, 1.f);
    EXPECT_EQ(testing::countOf(trace, "routine"), 0);
    EXPECT_EQ(testing::countOf(trace, "delayed call"), 1);
    EXPECT_EQ(testing::countOf(trace, "tick"), 5);  // 0.3, 0.6, 0.9, 1.2, 1.5 s
    EXPECT_TRUE(host.isInvoking("tick"));
    host.cancelInvoke("tick");
    EXPECT_FALSE(host.isInvoking("tick"));
}

TEST_F(RoutineTest, CancellingByNameEndsEveryCallOfThatNameAndNoOther) {
    // A call that arms itself again, as a wandering animal's does, keeps going round after round.
    std::function<void()> rearm = [this, &rearm] {
        host.note("again");
        host.invoke("again", rearm, 0.1f);
    };
    host.invoke("again", rearm, 0.1f);
    // Two calls share the name drop, so cancelling must find both. The lambda copies name because
    // the loop variable is gone when the call runs.
    for (const char* name : {"drop", "keep", "drop"})
        host.invoke(
            name, [this, name] { host.note(name); }, 0.5f);
    runFor(world, 0.35f);
    host.cancelInvoke("drop");
    EXPECT_FALSE(host.isInvoking("drop"));
    EXPECT_TRUE(host.isInvoking("keep"));
    runFor(world, 0.3f);
    EXPECT_EQ(testing::countOf(trace, "drop"), 0);
    EXPECT_EQ(testing::countOf(trace, "keep"), 1);
    EXPECT_GE(testing::countOf(trace, "again"), 5);
    EXPECT_TRUE(host.isInvoking("again"));
    host.cancelInvoke();
    EXPECT_FALSE(host.isInvoking("again"));
    const int rounds = testing::countOf(trace, "again");
    runFor(world, 0.5f);
    EXPECT_EQ(testing::countOf(trace, "again"), rounds);
}

// Each due time must follow from the one before, not from the frame the call ran in. Counted from
// the frame, every 0.1 s round would stretch to four frames (0.12 s) and 3 s would hold 25 ticks,
// outside the allowed 29 to 31.
TEST_F(RoutineTest, ARepeatingCallKeepsItsRateWhateverTheFrameLength) {
    int ticks = 0;
    host.invokeRepeating(
        "tick", [&] { ++ticks; }, 0.1f, 0.1f);
    for (int i = 0; i < 100; ++i) world.step(0.03f);  // 3 s
    EXPECT_NEAR(ticks, 30, 1);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartRoutines) {
    object.setActive(false);
    EXPECT_FALSE(host.startRoutine(afterGameSeconds(host, 0.1f, "never")));
    runFor(world, 0.5f);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotEndItsRoutines) {
    host.startRoutine(afterGameSeconds(host, 0.5f, "routine"));
    host.setEnabled(false);
    runFor(world, 1.f);
    EXPECT_EQ(trace, (Trace{"routine"}));
}

TEST_F(RoutineTest, AtScaleZeroGameTimeWaitsAndDelayedCallsFreezeWhileRealTimeWaitsGoOn) {
    world.setTimeScale(0);
    host.startRoutine(afterGameSeconds(host, 0.5f, "game wait"));
    host.startRoutine(afterRealSeconds(host, 0.5f, "real wait"));
    host.invoke(
        "call", [this] { host.note("delayed call"); }, 0.5f);
    runFor(world, 2.f);
    EXPECT_EQ(trace, (Trace{"real wait"}));

    world.setTimeScale(0.2f);  // slow motion: 0.5 s of game time takes 2.5 s
    runFor(world, 2.f);
    EXPECT_EQ(trace, (Trace{"real wait"}));
    // The 2 s at scale 0.2 gave 0.4 s of game time; one more second makes it 0.6 s, past the 0.5 s
    // both are waiting for. The delayed call comes first although it was asked for last.
    runFor(world, 1.f);
    EXPECT_EQ(trace, (Trace{"real wait", "delayed call", "game wait"}));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameTheConditionHolds) {
    bool ready = false;
    std::uint64_t resumedIn = 0;
    // The captures live in the lambda object, not in the coroutine's frame, so the lambda is kept
    // in a variable that outlasts the routine; with a temporary they would dangle after the first
    // wait.
    auto waiter = [&](Host&) -> Routine {
        co_await WaitUntil([&] { return ready; });
        resumedIn = world.clock().frameCount;
    };
    host.startRoutine(waiter(host));
    for (int i = 0; i < 5; ++i) world.step(0.02f);
    EXPECT_EQ(resumedIn, 0u);
    ready = true;
    world.step(0.02f);
    EXPECT_EQ(resumedIn, 6u);
}

Routine child(Host& h) {
    h.note("child begins");
    co_await WaitForSeconds(0.5f);
    h.note("child ends");
}

// Two children in a row make seven trace entries: three from the parent and two from each child.
Routine parent(Host& h) {
    h.note("parent begins");
    co_await child(h);
    h.note("parent after child " + std::to_string(h.world().clock().frameCount));
    co_await child(h);
    h.note("parent ends");
}

TEST_F(RoutineTest, AnAwaitedChildRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host.startRoutine(parent(host));
    runFor(world, 2.f);
    ASSERT_EQ(trace.size(), 7u);
    EXPECT_EQ(trace[0], "parent begins");
    EXPECT_EQ(trace[1], "child begins");
    EXPECT_EQ(trace[2], "child ends");
    EXPECT_EQ(trace[3], "parent after child 26") << "the parent goes on in the frame its child ends (0.5 s)";
    EXPECT_EQ(trace[6], "parent ends");
}

TEST_F(RoutineTest, AChildThatFinishesAtOnceLetsTheParentGoStraightOn) {
    auto instant = [](Host& h) -> Routine {
        h.note("instant child");
        co_return;
    };
    auto outer = [&](Host& h) -> Routine {
        co_await instant(h);
        h.note("parent goes on");
        co_await WaitForSeconds(1);
    };
    host.startRoutine(outer(host));
    // The world has not been stepped yet, so both entries come from inside startRoutine(): a child
    // that returns without waiting costs its parent no frame.
    EXPECT_EQ(trace, (Trace{"instant child", "parent goes on"}));
}

TEST_F(RoutineTest, StoppingTheParentEndsItsChild) {
    RoutineHandle handle = host.startRoutine(parent(host));
    world.step(0.02f);
    // An awaited child counts as a routine of its own, beside the parent that waits for it.
    EXPECT_EQ(world.scheduler().routineCount(), 2u);
    host.stopRoutine(handle);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
    runFor(world, 2.f);
    EXPECT_EQ(trace, (Trace{"parent begins", "child begins"}));
}

// A routine cannot be cut off in the middle of its own code, so it goes on after setActive(false)
// and ends at the next co_await. Each kind of wait has to notice this: a WaitUntil whose condition
// already holds must not let it through, and an awaited child must not even write its first line.
// Switching the object on again must not revive it.
TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    enum class Next { Frame, Seconds, Until, Child };
    auto selfDeactivating = [](Host& h, Next next) -> Routine {
        co_await WaitForSeconds(0.1f);
        h.gameObject().setActive(false);
        h.note("runs on to its next wait");
        switch (next) {
            case Next::Frame:
                co_await NextFrame();
                break;
            case Next::Seconds:
                co_await WaitForSeconds(0.1f);
                break;
            case Next::Until:
                co_await WaitUntil([] { return true; });
                break;
            case Next::Child:
                co_await child(h);
                break;
        }
        h.note("never");
    };
    for (Next next : {Next::Frame, Next::Seconds, Next::Until, Next::Child}) {
        SCOPED_TRACE(int(next));
        trace.clear();
        object.setActive(true);
        host.startRoutine(selfDeactivating(host, next));
        runFor(world, 0.5f);
        object.setActive(true);
        runFor(world, 1.f);
        EXPECT_EQ(trace, (Trace{"runs on to its next wait"}));
        EXPECT_EQ(world.scheduler().routineCount(), 0u);
    }
}

// The child switches the object off while the parent is waiting for it. Since the child will not
// return, a parent left waiting would stay in the scheduler for good, hence the count of 0.
TEST_F(RoutineTest, AChildThatDeactivatesItsObjectEndsTheParentToo) {
    auto deactivatingChild = [](Host& h) -> Routine {
        h.gameObject().setActive(false);
        co_await NextFrame();
        h.note("child never resumes");
    };
    auto outer = [&](Host& h) -> Routine {
        co_await WaitForSeconds(0.1f);
        co_await deactivatingChild(h);
        h.note("parent never goes on");
    };
    host.startRoutine(outer(host));
    runFor(world, 0.5f);
    object.setActive(true);
    runFor(world, 0.5f);
    EXPECT_TRUE(trace.empty()) << ::testing::PrintToString(trace);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheComponentEndsItsRoutinesAndDelayedCalls) {
    host.startRoutine(afterGameSeconds(host, 0.5f, "routine"));
    host.invoke(
        "call", [this] { host.note("delayed call"); }, 0.5f);
    world.destroy(host);
    // This step frees the component, so host must not be used afterwards; a routine or delayed
    // call that still ran would write through it.
    world.step(0.02f);
    runFor(world, 1.f);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace engine
