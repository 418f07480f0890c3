/*
 * Fixes the order of work inside one world step, the link between scaled time and physics steps,
 * and what happens when a callback throws. Callbacks, phase hooks, scene builders, routines and
 * delayed calls all append to one trace, so a single comparison shows their relative order. The
 * remaining tests count callbacks over several frames, read the clock, or throw from one place and
 * watch that a second object misses nothing.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine {
namespace {

using testing::Recorder;
using testing::Trace;

struct Doomed : Component {
    Trace* trace;
    explicit Doomed(Trace& t) : trace(&t) {}
    void onDestroy() { trace->push_back("doomed.onDestroy"); }
};

// Suspends before it writes, so the entry marks when the routine is resumed, not when it is
// started. The trace is held by reference and must outlive the routine.
Routine noteNextFrame(Trace& trace) {
    co_await NextFrame();
    trace.push_back("routine");
}

TEST(FrameLoop, OneFrameRunsEveryPhaseInOrder) {
    Log::clear();
    Trace trace;
    World world;
    world.registerScene({0, "Start", {}});
    world.registerScene({1, "Menu", [&](World& w) {
                             trace.push_back("build Menu");
                             w.createObject("Doomed").addComponent<Doomed>(trace);
                         }});
    world.registerScene({2, "Play", [&](World&) { trace.push_back("build Play"); }});
    ASSERT_TRUE(world.loadSceneNow(0));

    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::InputLatch, "InputLatch"},   {FramePhase::PhysicsStep, "PhysicsStep"},
        {FramePhase::AfterUpdate, "AfterUpdate"}, {FramePhase::BeforeGui, "BeforeGui"},
        {FramePhase::EndOfFrame, "EndOfFrame"},   {FramePhase::SceneUnloaded, "SceneUnloaded"}};
    // Copies the name pointer into the hook, because the loop variables end with each pass while
    // the hooks run later.
    for (auto [phase, name] : phases) world.addHook(phase, [&trace, name = name](float) { trace.push_back(name); });

    GameObject& probe = world.createObject("Probe");
    world.keepAcrossScenes(probe);
    Recorder& p = probe.addComponent<Recorder>(trace, "p");
    // Menu is built at the start of the same step, so Doomed is already there to be found in
    // update. The destruction is queued, which puts its onDestroy after onGui.
    p.onUpdate = [](Recorder& r) {
        if (GameObject* doomed = r.world().find("Doomed")) r.world().destroy(*doomed);
    };
    p.invoke(
        "call", [&] { trace.push_back("invoke"); }, 0);
    p.startRoutine(noteNextFrame(trace));
    // Both loads are only requested here. The step carries out the asynchronous one first, before
    // input, and the other after the queued destructions, so SceneUnloaded appears twice in one
    // frame.
    world.loadSceneAsync(1);
    world.loadScene(2);
    // Drops the awake and onEnable entries written when the component was added.
    trace.clear();

    world.step(0.02f);  // exactly one physics step

    const Trace expected = {"SceneUnloaded", "build Menu", "InputLatch", "p.start",          "p.fixedUpdate",
                            "PhysicsStep",   "p.update",   "invoke",     "routine",          "AfterUpdate",
                            "p.lateUpdate",  "BeforeGui",  "p.onGui",    "doomed.onDestroy", "SceneUnloaded",
                            "build Play",    "EndOfFrame"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(world.activeSceneIndex(), 2);
}

TEST(FrameLoop, PhysicsStepsFollowScaledTimeAndAreCapped) {
    struct Case {
        float timeScale;
        float frame;
        int frames;
        int expectedSteps;
    };
    // A physics step is 0.02 of scaled time. In slow motion a frame adds 0.2 * 0.02 = 0.004, so
    // ten frames make 0.04 and two steps. The long frame would need 0.3 / 0.02 = 15 steps but gets
    // 8.
    const Case cases[] = {
        {1.f, 0.02f, 10, 10},  // one step a frame
        {1.f, 0.01f, 10, 5},   // every other frame
        {0.2f, 0.02f, 10, 2},  // slow motion
        {0.f, 0.02f, 10, 0},   // paused
        {1.f, 0.3f, 1, 8},     // a long frame is capped
    };
    for (const Case& c : cases) {
        Trace trace;
        World world;
        world.setTimeScale(c.timeScale);
        world.createObject().addComponent<Recorder>(trace, "r");
        for (int i = 0; i < c.frames; ++i) world.step(c.frame);
        EXPECT_EQ(testing::countOf(trace, "r.fixedUpdate"), c.expectedSteps)
            << "scale " << c.timeScale << ", frame " << c.frame;
        // update follows frames and not game time, so it runs even while paused.
        EXPECT_EQ(testing::countOf(trace, "r.update"), c.frames);
    }
}

TEST(FrameLoop, ClockCountsScaledAndRealTime) {
    World world;
    world.setTimeScale(0.5f);
    // Ten frames of 0.1 add up to 1.0 of real time and, at half speed, 0.5 of game time. The
    // totals are compared with a tolerance because rounding builds up over the additions.
    for (int i = 0; i < 10; ++i) world.step(0.1f);
    const Clock& k = world.clock();
    EXPECT_EQ(k.frameCount, 10u);
    EXPECT_NEAR(k.unscaledTime, 1.0, 1e-5);
    EXPECT_NEAR(k.time, 0.5, 1e-5);
    EXPECT_FLOAT_EQ(k.deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(k.unscaledDeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

// Each case throws from one place; the error is logged and the rest of the frame still runs.
struct Thrower : Component {
    std::string where;
    Handle<GameObject> empty;
    explicit Thrower(std::string w) : where(std::move(w)) {}
    void fail(const char* here) {
        if (where != here) return;
        // The handle was never set, so going through it throws before the line below is reached.
        // That is why the test looks for a different message in this case.
        if (where == "update") (void)empty->name();  // reaching through an empty handle
        throw std::runtime_error("boom in " + where);
    }
    void start() { fail("start"); }
    void fixedUpdate() { fail("fixedUpdate"); }
    void update() { fail("update"); }
    void lateUpdate() { fail("lateUpdate"); }
    void onGui() { fail("onGui"); }
    Routine failing() {
        // Waits first, so that the exception leaves the routine when the frame resumes it and not
        // inside startRoutine.
        co_await NextFrame();
        throw std::runtime_error("boom in routine");
    }
};

TEST(FrameLoop, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    for (std::string where : {"start", "fixedUpdate", "update", "lateUpdate", "onGui", "routine", "invoke"}) {
        SCOPED_TRACE(where);
        // Emptied for each case, so a message logged by an earlier one cannot satisfy the check
        // below.
        Log::clear();
        Trace trace;
        World world;
        GameObject& object = world.createObject("Faulty");
        Thrower& thrower = object.addComponent<Thrower>(where);
        if (where == "routine") thrower.startRoutine(thrower.failing());
        if (where == "invoke")
            thrower.invoke(
                "fail", [] { throw std::runtime_error("boom in invoke"); }, 0);
        // Made after the faulty object, so its callbacks show that the frame carries on past the
        // throw.
        world.createObject("Healthy").addComponent<Recorder>(trace, "h");

        world.step(0.02f);
        world.step(0.02f);

        EXPECT_TRUE(testing::logged(where == "update" ? "empty reference" : "boom in " + where));
        // Two complete frames of 0.02, each with one physics step; start appears only in the
        // first.
        EXPECT_EQ(trace, (Trace{"h.awake", "h.onEnable", "h.start", "h.fixedUpdate", "h.update", "h.lateUpdate",
                                "h.onGui", "h.fixedUpdate", "h.update", "h.lateUpdate", "h.onGui"}));
    }
}

}  // namespace
}  // namespace engine
