/*
 * Tests when components get their callbacks: awake and onEnable on activation, start before the
 * first frame call, and the per-frame calls only while both component and object are active.
 * Recorders write labelled entries into a trace, which the tests compare exactly or count after
 * stepping the world. A spawner makes copies from different points of a frame to show that start
 * keeps its place whatever the moment of creation. The last test covers focus and quit messages,
 * which are sent without a step.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine {
namespace {

using testing::countOf;
using testing::only;
using testing::Recorder;
using testing::Trace;

// "start" comes once, after awake and onEnable and before every per-frame callback of the component.
void expectStartedOnceBeforeFrameCalls(const Trace& trace, const std::string& label) {
    // The dot keeps a label from matching a longer one that begins with the same letters.
    const Trace mine = only(trace, label + ".");
    // Guards the two indexed reads below. A failed assertion leaves only this helper, so the
    // calling test goes on.
    ASSERT_GE(mine.size(), 3u) << ::testing::PrintToString(trace);
    EXPECT_EQ(mine[0], label + ".awake");
    EXPECT_EQ(mine[1], label + ".onEnable");
    EXPECT_EQ(countOf(mine, label + ".start"), 1) << ::testing::PrintToString(mine);
    for (const std::string& entry : mine) {
        // From start onwards frame calls are allowed, so the search ends here.
        if (entry == label + ".start") break;
        for (const char* frameCall : {".fixedUpdate", ".update", ".lateUpdate", ".onGui"})
            EXPECT_NE(entry, label + frameCall) << "before start: " << ::testing::PrintToString(mine);
    }
}

enum class SpawnPoint { Start, Update, FixedUpdate, PhysicsHook, Routine, DelayedCall, LateUpdate };

// Copies the template once, from the point of the frame it is told.
struct Spawner : Component {
    SpawnPoint when;
    Handle<GameObject> original;
    bool done = false;
    Spawner(SpawnPoint w, GameObject& o) : when(w), original(o) {}

    void spawn() {
        if (done) return;
        // Set before copying and never cleared, since most of these callbacks come round again in
        // later frames and a second copy would spoil the counts.
        done = true;
        world().instantiate(*original, Vec3(0.f), kQuatIdentity);
    }
    void start() {
        if (when == SpawnPoint::Start) spawn();
        if (when == SpawnPoint::Routine) startRoutine(spawnLater());
        if (when == SpawnPoint::DelayedCall)
            invoke(
                "spawn", [this] { spawn(); }, 0.05f);
        if (when == SpawnPoint::PhysicsHook)
            world().addHook(FramePhase::PhysicsStep, [h = Handle<Spawner>(this)](float) {
                if (h) h->spawn();
            });
    }
    void update() {
        if (when == SpawnPoint::Update) spawn();
    }
    void fixedUpdate() {
        if (when == SpawnPoint::FixedUpdate) spawn();
    }
    void lateUpdate() {
        if (when == SpawnPoint::LateUpdate) spawn();
    }
    Routine spawnLater() {
        // Waits past the first frames, so the copy appears while routines are being resumed in the
        // middle of a later frame.
        co_await WaitForSeconds(0.05f);
        spawn();
    }
};

TEST(Lifecycle, StartRunsOnceBeforeTheFirstFrameCallAlsoForCopiesMadeMidFrame) {
    const std::pair<SpawnPoint, const char*> points[] = {{SpawnPoint::Start, "start"},
                                                         {SpawnPoint::Update, "update"},
                                                         {SpawnPoint::FixedUpdate, "fixedUpdate"},
                                                         {SpawnPoint::PhysicsHook, "physics step"},
                                                         {SpawnPoint::Routine, "routine"},
                                                         {SpawnPoint::DelayedCall, "delayed call"},
                                                         {SpawnPoint::LateUpdate, "lateUpdate"}};
    for (auto [point, name] : points) {
        SCOPED_TRACE(name);
        Trace trace;
        World world;
        GameObject& original = world.createObject("Template", false);
        // The template is in no scene, so it writes nothing itself and the entries labelled copy
        // come from the instantiated object.
        original.addComponent<Recorder>(trace, "copy");
        world.createObject("Spawner").addComponent<Spawner>(point, original);

        // Ten frames make 0.15 seconds, enough to get past the 0.05 waits. With physics steps of
        // 0.02 the first frame has none, and the second reaches 0.03 and runs one.
        for (int i = 0; i < 10; ++i) world.step(0.015f);  // some frames with a physics step, some without

        EXPECT_EQ(countOf(trace, "copy.awake"), 1);
        expectStartedOnceBeforeFrameCalls(trace, "copy");
        // Without this a copy that was created but never reached by the frame loop could pass.
        EXPECT_GT(countOf(trace, "copy.update"), 0);
    }
}

TEST(Lifecycle, StartRunsOnceAcrossDisableAndDeactivation) {
    Trace trace;
    World world;
    GameObject& object = world.createObject("A");
    Recorder& r = object.addComponent<Recorder>(trace, "r");
    // awake and onEnable have already run when the component was added; disabling it before the
    // first step holds back start alone.
    r.setEnabled(false);
    world.step(0.02f);
    EXPECT_EQ(countOf(trace, "r.start"), 0) << "a disabled component does not start";

    r.setEnabled(true);
    // Switched off and on between frames, once before start has run and once after, because either
    // could make start run twice or get lost.
    object.setActive(false);
    object.setActive(true);
    world.step(0.02f);
    object.setActive(false);
    object.setActive(true);
    world.step(0.02f);
    expectStartedOnceBeforeFrameCalls(trace, "r");
}

TEST(Lifecycle, CreatedIsDeferredUntilFirstActivationAndEnabledFollowsIt) {
    Trace trace;
    World world;
    GameObject& parent = world.createObject("Parent");
    parent.setActive(false);
    GameObject& child = world.createObject("Child");
    child.transform().setParent(&parent.transform());
    parent.addComponent<Recorder>(trace, "a");
    Recorder& off = parent.addComponent<Recorder>(trace, "off");
    // Disabled before its first activation, so this component should get awake without onEnable.
    off.setEnabled(false);
    child.addComponent<Recorder>(trace, "c");
    world.step(0.02f);
    EXPECT_TRUE(trace.empty()) << "nothing runs on an inactive object";

    parent.setActive(true);
    // The parent's components come first, in the order they were added, then the child's. For each
    // component awake and onEnable follow directly, so a.onEnable comes before off.awake.
    EXPECT_EQ(trace, (Trace{"a.awake", "a.onEnable", "off.awake", "c.awake", "c.onEnable"}));

    trace.clear();
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(trace, (Trace{"a.onDisable", "c.onDisable", "a.onEnable", "c.onEnable"}))
        << "created runs once; a disabled component is not disabled again";
}

TEST(Lifecycle, AComponentAddedToAnActiveObjectIsCreatedAndEnabledAtOnce) {
    Trace trace;
    World world;
    GameObject& object = world.createObject("A");
    object.addComponent<Recorder>(trace, "r");
    // Checked before any step: adding the component is enough to trigger both calls.
    EXPECT_EQ(trace, (Trace{"r.awake", "r.onEnable"}));

    GameObject& shelved = world.createObject("Template", false);
    shelved.addComponent<Recorder>(trace, "t");
    world.step(0.02f);
    EXPECT_EQ(countOf(trace, "t.awake"), 0) << "objects in no scene are never called";
}

TEST(Lifecycle, CallbacksReachOnlyEnabledComponentsOfActiveObjects) {
    struct Case {
        const char* name;
        bool componentEnabled;
        bool selfActive;
        bool parentActive;
        bool called;
    };
    // Starting from the working case, the others switch off one condition at a time, so a failure
    // points at the condition that was ignored.
    const Case cases[] = {
        {"enabled on active", true, true, true, true},
        {"disabled component", false, true, true, false},
        {"inactive object", true, false, true, false},
        {"inactive parent", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        World world;
        GameObject& parent = world.createObject("Parent");
        GameObject& child = world.createObject("Child");
        child.transform().setParent(&parent.transform());
        Recorder& r = child.addComponent<Recorder>(trace, "r");
        r.setEnabled(c.componentEnabled);
        child.setActive(c.selfActive);
        parent.setActive(c.parentActive);
        // The setup itself writes entries such as awake and onDisable; they are dropped to leave
        // only what the frames produce.
        trace.clear();
        world.step(0.02f);
        world.step(0.02f);
        EXPECT_EQ(countOf(trace, "r.update"), c.called ? 2 : 0);
        // Two frames of 0.02 bring exactly one physics step each, so fixedUpdate has the same
        // count as the frame calls.
        EXPECT_EQ(countOf(trace, "r.fixedUpdate"), c.called ? 2 : 0);
        EXPECT_EQ(countOf(trace, "r.lateUpdate"), c.called ? 2 : 0);
        EXPECT_EQ(countOf(trace, "r.onGui"), c.called ? 2 : 0);
        EXPECT_EQ(r.isActiveAndEnabled(), c.called);
    }
}

TEST(Lifecycle, DeactivationDisablesTheEnabledComponentsDownTheTree) {
    Trace trace;
    World world;
    GameObject& root = world.createObject("Root");
    GameObject& child = world.createObject("Child");
    child.transform().setParent(&root.transform());
    root.addComponent<Recorder>(trace, "root");
    child.addComponent<Recorder>(trace, "child");
    world.step(0.02f);
    trace.clear();

    root.setActive(false);
    EXPECT_EQ(trace, (Trace{"root.onDisable", "child.onDisable"}));
    // The child keeps its own flag and is inactive only through its root, which is why activating
    // the root alone brings it back below.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    trace.clear();
    world.step(0.02f);
    EXPECT_TRUE(trace.empty());

    root.setActive(true);
    world.step(0.02f);
    EXPECT_EQ(countOf(trace, "child.update"), 1);
    // The child started in the first frame, before the trace was cleared, so coming back must not
    // start it again.
    EXPECT_EQ(countOf(trace, "child.start"), 0);
}

TEST(Lifecycle, QuitAndFocusReachLiveComponents) {
    struct AppListener : Component {
        Trace* trace;
        explicit AppListener(Trace& t) : trace(&t) {}
        void onFocusChanged(bool focused) { trace->push_back(focused ? "focus" : "blur"); }
        void onQuit() { trace->push_back("quit"); }
    };
    Trace trace;
    World world;
    world.createObject("On").addComponent<AppListener>(trace);
    // Disabled after being added; if it were reached as well, the trace would hold two entries for
    // each message.
    world.createObject("Off").addComponent<AppListener>(trace).setEnabled(false);
    world.sendFocusChanged(false);
    world.sendQuit();
    EXPECT_EQ(trace, (Trace{"blur", "quit"}));
}

}  // namespace
}  // namespace engine
