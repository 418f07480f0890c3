#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

// A person who hands the player a briefcase in a pickup mission, in place of a passenger. The player must come
// on foot: the character is brought to Dest, a short scene seen through `camera` shows the hand-over, and the
// hand-over counts as one pickup, after which the mission goes on to its destinations. Driving up only shows
// the note to get out. The giver's root object is removed 5 seconds after the hand-over.
class PickBreifCase : public engine::Component {
public:
    engine::Handle<engine::GameObject> ParentParticle;  // the spot's marker
    engine::Handle<engine::Animator> animController;    // the giver's
    engine::Handle<engine::GameObject> Dest;            // where the character stands for the hand-over
    engine::Handle<engine::GameObject> briefcase;       // the case in the giver's hand
    engine::Handle<engine::GameObject> camera;          // the hand-over's camera
    bool PlayCutscene = true;                           // false: an entry on foot only writes its log line

    void onEnable();
    void update();
    void onTriggerEnter(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);
    void onDestroy();

    // The hand-over's camera and fade in place of the player's camera and on-foot controls (flag true), or back.
    void Transition(bool flag);

    static constexpr float arrivalDistance = 1.5f;  // the character counts as at Dest this close
    static constexpr float walkSpeed = 3, agentSpeed = 7;
    static constexpr float handOverSeconds = 3;  // each of the two halves of the hand-over
    static constexpr float removalDelay = 5;     // the giver goes this long after the hand-over

    bool hasReached() const { return reached; }

private:
    engine::Routine Picked();

    bool Intrigger = false;
    bool reached = false;
};
