/*
 * Tests how objects and components leave the world: queued to the end of the frame, after a delay
 * in game time, or at once. The shared fixture builds a parent and a child that write their
 * callbacks into one trace, and the tests step the world and then compare that trace with what
 * handles and find still see. Later tests make destruction awkward on purpose, by asking for it
 * twice, scheduling work from the last callbacks, destroying from inside a callback, or moving a
 * child out of a tree that is going away.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine {
namespace {

using testing::countOf;
using testing::Recorder;
using testing::Trace;

class DestroyTest : public ::testing::Test {
protected:
    Trace trace;
    World world;
    // Members are initialized in the order they are declared, so the trace and the world must come
    // before this line, and the target before the child that is parented to it.
    GameObject& target = world.createObject("Target");
    Recorder& recorder = target.addComponent<Recorder>(trace, "t");
    GameObject& child = makeChild();

    GameObject& makeChild() {
        GameObject& c = world.createObject("Child");
        c.transform().setParent(&target.transform());
        c.addComponent<Recorder>(trace, "c");
        return c;
    }
};

TEST_F(DestroyTest, TheObjectStaysUntilTheEndOfTheFrame) {
    struct Destroyer : Component {
        Handle<GameObject> victim;
        bool sawItInLateUpdate = false;
        void update() {
            // Only queues the destruction, which is why lateUpdate of the same frame can still
            // reach the victim and its component.
            if (victim) world().destroy(*victim);
        }
        void lateUpdate() {
            if (victim && world().find("Target") && victim->getComponent<Recorder>()) sawItInLateUpdate = true;
        }
    };
    Destroyer& d = world.createObject("Destroyer").addComponent<Destroyer>();
    d.victim = &target;
    world.step(0.02f);

    EXPECT_TRUE(d.sawItInLateUpdate);
    EXPECT_TRUE(d.victim.empty());
    EXPECT_EQ(world.find("Target"), nullptr);
    EXPECT_EQ(world.find("Child"), nullptr) << "children go with their parent";
    EXPECT_EQ(countOf(trace, "t.lateUpdate"), 1) << "the rest of the frame still reaches it";
    // The last four entries cover the whole teardown: both onDisable calls come before the first
    // onDestroy, and within each pair the parent comes before the child.
    Trace endOfLife(trace.end() - 4, trace.end());
    EXPECT_EQ(endOfLife, (Trace{"t.onDisable", "c.onDisable", "t.onDestroy", "c.onDestroy"}));
    // Only the Destroyer object is left.
    EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(DestroyTest, DestroyAfterADelayCountsGameTime) {
    Handle<GameObject> h = &target;
    // The delay of 0.5 is used up by 0.4 before the pause and part of the 0.2 after it. The full
    // second in between adds nothing, because the time scale is 0.
    world.destroy(target, 0.5f);
    testing::runFor(world, 0.4f);
    EXPECT_TRUE(h);
    world.setTimeScale(0);
    testing::runFor(world, 1.f);
    EXPECT_TRUE(h) << "paused game time holds the destruction back";
    world.setTimeScale(1);
    testing::runFor(world, 0.2f);
    EXPECT_FALSE(h);
    EXPECT_EQ(countOf(trace, "t.onDestroy"), 1);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
    Handle<Recorder> h = &recorder;
    world.destroy(recorder);
    world.step(0.02f);
    EXPECT_TRUE(h.empty());
    EXPECT_EQ(target.getComponent<Recorder>(), nullptr);
    EXPECT_TRUE(world.find("Target"));
    EXPECT_EQ(countOf(trace, "t.onDestroy"), 1);
    EXPECT_EQ(countOf(trace, "c.onDestroy"), 0);
}

TEST_F(DestroyTest, EveryWayOfDestroyingTwiceRunsOnDestroyOnce) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject&, Recorder&)> destroy;
    };
    // The first call in each case only queues, so the second one meets a target that is already
    // waiting to be destroyed.
    const Case cases[] = {
        {"object twice",
         [](World& w, GameObject& o, Recorder&) {
             w.destroy(o);
             w.destroy(o);
         }},
        {"component then object",
         [](World& w, GameObject& o, Recorder& r) {
             w.destroy(r);
             w.destroy(o);
         }},
        {"queued then immediately",
         [](World& w, GameObject& o, Recorder&) {
             w.destroy(o);
             w.destroyImmediate(o);
         }},
        {"component queued, object immediately",
         [](World& w, GameObject& o, Recorder& r) {
             w.destroy(r);
             w.destroyImmediate(o);
         }},
        {"component queued, scene loaded now",
         [](World& w, GameObject&, Recorder& r) {
             w.destroy(r);
             w.loadSceneNow(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace t;
        World w;
        w.registerScene({0, "Empty", {}});
        // Loaded before the object is made, so that the last case, which loads the scene again,
        // unloads the object along with it.
        ASSERT_TRUE(w.loadSceneNow(0));
        GameObject& o = w.createObject("O");
        Recorder& r = o.addComponent<Recorder>(t, "r");
        w.step(0.02f);
        c.destroy(w, o, r);
        // Gives anything still queued its turn; an entry left over for an already destroyed target
        // would show up as a second onDestroy.
        w.step(0.02f);
        EXPECT_EQ(countOf(t, "r.onDestroy"), 1);
        EXPECT_EQ(countOf(t, "r.onDisable"), 1);
        EXPECT_EQ(w.find("O"), nullptr);
    }
}

TEST_F(DestroyTest, NothingStartedWhileBeingDestroyedRunsLater) {
    struct LastWords : Component {
        Trace* trace;
        explicit LastWords(Trace& t) : trace(&t) {}
        Routine later() {
            co_await WaitForSeconds(0.1f);
            trace->push_back("routine ran");
        }
        void plan() {
            startRoutine(later());
            // Captures the trace pointer by value instead of this, so the call could still report
            // itself even if it ran after the component was gone.
            invoke(
                "call", [t = trace] { t->push_back("call ran"); }, 0.1f);
        }
        // Both last callbacks schedule work, so a cleanup done only before onDisable or only
        // between the two would miss something.
        void onDisable() { plan(); }
        void onDestroy() { plan(); }
    };
    for (bool wholeObject : {true, false}) {
        Trace said;
        GameObject& o = world.createObject("Speaker");
        LastWords& words = o.addComponent<LastWords>(said);
        if (wholeObject) world.destroy(o);
        else world.destroy(words);
        // Runs 0.5 seconds, well past the 0.1 second waits, so anything that survived would have
        // spoken by then.
        testing::runFor(world, 0.5f);
        EXPECT_TRUE(said.empty()) << ::testing::PrintToString(said);
    }
}

TEST_F(DestroyTest, ACallbackMayDestroyItsOwnObjectAtOnce) {
    struct SelfDestructor : Component {
        std::string when;
        explicit SelfDestructor(std::string w) : when(std::move(w)) {}
        void go(const char* here) {
            if (when == here) world().destroyImmediate(gameObject());
        }
        void awake() { go("awake"); }
        void onEnable() { go("onEnable"); }
        void start() { go("start"); }
        void update() { go("update"); }
        void onDisable() { go("onDisable"); }
        void onDestroy() { go("onDestroy"); }
    };
    for (const char* when : {"awake", "onEnable", "start", "update", "onDisable", "onDestroy"}) {
        SCOPED_TRACE(when);
        GameObject& o = world.createObject("Short-lived");
        Handle<GameObject> h = &o;
        // Kept inactive while the components are added, so that one activation runs the callbacks
        // of all three and the self-destruction happens with a neighbour on either side.
        o.setActive(false);
        o.addComponent<testing::Recorder>(trace, "first");
        o.addComponent<SelfDestructor>(when);
        o.addComponent<testing::Recorder>(trace, "last");
        o.setActive(true);
        world.step(0.02f);
        // For onDisable and onDestroy nothing has started the destruction yet, so it is queued
        // here and the callback then destroys its object a second time from within. In the other
        // cases the handle is already empty.
        if (h) world.destroy(*h);
        world.step(0.02f);
        EXPECT_FALSE(h);
    }
}

TEST_F(DestroyTest, AChildMovedOutOfADoomedTreeDuringItsDestructionIsNotLeftDangling) {
    struct Rescuer : Component {
        Handle<GameObject> safe;
        void onDisable() {
            // Runs while the old parent is being torn down, so the list of children changes in the
            // middle of the destruction.
            if (safe) transform().setParent(&safe->transform());
        }
    };
    GameObject& safe = world.createObject("Safe");
    child.addComponent<Rescuer>().safe = &safe;
    world.destroy(target);
    world.step(0.02f);
    // Accepts either outcome, the child gone from the new parent or still alive under it, but not
    // a destroyed object left in the list.
    for (Transform* t : safe.transform().children()) EXPECT_FALSE(t->gameObject().destroyed());
    // One more frame with the tree as it was left, which would run into a stale child pointer.
    world.step(0.02f);
}

}  // namespace
}  // namespace engine
