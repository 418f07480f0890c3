/*
 * Loads small scenes whose builders are lambdas and checks when the old objects go, when the new
 * ones wake and what survives. Each builder in the fixture adds its index to built, so that list
 * tells which builders have run and how often. A load is made at once with loadSceneNow(), or
 * asked for with loadScene() or loadSceneAsync() and carried out by a later world.step().
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine {
namespace {

using testing::Trace;

// Remembers, when it is created, whether the other objects of its scene already exist.
struct Neighbour : Component {
    std::string other;
    bool sawOther = false;
    explicit Neighbour(std::string o) : other(std::move(o)) {}
    void awake() { sawOther = world().find(other) != nullptr; }
};

class SceneTest : public ::testing::Test {
protected:
    // Scene 0 is loaded before each test, so built starts as {0} and StartThing exists. The log is
    // shared between tests and is cleared so that logged() cannot match an error from an earlier
    // one.
    void SetUp() override {
        Log::clear();
        world.registerScene({0, "Start", [&](World& w) {
                                 built.push_back(0);
                                 w.createObject("StartThing");
                             }});
        world.registerScene({1, "Menu", [&](World& w) {
                                 built.push_back(1);
                                 // First and Second look for each other. If awake() ran as soon as
                                 // a component was added, First would find no Second.
                                 w.createObject("First").addComponent<Neighbour>("Second");
                                 GameObject& second = w.createObject("Second");
                                 second.addComponent<Neighbour>("First");
                                 w.createObject("Inner").transform().setParent(&second.transform());
                             }});
        world.registerScene({2, "Broken", [&](World& w) {
                                 built.push_back(2);
                                 w.createObject("HalfBuilt");
                                 throw SceneError("no road network in Broken");
                             }});
        ASSERT_TRUE(world.loadSceneNow(0));
    }
    World world;
    std::vector<int> built;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    Handle<GameObject> old = world.find("StartThing");
    ASSERT_TRUE(old);
    bool oldSeenInLateFrame = false;
    // The hook looks at the old object late in the frame, after the load was asked for: it must
    // still be there, and be gone once step() returns.
    world.addHook(FramePhase::BeforeGui, [&](float) { oldSeenInLateFrame = bool(old); });
    world.loadScene(1);
    world.step(0.02f);
    EXPECT_TRUE(oldSeenInLateFrame);
    EXPECT_TRUE(old.empty());
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_TRUE(world.find("/Second/Inner"));
    EXPECT_EQ(world.rootObjects().size(), 2u);
}

TEST_F(SceneTest, ObjectsOfAScenesBuilderAreActivatedTogetherAfterItReturns) {
    ASSERT_TRUE(world.loadSceneNow(1));
    for (const char* name : {"First", "Second"}) {
        GameObject* o = world.find(name);
        ASSERT_TRUE(o);
        EXPECT_TRUE(o->getComponent<Neighbour>()->sawOther) << name;
    }
}

TEST_F(SceneTest, SurvivingObjectsOutliveALoadWithTheirChildren) {
    GameObject& keeper = world.createObject("Keeper");
    GameObject& child = world.createObject("KeeperChild");
    child.transform().setParent(&keeper.transform());
    world.keepAcrossScenes(child);  // marks the whole tree from its root
    Handle<GameObject> keeperHandle = &keeper, childHandle = &child;

    world.loadScene(1);
    world.step(0.02f);
    world.reloadActiveScene();
    world.step(0.02f);

    EXPECT_TRUE(keeperHandle);
    EXPECT_TRUE(childHandle);
    EXPECT_TRUE(keeper.activeInHierarchy());
    EXPECT_EQ(world.find("StartThing"), nullptr);
    EXPECT_EQ(world.rootObjects().size(), 3u);  // Keeper, First, Second
    // Scene 1 was built twice, by the load and by the reload, and the kept tree was not touched by
    // either.
    EXPECT_EQ(built, (std::vector<int>{0, 1, 1}));
}

TEST_F(SceneTest, AnObjectTheBuilderMarksToSurviveOutlivesTheNextLoad) {
    world.registerScene({3, "Boot", [](World& w) { w.keepAcrossScenes(w.createObject("Services")); }});
    ASSERT_TRUE(world.loadSceneNow(3));
    ASSERT_TRUE(world.loadSceneNow(1));
    GameObject* services = world.find("Services");
    ASSERT_TRUE(services);
    EXPECT_EQ(services->scene(), kSurvivingScene);
}

TEST_F(SceneTest, AsyncLoadWaitsForActivationToBeAllowed) {
    auto load = world.loadSceneAsync(1);
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) world.step(0.02f);
    // Progress stops at 0.9 while activation is held back. The builder has not run yet, so the old
    // scene is still in place; once allowed, a single step finishes the load.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    EXPECT_TRUE(world.find("StartThing"));
    EXPECT_EQ(built, (std::vector<int>{0}));

    load->allowSceneActivation = true;
    world.step(0.02f);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.f);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(world.find("StartThing"), nullptr);
    EXPECT_TRUE(world.find("First"));
}

// The builder creates HalfBuilt before it throws, so the world has to log the error and also
// remove what was already made. Index 7 is not registered: loadSceneNow() returns false and logs
// an error that contains the number.
TEST_F(SceneTest, AFailingSceneIsLoggedAndLeavesNothingHalfBuilt) {
    world.loadScene(2);
    world.step(0.02f);
    EXPECT_TRUE(testing::logged("no road network in Broken"));
    EXPECT_EQ(world.find("HalfBuilt"), nullptr);
    for (auto& o : world.objects()) EXPECT_NE(o->name(), "HalfBuilt");

    EXPECT_FALSE(world.loadSceneNow(7));
    EXPECT_TRUE(testing::logged("7"));
}

}  // namespace
}  // namespace engine
