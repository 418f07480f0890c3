/*
 * Runs arrows with different object names in a small world and checks how their texture scrolls
 * and when they hide. A table gives the expected axis and hiding for a name, and two of the tests
 * walk it with a new world per row. The mission manager is reached through a static instance, so
 * statics are reset around each test and again before each load.
 */
#include <gtest/gtest.h>

#include <string>

#include "missions/MissionArrow.h"
#include "missions/MissionsManager.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

using namespace engine;

namespace {

struct ArrowCase {
    const char* name;
    bool scrollsAcross;  // along the first axis at 1.2 per second; otherwise the second at -1 per second
    bool hidesWithoutMission;
};

// "GuideArrow2" behaves like "Arrow", so the name need not be equal, while "arrow" falls in the
// same group as "Chevron".
const ArrowCase kArrows[] = {
    {"Arrow", true, true},
    {"GuideArrow2", true, true},
    {"arrow", false, false},  // the name test minds the case
    {"Chevron", false, false},
};

class GuideArrow : public ::testing::Test {
protected:
    GuideArrow() { Registration::resetStatics(); }
    ~GuideArrow() override { Registration::resetStatics(); }

    // Loads a scene with the mission manager and one arrow of that name into a fresh world; returns the
    // arrow's renderer.
    static Renderer& load(World& world, const std::string& name, bool judged) {
        // One test loads several worlds in turn, so the constructor's reset alone would let
        // statics from one row reach the next.
        Registration::resetStatics();
        world.registerScene(SceneInfo{0, "play", [name, judged](World& w) {
                                          w.createObject("Missions").addComponent<MissionsManager>().startmission =
                                              judged;
                                          GameObject& arrow = w.createObject(name);
                                          arrow.addComponent<Renderer>();
                                          arrow.addComponent<MissionArrow>();
                                      }});
        world.loadSceneNow(0);
        return *world.findObjectOfType<Renderer>();
    }
};

TEST_F(GuideArrow, ItsTextureScrollsWithGameTime) {
    for (const ArrowCase& c : kArrows) {
        SCOPED_TRACE(c.name);
        World world;
        Renderer& rend = load(world, c.name, true);
        // Half speed tells game time from frame time: unscaled, the 8 frames would make 2 seconds
        // and the offset 2.4 or -2.
        world.setTimeScale(0.5f);
        for (int frame = 0; frame < 8; ++frame) world.step(0.25f);
        // 8 frames of 0.25 s at half speed: 1 second of game time.
        ASSERT_NEAR(world.clock().time, 1.0, 1e-6);
        const Vec2 expected = c.scrollsAcross ? Vec2(1.2f, 0) : Vec2(0, -1);
        EXPECT_NEAR(rend.material.mainTextureOffset.x, expected.x, 1e-5f);
        EXPECT_NEAR(rend.material.mainTextureOffset.y, expected.y, 1e-5f);
        EXPECT_TRUE(rend.gameObject().activeSelf());
    }
}

TEST_F(GuideArrow, AMissionArrowHidesItselfOnceNoMissionIsJudged) {
    for (const ArrowCase& c : kArrows) {
        SCOPED_TRACE(c.name);
        World world;
        Renderer& rend = load(world, c.name, true);
        // A first frame with the mission still judged shows that the arrow was not hidden from the
        // start.
        world.step(0.1f);
        ASSERT_TRUE(rend.gameObject().activeSelf());
        MissionsManager::instance->startmission = false;
        world.step(0.1f);
        EXPECT_EQ(rend.gameObject().activeSelf(), !c.hidesWithoutMission);
    }
}

TEST_F(GuideArrow, AnArrowWithoutARendererStillHides) {
    World world;
    world.registerScene(SceneInfo{0, "play", [](World& w) {
                                      w.createObject("Missions").addComponent<MissionsManager>();
                                      w.createObject("Arrow").addComponent<MissionArrow>();
                                  }});
    world.loadSceneNow(0);
    Handle<GameObject> arrow = world.find("Arrow");
    world.step(0.1f);
    // The handle must still be valid: the arrow is switched off, not destroyed.
    ASSERT_TRUE(arrow);
    EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
