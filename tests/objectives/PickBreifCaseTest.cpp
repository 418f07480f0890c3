/*
 * Checks the briefcase hand-over, from the trigger entry that starts it to the removal of the
 * giver. The fixture wires the player, giver and HUD together by hand and puts the mission
 * straight into its running state. Tests then call the trigger handlers and step frames, looking
 * just before and just after each deadline. What an entry does depends on the body that enters, on
 * whether the player is in a vehicle and on the PlayCutscene flag.
 */
#include <memory>

#include "ObjectiveScene.h"
#include "objectives/PickBreifCase.h"
#include "objectives/destination.h"
#include "platform/animation/Animator.h"
#include "platform/character/OnFootCharacter.h"
#include "platform/character/OnFootUserControl.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/DriveVehicle.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// A minimal controller used for both the player and the giver. It declares the "Forward" value
// that the tests read back and a "breifcase" trigger; the spelling is part of the parameter's
// name.
std::shared_ptr<const engine::AnimatorController> handOverController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"Forward"}, {"breifcase", engine::AnimatorParameterType::Trigger}};
    c->states = {{"Idle", 1, true}};
    return c;
}

// A giver standing on the pavement of a pickup mission "Handover" with one pickup spot and one drop-off; the
// player's character on foot a few metres away, its case in hand hidden; the HUD's note and the hub's fade and
// on-foot panel.
class PickBreifCaseTest : public ObjectiveScene {
protected:
    // Runs after the base scene is loaded and the members below are initialised, so the static
    // instances and all referenced objects already exist.
    PickBreifCaseTest() {
        CharacterComponents& parts = boarding.characterComponents;
        parts.myBody = &player.addComponent<engine::Rigidbody>();
        parts.myBody->useGravity = false;
        parts.myCollisionShape = &player.addComponent<engine::CapsuleCollider>();
        parts.myagent = &player.addComponent<engine::NavMeshAgent>();
        parts.myagent->setEnabled(false);
        parts.myOnFootCharacter = &player.addComponent<engine::OnFootCharacter>();
        parts.myOnFootUserControl = &player.addComponent<engine::OnFootUserControl>();
        player.addComponent<engine::Animator>(handOverController());
        // Five metres from Dest at x = 1, so a test can tell whether the player has been moved.
        player.transform().setPosition({6, 0, 0});
        boarding.BreifCase = &hidden("CaseInHand", &player);

        GameObject& note = hidden("Note");
        make(world, "Label", &note).addComponent<engine::Text>();
        MissionsUI::instance->NotePopup = &note;
        GameControl::manager->Fadder = &hidden("Fader");
        GameControl::manager->playercontrol = &make(world, "FootPanel");

        MissionsManager& m = manager();
        m.pickUpMissions.push_back({.missionName = "Handover",
                                    .type = missionType::PickUpMultiple,
                                    .destination = {&dropOff},
                                    .PeopleTopickup = {&spot}});
        // Puts the mission in progress without starting it through the manager. The giver is the
        // one entry to pick, so a single hand-over empties the list and brings up the drop-off.
        m.currentMission = "Handover";
        m.tempDestinations = {&dropOff};
        m.peopletoPick = {&giver};

        contact.transform().setParent(&giver.transform());
        contact.addComponent<engine::BoxCollider>().setIsTrigger(true);
        handOver.animController = &giver.addComponent<engine::Animator>(handOverController());
        handOver.Dest = &make(world, "Dest");
        handOver.Dest->transform().setPosition({1, 0, 0});
        handOver.briefcase = &make(world, "CaseInGiversHand", &giver);
        handOver.camera = &hidden("HandOverCamera");
        handOver.ParentParticle = &make(world, "Marker");
        world.step(0.f);
    }

    GameObject& hidden(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = make(world, name, parent);
        o.setActive(false);
        return o;
    }
    bool controlsOn() { return boarding.characterComponents.myOnFootUserControl->enabled(); }
    // The body that enters is the scene's "/OnFoot" object, while the character that gets moved
    // and loses its controls is the separate "Player" object.
    void walkIn() { handOver.onTriggerEnter(collider("/OnFoot")); }
    GameObject* note() { return MissionsUI::instance->NotePopup.get(); }

    GameObject& player = make(world, "Player");
    DriveVehicle& boarding = player.addComponent<DriveVehicle>();
    GameObject& spot = make(world, "PickupSpot");
    // Built by a lambda called on the spot, because a reference member must be bound at
    // initialisation and the object also needs its destination component. Members initialise in
    // declaration order, so each object here must stay above the components added to it.
    GameObject& dropOff = [this]() -> GameObject& {
        GameObject& o = hidden("DropOff");
        o.addComponent<destination>();
        return o;
    }();
    GameObject& giver = make(world, "Giver");
    GameObject& contact = make(world, "Contact");
    PickBreifCase& handOver = contact.addComponent<PickBreifCase>();
};

TEST_F(PickBreifCaseTest, WithoutTheCutSceneWalkingInOnlyWritesItsLine) {
    handOver.PlayCutscene = false;
    // Cleared so that the entry written by walkIn() is the only one counted. The eight seconds
    // that follow outlast the six-second hand-over, which would show if it had started.
    engine::Log::clear();
    walkIn();
    frames(8 * 60);
    ASSERT_EQ(engine::Log::entries().size(), 1u);
    EXPECT_EQ(engine::Log::entries()[0].text, "player entered");
    EXPECT_TRUE(controlsOn());
    EXPECT_FALSE(handOver.camera->activeSelf());
    EXPECT_EQ(player.transform().position(), Vec3(6, 0, 0));
    EXPECT_EQ(MissionProgress::currentCheckPoint, 0);
}

TEST_F(PickBreifCaseTest, TheHandOverTakesSixSecondsFromArrivalAndTheGiverGoesFiveSecondsAfterIt) {
    walkIn();
    EXPECT_EQ(player.transform().position(), handOver.Dest->transform().position()) << "put at Dest at once";
    EXPECT_FALSE(controlsOn());
    EXPECT_TRUE(handOver.camera->activeSelf());
    EXPECT_TRUE(GameControl::manager->Fadder->activeSelf());
    EXPECT_FALSE(GameControl::manager->playercontrol->activeSelf());
    EXPECT_FLOAT_EQ(boarding.m_AnimController->getFloat("Forward"), 0.5f);

    frames(1);
    EXPECT_TRUE(handOver.hasReached()) << "no walk: arrived on the next frame";
    EXPECT_FALSE(boarding.characterComponents.myagent->enabled());

    // Arrival was on frame 1, so three seconds end at frame 181. This stops at frame 179 with the
    // case still in the giver's hand, and the next two frames reach the change.
    frames(3 * 60 - 2);
    EXPECT_TRUE(handOver.briefcase->activeSelf());
    EXPECT_FALSE(boarding.BreifCase->activeSelf());
    frames(2);
    EXPECT_FALSE(handOver.briefcase->activeSelf()) << "the case changes hands after 3 seconds";
    EXPECT_TRUE(boarding.BreifCase->activeSelf());
    EXPECT_FLOAT_EQ(boarding.m_AnimController->getFloat("Forward"), 0.f);

    // The same bracket for the end of the scene: frame 359 is still uncounted, and frame 361, six
    // seconds after arrival, has the pickup counted.
    frames(3 * 60 - 2);
    EXPECT_EQ(MissionProgress::currentCheckPoint, 0);
    frames(2);
    EXPECT_EQ(MissionProgress::currentCheckPoint, 1) << "counted as one pickup 6 seconds after arrival";
    EXPECT_TRUE(controlsOn());
    EXPECT_FALSE(boarding.BreifCase->activeSelf());
    EXPECT_FALSE(handOver.camera->activeSelf());
    EXPECT_TRUE(GameControl::manager->playercontrol->activeSelf());
    EXPECT_TRUE(manager().peopletoPick.empty());
    EXPECT_TRUE(dropOff.activeSelf()) << "every case aboard: the drop-off is shown";
    EXPECT_FALSE(spot.activeSelf()) << "and the pickup spot hidden";
    EXPECT_FALSE(handOver.ParentParticle->activeSelf());

    // Handles turn empty when their object is destroyed, so they can be tested afterwards, unlike
    // the fixture's references.
    const engine::Handle<GameObject> giverLeft{giver}, contactLeft{contact};
    // Five seconds from frame 361 end at frame 661: the giver is still there at 659 and gone by
    // 662.
    frames(5 * 60 - 2);
    EXPECT_TRUE(giverLeft);
    frames(3);
    EXPECT_FALSE(giverLeft);
    EXPECT_FALSE(contactLeft);
}

TEST_F(PickBreifCaseTest, DrivingUpShowsTheNoteToGetOutAndDrivingAwayHidesIt) {
    handOver.onTriggerEnter(collider("/Car"));
    EXPECT_FALSE(note()->activeSelf()) << "on foot, a car passing by says nothing";

    // The same car enters as before; only this flag differs, so it alone decides whether the note
    // appears.
    boarding.invehicle = true;
    handOver.onTriggerEnter(collider("/Car"));
    EXPECT_TRUE(note()->activeSelf());
    EXPECT_EQ(note()->getComponentInChildren<engine::Text>(true)->text, "Get out of Car to recieve the briefcase");
    // A second passes with the car in the trigger: nothing is counted and the controls stay on, so
    // driving up does not start the hand-over.
    frames(60);
    EXPECT_EQ(MissionProgress::currentCheckPoint, 0);
    EXPECT_TRUE(controlsOn());

    handOver.onTriggerExit(collider("/Car"));
    EXPECT_FALSE(note()->activeSelf());

    // Shown again by hand, since leaving has just hidden it; otherwise the last check would pass
    // without walkIn() doing anything.
    note()->setActive(true);
    boarding.invehicle = false;
    walkIn();
    EXPECT_FALSE(note()->activeSelf()) << "the hand-over takes the note away";
}

}  // namespace
