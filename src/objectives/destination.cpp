/*
 * Runs the drop-off scene of a passenger mission. A player car with a CarComponents record that
 * enters the trigger is held, the view changes to the cut-scene camera, and a routine lets
 * passengers out of the record's PeoplePicked list, waits and destroys them. Hiding the object
 * ends the scene: onDisable releases the car, brings back camera and controls and aims the arrow
 * at the next stop. The record is looked up again through its handle after each wait, since the
 * car may be gone by then.
 */
#include "objectives/destination.h"

#include <algorithm>

#include "hub/CarComponents.h"
#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "objectives/MissionProgress.h"
#include "objectives/people.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/PlayerCamera.h"
#include "platform/traffic/TrafficSpawner.h"

using engine::GameObject;
using engine::Handle;

namespace {

void showCarControls(bool shown) {
    if (GameControl* hub = GameControl::manager.get()) engine::setShown(hub->VehicalControl, shown);
}

// An empty handle or an object without a destination component counts as not reached, so callers
// test the handle itself as well.
bool isReachedStop(const Handle<GameObject>& point) {
    const GameObject* o = point.get();
    const destination* stop = o ? o->getComponent<destination>() : nullptr;
    return stop && stop->reached;
}

}  // namespace

void destination::onEnable() { GameKit::showCarArrow(&gameObject(), true); }

void destination::onDisable() {
    if (MissionProgress* mission = MissionProgress::running.get()) {
        // The routine marks a stop reached before hiding it, so the search passes over it: after
        // the first of three stops, the arrow goes to the second.
        auto next = std::find_if(mission->tempDestinations.begin(), mission->tempDestinations.end(),
                                 [](const Handle<GameObject>& point) { return point && !isReachedStop(point); });
        if (next != mission->tempDestinations.end()) GameKit::showCarArrow(next->get(), true);
    }
    Components(false);
    toggleCam(false);
}

void destination::onTriggerEnter(engine::Collider& other) {
    GameObject& body = other.gameObject();
    if (!GameKit::isPlayerCar(body)) return;
    CarComponents* car = body.getComponentInParent<CarComponents>();
    if (!car) return;  // a bike brings no passengers
    // Stored before Components(true), which finds the car to hold through this handle.
    carComponents = car;
    toggleCam(true);
    Components(true);
    PlayeSoundOnDrop();
    startRoutine(PlayCutscene());
}

void destination::toggleCam(bool flag) {
    if (engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get())
        if (engine::PlayerCamera* camera = spawner->playerCamera.get()) camera->gameObject().setActive(!flag);
    engine::setShown(DesCamera, flag);
}

void destination::Components(bool flag) {
    if (CarComponents* car = carComponents.get()) people::holdCar(*car, flag);
    showCarControls(!flag);
}

void destination::PlayeSoundOnDrop() {
    if (OnDropSounds.empty()) return;
    // The index relies on the range leaving out its upper bound: three sounds give 0 to 2.
    GameKit::playEffectClip(OnDropSounds[std::size_t(engine::Random::range(0, int(OnDropSounds.size())))]);
}

void destination::Dropeople(int i) {
    showCarControls(false);
    CarComponents* car = carComponents.get();
    if (!car || i < 0 || std::size_t(i) >= car->PeoplePicked.size()) return;
    GameObject* passenger = car->PeoplePicked[std::size_t(i)].get();
    if (!passenger) return;
    // Boarding made the passenger a child of the car, so it is detached first; otherwise it would
    // move along with the car instead of walking on its own.
    passenger->transform().setParent(nullptr);
    // Showing the passenger runs people::onEnable, which returns early because `reached` is still
    // set from boarding, so no pickup zone opens here.
    passenger->setActive(true);
    people::setWalking(*passenger, true);
    const people* person = passenger->getComponent<people>();
    // A person's own `nav` handle decides, even when it is empty; the agent on the object is
    // looked up only for passengers without a people component.
    engine::NavMeshAgent* agent = person ? person->nav.get() : passenger->getComponent<engine::NavMeshAgent>();
    if (GameObject* to = Destination.get(); agent && to) agent->setDestination(to->transform().position());
}

engine::Routine destination::PlayCutscene() {
    if (IsSingleDestination) {
        // The list keeps its length during the loop, so the index stays in step with it. Three
        // passengers get out at 0, 3 and 6 seconds, and the loop ends at 9.
        for (std::size_t i = 0;; ++i) {
            CarComponents* car = carComponents.get();
            if (!car || i >= car->PeoplePicked.size()) break;
            const Handle<GameObject> passenger = car->PeoplePicked[i];
            Dropeople(int(i));
            co_await engine::WaitForSeconds(dropInterval);
            if (GameObject* gone = passenger.get()) world().destroy(*gone);
        }
        if (CarComponents* car = carComponents.get()) car->PeoplePicked.clear();
    } else {
        MissionProgress::CurrentDestination += 1;
        // Marked before the wait, so a search for the next unreached stop already skips this one
        // while its passenger walks.
        reached = true;
        CarComponents* car = carComponents.get();
        // Remembered by handle, since the passenger stays in the car's list during the wait and
        // may be destroyed meanwhile.
        const Handle<GameObject> passenger =
            car && !car->PeoplePicked.empty() ? car->PeoplePicked.front() : Handle<GameObject>();
        Dropeople(0);
        co_await engine::WaitForSeconds(stopSeconds);
        if (MissionProgress* mission = MissionProgress::running.get())
            mission->CheckAllPicked(MissionProgress::CurrentDestination);
        if (GameObject* gone = passenger.get()) world().destroy(*gone);
        if (CarComponents* after = carComponents.get()) {
            auto& aboard = after->PeoplePicked;
            // Removed by identity and not by position, so a list that changed during the wait
            // loses this passenger and not whoever is at the front now.
            aboard.erase(std::remove(aboard.begin(), aboard.end(), passenger), aboard.end());
        }
    }
    // The mark must come before the hiding: setActive(false) leads to onDisable, which would
    // otherwise choose this very stop as the next one.
    reached = true;
    gameObject().setActive(false);
}

DESCRIBE_COMPONENT(destination) {
    engine::describe<destination>("destination")
        .FIELD(destination, reached)
        .FIELD(destination, id)
        .FIELD(destination, OnDropSounds)
        .FIELD(destination, DesCamera)
        .FIELD(destination, IsSingleDestination)
        .FIELD(destination, carComponents)
        .FIELD(destination, Destination)
        .OP(destination, toggleCam)
        .OP(destination, Components)
        .OP(destination, PlayeSoundOnDrop)
        .OP(destination, Dropeople);
}
