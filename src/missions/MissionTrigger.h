#pragma once
#include <string>

#include "missions/MissionKinds.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Collider;
}

// A mission spot: a trigger volume in the world or one mounted on a vehicle. When the player arrives, on foot
// or by car, it fills the shared offer popup with its objective, time and reward and binds the popup's accept
// and reject buttons to itself; accepting hands the mission to the mission manager. A spot that demands a car
// turns a player on foot away with a note.
//
// What arrives decides, in this order (nothing at all while a mission is judged):
//  A  the player's car ("Vehicle"), the helicopter the player flies ("Player"), or the on-foot trigger
//     ("PlayerTrigger") at a spot open to walkers: the sound of an event, then the offer at once;
//  B  a traffic car ("otherVehicle"): the sound, and the offer only if the player drives it;
//  C1 the on-foot trigger at a car-only spot while the player is on foot: the sound and the note;
//  C2 the on-foot trigger of a player in a vehicle at the "Mission13" spot: an in-car mission, offered 3
//     seconds later;
//  C3 the on-foot trigger of a player in a vehicle at a spot mounted on a taxi, ambulance, police car or
//     school bus: the delayed offer is started unarmed, so nothing shows. Such spots offer their mission when
//     the player's car drives into them (case A or B).
// Leaving closes the offer when it is the player's car, the helicopter the player flies or the on-foot
// trigger (any body at the "Mission13" spot); a traffic car the player does not drive only hides the note.
class MissionTrigger : public engine::Component {
public:
    std::string missionName;  // the mission manager finds the mission's record by this name
    std::string description;  // the objective shown in the popup
    int time = 0;             // seconds shown in the popup; the clock uses the record's time
    int reward = 0;           // coins shown in the popup; the record's reward is paid
    MissionTypeOverall missionType = MissionTypeOverall::none;
    bool CarIsCompulsory = false;
    bool IsPorcedural = false;

    // The mission spot that offers itself as an in-car mission with the delayed popup.
    static constexpr const char* kInCarMissionName = "Mission13";
    static constexpr float kDelayedPopupSeconds = 3;

    void start();
    // An in-car spot switches its box trigger volume back on whenever it is enabled.
    void onEnable();
    void onTriggerEnter(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);

    // Bound to the popup's buttons while this spot offers its mission.
    void Accept();
    void reject();
    // Hides every mission spot marker (the children of the mission manager's particleParent).
    void DeactivateAllOthers();

    // Waits 3 seconds of game time, then, if armed, shows the popup with the time written without a unit.
    engine::Routine DelayedPopup();

private:
    // Shows the popup with the time written in seconds and binds the buttons.
    void offerNow();
    void fillPopup(const std::string& timeLabel);
    void bindButtons();

    engine::Handle<engine::GameObject> popup;  // the shared offer popup, taken at start
    bool carmission = false;                   // once offered as an in-car mission, for the spot's life
    bool popupShowned = false;                 // arms the delayed popup
};
