#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicles/DriveTuning.h"

namespace engine {

class GameObject;

enum class ChaseMode { Idle = 0, Chase = 1 };

// The AI controller of a vehicle of the vehicle-physics package. Idle, it holds still (brakes); chasing, it
// drives its body (on its object or a parent) toward `chaseTarget` at full throttle and brakes within
// `stopDistance` of it.
class VehicleChaseAI : public Component {
public:
    ChaseMode mode = ChaseMode::Idle;
    Handle<GameObject> chaseTarget;
    float stopDistance = 6;
    DriveTuning tuning;

    void fixedUpdate();
};

}  // namespace engine
