/*
 * Checks a briefcase collected by touch and another that hangs from a helicopter and falls at a
 * drop point. The tests call the trigger and collision handlers directly, then run frames to let
 * the delayed removal happen.
 */
#include "ObjectiveScene.h"
#include "objectives/DropBriefCase.h"
#include "objectives/breifCase.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using engine::GameObject;

namespace {

class BriefcaseTest : public ObjectiveScene {
protected:
    bool present(const std::string& path) {
        for (auto& o : world.objects())
            if (o->inWorld() && !o->destroyed() && o->path() == path) return true;
        return false;
    }
};

TEST_F(BriefcaseTest, ACaseTouchedByCarOrOnFootIsMarkedAndGoneHalfASecondLater) {
    // Both passes use the same path, so the first case must be gone before the second is made.
    for (const char* toucher : {"/Car", "/OnFoot"}) {
        SCOPED_TRACE(toucher);
        GameObject& caseObject = make(world, "Breifcase");
        breifCase& briefcase = caseObject.addComponent<breifCase>();
        world.step(0.f);
        briefcase.onTriggerEnter(collider(toucher));
        EXPECT_TRUE(briefcase.destroyed);
        // At 60 frames a second, 27 frames are 0.45 seconds and the 6 that follow make 0.55, one
        // check on each side of the half second.
        frames(27);
        EXPECT_TRUE(present("/Breifcase")) << "the mission still sees the mark";
        frames(6);
        EXPECT_FALSE(present("/Breifcase"));
    }
}

TEST_F(BriefcaseTest, TheHelicopterAndItsOtherBodiesDoNotCollectTheCase) {
    breifCase& briefcase = make(world, "Breifcase").addComponent<breifCase>();
    briefcase.onTriggerEnter(collider("/Heli"));
    EXPECT_FALSE(briefcase.destroyed);
}

class DropBriefCaseTest : public ObjectiveScene {
protected:
    DropBriefCaseTest() {
        caseObject.transform().setParent(&heli.transform());
        // A kinematic body is not moved by gravity, so the case hangs until the drop clears this
        // flag.
        body.isKinematic = true;
        drop.Heli = &heli;
        dropPoint.addComponent<engine::BoxCollider>().setIsTrigger(true);
        street.setTag("Collider");
        world.step(0.f);
    }
    GameObject& heli = world.createObject("Chopper");
    // Must stay above body and drop, since members are initialised in order of declaration and
    // both are added to this object.
    GameObject& caseObject = world.createObject("HangingCase");
    engine::Rigidbody& body = caseObject.addComponent<engine::Rigidbody>();
    DropBriefCase& drop = caseObject.addComponent<DropBriefCase>();
    GameObject& dropPoint = world.createObject("DropPoint");
    GameObject& street = world.createObject("Street");
};

TEST_F(DropBriefCaseTest, TheCaseFallsAtTheDropPointLandsAndVanishesWithTheHelicopterSevenSecondsLater) {
    GameObject& elsewhere = world.createObject("Cloud");
    drop.onTriggerEnter(elsewhere.addComponent<engine::BoxCollider>());
    EXPECT_TRUE(body.isKinematic);
    drop.onTriggerEnter(*dropPoint.getComponent<engine::BoxCollider>());
    EXPECT_FALSE(body.isKinematic);

    engine::Collision landing;
    landing.gameObject = &street;
    drop.onCollisionEnter(landing);
    EXPECT_TRUE(body.isKinematic);
    // Landing also detaches the case, so it no longer moves with the helicopter.
    EXPECT_EQ(caseObject.transform().parent(), nullptr);
    // 360 frames are 6 seconds; the next 62 bring the total to 422, just past the 420 that make
    // seven.
    frames(6 * 60);
    EXPECT_TRUE(heli.activeSelf());
    frames(62);
    EXPECT_FALSE(heli.activeSelf());
    EXPECT_FALSE(caseObject.activeSelf());
}

}  // namespace
