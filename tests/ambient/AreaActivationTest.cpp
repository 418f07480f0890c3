/*
 * Checks what gets shown and hidden as a walker enters and leaves trigger volumes, and when flying
 * swaps the detailed world for its dummies. Each test builds its scene in a callback given to
 * build, which loads it and steps once; the objects made there are kept by name in a map. The test
 * then moves the walker or calls a component directly, and reads the objects' own active flags
 * through shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "ambient/AreaDetector.h"
#include "ambient/AreaTrigger.h"
#include "ambient/Object_on_off_handling.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

// Areas as trigger volumes along the x axis and a walker whose place the test sets between physics steps.
class AreaActivationTest : public ::testing::Test {
protected:
    void SetUp() override { Registration::resetStatics(); }
    void TearDown() override { Registration::resetStatics(); }

    // The callback runs while the scene loads, so it is the place to fill objects. The one step
    // afterwards lets the new components run before the test acts on them.
    void build(std::function<void(World&)> make) {
        world.registerScene(SceneInfo{0, "areas", std::move(make)});
        world.loadSceneNow(0);
        world.step(1.f / 60);
    }

    // Made and remembered by name: find() sees only shown objects.
    GameObject& make(World& w, const std::string& name) {
        GameObject& object = w.createObject(name);
        objects[name] = &object;
        return object;
    }

    // The box is 10 units wide in full, so an area at x = 4 covers x from -1 to 9.
    GameObject& volume(World& w, const char* name, Vec3 at, const char* tag) {
        GameObject& area = make(w, name);
        area.setTag(tag);
        area.transform().setPosition(at);
        auto& box = area.addComponent<BoxCollider>();
        box.setSize({10, 10, 10});
        box.setIsTrigger(true);
        return area;
    }

    // Starts at x = -100, outside every volume the tests place, so that the first walkTo into an
    // area is a real entry. Being kinematic and without gravity, it stays where the test puts it.
    GameObject& mover(World& w, const char* tag) {
        GameObject& walker = make(w, "Walker");
        walker.setTag(tag);
        walker.transform().setPosition({-100, 0, 0});
        walker.addComponent<BoxCollider>();
        auto& body = walker.addComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        return walker;
    }

    // A jump, not a walk: the areas between the old and the new place are not touched. The steps
    // give the physics time to notice the overlap and report it.
    void walkTo(float x) {
        objects.at("Walker")->transform().setPosition({x, 0, 0});
        for (int i = 0; i < 3; ++i) world.step(1.f / 60);
    }

    // Reads the object's own flag, whatever the state of its parents.
    bool shown(const char* name) { return objects.at(name)->activeSelf(); }

    World world;
    std::map<std::string, Handle<GameObject>> objects;
};

TEST_F(AreaActivationTest, AnAreaShowsItsContentTheFirstTimeThePlayerWalksInAndKeepsItShown) {
    build([this](World& w) {
        GameObject& area = volume(w, "Block", {0, 0, 0}, "Untagged");
        GameObject& content = make(w, "Content");
        content.setActive(false);
        area.addComponent<AreaTrigger>().areaContent = &content;
        mover(w, "PlayerTrigger");
    });
    EXPECT_FALSE(shown("Content"));
    walkTo(0);
    EXPECT_TRUE(shown("Content"));
    // Leaving must not hide the content again, and the second entry below must not toggle it.
    walkTo(-100);
    EXPECT_TRUE(shown("Content"));
    walkTo(0);
    EXPECT_TRUE(shown("Content"));
}

TEST_F(AreaActivationTest, AnAreaIgnoresAnythingButThePlayerOnFoot) {
    build([this](World& w) {
        GameObject& area = volume(w, "Block", {0, 0, 0}, "Untagged");
        GameObject& content = make(w, "Content");
        content.setActive(false);
        area.addComponent<AreaTrigger>().areaContent = &content;
        // The same scene as in the test before but for this tag, so the tag alone decides.
        mover(w, "Player");
    });
    walkTo(0);
    EXPECT_FALSE(shown("Content"));
}

TEST_F(AreaActivationTest, EnableThingsSwitchesTheAreasPeopleTogether) {
    build([this](World& w) {
        auto& area = volume(w, "Block", {0, 0, 0}, "Untagged").addComponent<AreaTrigger>();
        for (const char* name : {"Ann", "Bob"}) area.humans.emplace_back(&make(w, name));
    });
    AreaTrigger& area = *objects.at("Block")->getComponent<AreaTrigger>();
    area.EnableThings(false);
    EXPECT_FALSE(shown("Ann"));
    EXPECT_FALSE(shown("Bob"));
    area.EnableThings(true);
    EXPECT_TRUE(shown("Ann"));
    EXPECT_TRUE(shown("Bob"));
}

// Two overlapping areas and one without a child: each shown exactly while the detector is inside it.
TEST_F(AreaActivationTest, ADetectorShowsEachAreaWhileInsideIt) {
    build([this](World& w) {
        // West covers x from -9 to 1 and East from -1 to 9. So -8 lies in West alone, 0 in both
        // and 8 in East alone.
        for (auto [name, x] : {std::pair{"West", -4.f}, std::pair{"East", 4.f}}) {
            GameObject& area = volume(w, name, {x, 0, 0}, "AreaTrigger");
            GameObject& content = make(w, std::string(name) + "Content");
            content.transform().setParent(&area.transform(), false);
            content.setActive(false);
        }
        // Without a child there is nothing to show; the walk to x = 40 checks that the detector
        // copes with that and still hides East's content.
        volume(w, "Bare", {40, 0, 0}, "AreaTrigger");
        // Has a child like the real areas but not their tag, so its content must stay hidden with
        // the walker inside.
        GameObject& other = volume(w, "Other", {60, 0, 0}, "Untagged");
        make(w, "OtherContent").transform().setParent(&other.transform(), false);
        objects.at("OtherContent")->setActive(false);
        mover(w, "Untagged").addComponent<AreaDetector>();
    });
    walkTo(-8);
    EXPECT_TRUE(shown("WestContent"));
    EXPECT_FALSE(shown("EastContent"));
    walkTo(0);
    EXPECT_TRUE(shown("WestContent"));
    EXPECT_TRUE(shown("EastContent"));
    walkTo(8);
    EXPECT_FALSE(shown("WestContent"));
    EXPECT_TRUE(shown("EastContent"));
    walkTo(40);
    EXPECT_FALSE(shown("EastContent"));
    walkTo(60);
    EXPECT_FALSE(shown("OtherContent"));
}

// "Both" stands in the detailed list and in the dummies. Its state therefore tells which list was
// switched last: it follows Box, not House, in either direction.
TEST_F(AreaActivationTest, FlyingSwapsTheDetailedWorldForItsDummiesAndTheDummiesAreSwitchedLast) {
    build([this](World& w) {
        auto& handling = make(w, "Handling").addComponent<Object_on_off_handling>();
        handling.ObjectsFound = {&make(w, "House"), &make(w, "Both")};
        handling.Props = {&make(w, "Bench")};
        // "Both" is looked up here, since a second make would create another object and replace
        // the first in the map.
        handling.Dummy = {&make(w, "Box"), objects.at("Both")};
    });
    Object_on_off_handling& handling = *Object_on_off_handling::instance;
    handling.ObjectOff(false);
    EXPECT_FALSE(shown("House"));
    EXPECT_FALSE(shown("Bench"));
    EXPECT_TRUE(shown("Box"));
    EXPECT_TRUE(shown("Both"));
    // The second round repeats the call with the same value: the flag sets a state and does not
    // toggle it.
    for (int repeat = 0; repeat < 2; ++repeat) {
        handling.ObjectOff(true);
        EXPECT_TRUE(shown("House"));
        EXPECT_TRUE(shown("Bench"));
        EXPECT_FALSE(shown("Box"));
        EXPECT_FALSE(shown("Both"));
    }
}

}  // namespace
