#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class HeliController1;

// The record every helicopter carries on its root object: the points and markers that boarding and the
// missions use.
class HeliComponents : public engine::Component {
public:
    static engine::Handle<HeliComponents> instance;  // the first record that started

    engine::Handle<HeliController1> helicopterController;
    engine::Handle<engine::GameObject> handleTrigger;   // where the character stands to board
    engine::Handle<engine::GameObject> sitpoint;        // the pilot's seat
    engine::Handle<engine::GameObject> Sitpointchild;   // the character while it flies
    engine::Handle<engine::GameObject> weaponturret;    // shown and hidden by the helicopter missions
    engine::Handle<engine::GameObject> missionTrigger;  // the helicopter's own mission spot
    engine::Handle<engine::GameObject> indicator;       // shown while nobody flies the helicopter
    float distance = 5, height = 1, Angle = 20;         // framing values; the game's logic reads none of them
    bool hasmission = false;

    void start();
};
