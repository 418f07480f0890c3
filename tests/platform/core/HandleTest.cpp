/*
 * Checks that handles turn empty when their target dies and never come back to life, even when a
 * new object takes over the same slot. Targets die by queued destruction, immediate destruction or
 * a scene reload, and the handles are then read, dereferenced and compared. The singleton test
 * also follows a static handle from one scene's component to its successor.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine {
namespace {

struct Manager : Component {
    // Static, so it outlives the world of any one test; the singleton test resets it at the end.
    static Handle<Manager> instance;
    int id = 0;
    explicit Manager(int i) : id(i) {}
    void awake() { instance = this; }
};
Handle<Manager> Manager::instance;

TEST(Handle, ReadsEmptyOnceItsTargetIsDestroyedAtTheEndOfTheFrame) {
    World world;
    GameObject& parent = world.createObject("Parent");
    GameObject& child = world.createObject("Child");
    child.transform().setParent(&parent.transform());
    Handle<GameObject> parentHandle = &parent;
    Handle<GameObject> childHandle = &child;
    Handle<Manager> component = &child.addComponent<Manager>(1);
    // A handle to the base type must go empty together with the typed one it was made from.
    Handle<Component> asBase = component;

    world.destroy(parent);
    EXPECT_EQ(parentHandle.get(), &parent) << "still there until the frame ends";
    world.step(0.02f);

    for (bool empty : {parentHandle.empty(), childHandle.empty(), component.empty(), asBase.empty()})
        EXPECT_TRUE(empty);
    EXPECT_FALSE(parentHandle);
    EXPECT_TRUE(parentHandle == nullptr);
    EXPECT_THROW((void)parentHandle->name(), NullReference);
    EXPECT_THROW((void)(*component).id, NullReference);
}

TEST(Handle, StaysEmptyWhenTheSlotIsTakenByANewObject) {
    World world;
    Handle<GameObject> old = &world.createObject("Old");
    world.destroyImmediate(*old);
    EXPECT_TRUE(old.empty()) << "destroyImmediate empties at once";
    std::vector<Handle<GameObject>> fresh;
    for (int i = 0; i < 8; ++i) fresh.emplace_back(&world.createObject("New"));
    world.step(0.02f);
    // Matches on the slot index alone. Without a reused slot among the eight new objects, the
    // checks below would prove nothing.
    EXPECT_TRUE(std::any_of(fresh.begin(), fresh.end(), [&](auto& h) { return h.id().index == old.id().index; }))
        << "the slot is taken again";
    EXPECT_TRUE(old.empty());
    for (auto& h : fresh) EXPECT_FALSE(old == h);
}

TEST(Handle, EmptyHandlesAreEqualWhateverTheyPointedAt) {
    World world;
    Handle<GameObject> a = &world.createObject("A");
    Handle<GameObject> b = &world.createObject("B");
    EXPECT_FALSE(a == b);
    world.destroyImmediate(*a);
    world.destroyImmediate(*b);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == Handle<GameObject>());
}

TEST(Handle, ASingletonGoesEmptyOnASceneLoadAndTheNewSceneTakesThePlace) {
    World world;
    int nextId = 1;
    // The counter is captured by reference, so the first build makes id 1 and the reload makes id
    // 2.
    world.registerScene({0, "Play", [&](World& w) { w.createObject("Manager").addComponent<Manager>(nextId++); }});
    ASSERT_TRUE(world.loadSceneNow(0));
    ASSERT_TRUE(Manager::instance);
    Handle<Manager> first = Manager::instance;
    EXPECT_EQ(first->id, 1);

    // Takes effect in the next step, which leaves time to add the hook that looks at the handle
    // between unloading and rebuilding.
    world.reloadActiveScene();
    bool emptyDuringUnload = false;
    int hook = world.addHook(FramePhase::SceneUnloaded, [&](float) { emptyDuringUnload = first.empty(); });
    world.step(0.02f);
    world.removeHook(FramePhase::SceneUnloaded, hook);

    EXPECT_TRUE(emptyDuringUnload);
    EXPECT_TRUE(first.empty());
    ASSERT_TRUE(Manager::instance);
    EXPECT_EQ(Manager::instance->id, 2);
    Manager::instance.reset();
}

}  // namespace
}  // namespace engine
