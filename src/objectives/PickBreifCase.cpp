/*
 * Plays the hand-over of a briefcase as a short scene and books it as one pickup. An entry on foot
 * takes the controls away, brings the character to Dest, switches the view and starts the Picked
 * routine. update watches the distance to Dest and sets reached, the signal that routine waits
 * for. The routine then plays the animations, counts the pickup, gives controls and view back and
 * lets the mission go on.
 */
#include "objectives/PickBreifCase.h"

#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "objectives/MissionProgress.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/PlayerCamera.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::setShown;

namespace {
// Looks at the tag alone; whether the player is in a vehicle is asked separately in
// onTriggerEnter.
bool isCar(const GameObject& body) { return body.compareTag("Vehicle") || body.compareTag("otherVehicle"); }

// Without a text only the visibility changes and the note keeps its wording.
void showNote(bool shown, const char* text = nullptr) {
    GameObject* note = GameKit::notePopup();
    if (!note) return;
    note->setActive(shown);
    if (text)
        if (engine::Text* label = note->getComponentInChildren<engine::Text>(true)) label->setText(text);
}

void setForward(engine::Animator* animator, float value) {
    if (animator) animator->setFloat("Forward", value);
}
}  // namespace

void PickBreifCase::Transition(bool flag) {
    GameControl* hub = GameControl::manager.get();
    if (hub) setShown(hub->Fadder, flag);
    // The on-foot controls are touched only while the player is outside a vehicle, so a call made
    // during a drive does not bring them up.
    if (hub && !GameKit::playerInVehicle()) setShown(hub->playercontrol, !flag);
    setShown(camera, flag);
    if (engine::TrafficSpawner* traffic = engine::TrafficSpawner::instance.get())
        if (engine::PlayerCamera* playerCamera = traffic->playerCamera.get())
            playerCamera->gameObject().setActive(!flag);
}

void PickBreifCase::onEnable() { GameKit::showCarArrow(&gameObject(), true); }

void PickBreifCase::update() {
    // Intrigger is true only from the entry on foot until the arrival, so the distance is measured
    // just in that stretch.
    if (!Intrigger || !Dest) return;
    const GameObject* character = GameKit::playerCharacter().object;
    if (character && glm::distance(character->transform().position(), Dest->transform().position()) < arrivalDistance) {
        Intrigger = false;
        reached = true;
    }
}

void PickBreifCase::onTriggerEnter(engine::Collider& other) {
    const GameObject& body = other.gameObject();
    if (body.compareTag("PlayerTrigger")) {
        engine::Log::info("player entered");
        if (!PlayCutscene) return;
        Intrigger = true;
        GameKit::setCharacterControls(false);
        const GameKit::Character character = GameKit::playerCharacter();
        if (Dest) {
            const engine::Vec3 stand = Dest->transform().position();
            if (character.agent) {
                // Picked leaves the agent disabled when it ends the walk, so it is switched on
                // here before it gets its speed and goal.
                character.agent->setEnabled(true);
                character.agent->speed = walkSpeed;
                character.agent->setDestination(stand);
            }
            // The position is set outright, with or without an agent, so the distance test in
            // update can pass on its next run.
            if (character.object) character.object->transform().setPosition(stand);
        }
        setForward(character.animator, 0.5f);
        if (const GameObject* note = GameKit::notePopup(); note && note->activeSelf()) showNote(false);
        Transition(true);
        startRoutine(Picked());
    } else if (isCar(body) && GameKit::playerInVehicle()) {
        showNote(true, "Get out of Car to recieve the briefcase");
    }
}

void PickBreifCase::onTriggerExit(engine::Collider& other) {
    if (isCar(other.gameObject())) showNote(false);
}

// The removal at the end of Picked leads here too, so CheckAllPicked is called once more after a
// finished hand-over.
void PickBreifCase::onDestroy() {
    if (MissionProgress* mission = MissionProgress::running.get()) mission->CheckAllPicked(0);
}

engine::Routine PickBreifCase::Picked() {
    co_await engine::WaitUntil([this] { return reached; });
    GameKit::Character character = GameKit::playerCharacter();
    if (engine::Animator* giver = animController.get()) giver->setTrigger("breifcase");
    if (character.object) {
        engine::Vec3 facing = transform().position();
        // The goal is raised or lowered to the character's own height, so the character turns
        // without tilting: a giver at height 0 and a character at height 1 give a goal at height
        // 1.
        facing.y = character.object->transform().position().y;
        character.object->transform().lookAt(facing);
    }
    if (character.animator) character.animator->setTrigger("breifcase");
    if (character.agent) {
        // Undoes the walking speed of 3 set on entry before the agent is switched off.
        character.agent->speed = agentSpeed;
        character.agent->setEnabled(false);
    }
    co_await engine::WaitForSeconds(handOverSeconds);

    // The character is asked for again after each wait, since what was fetched three seconds
    // earlier may no longer hold.
    character = GameKit::playerCharacter();
    setForward(character.animator, 0);
    // One case goes and the other appears in the same step, halfway through the scene, so that it
    // seems to change hands.
    setShown(briefcase, false);
    if (character.briefcase) character.briefcase->setActive(true);
    co_await engine::WaitForSeconds(handOverSeconds);

    // The pickup has to be counted before the mission is asked whether everyone is aboard.
    ++MissionProgress::currentCheckPoint;
    MissionProgress* mission = MissionProgress::running.get();
    if (mission) mission->CheckAllPicked(0);
    GameKit::setCharacterControls(true);
    character = GameKit::playerCharacter();
    if (character.briefcase) character.briefcase->setActive(false);
    Transition(false);
    if (mission) {
        // Emptied before check is called, because check hides the pickup spots only once nobody
        // waits.
        mission->peopletoPick.clear();
        mission->check();
    }
    setShown(ParentParticle, false);
    // Destroys the whole tree from the root, this component included, so nothing in it may be
    // relied on after the delay.
    world().destroy(transform().root().gameObject(), removalDelay);
}

DESCRIBE_COMPONENT(PickBreifCase) {
    engine::describe<PickBreifCase>("PickBreifCase")
        .FIELD(PickBreifCase, ParentParticle)
        .FIELD(PickBreifCase, animController)
        .FIELD(PickBreifCase, Dest)
        .FIELD(PickBreifCase, briefcase)
        .FIELD(PickBreifCase, camera)
        .FIELD(PickBreifCase, PlayCutscene);
}
