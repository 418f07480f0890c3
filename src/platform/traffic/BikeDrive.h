#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicles/DriveTuning.h"

namespace engine {

class GameObject;
class Rigidbody;

// The drive component of a drivable bike. While enabled and while the bike's traffic driver (on its object or
// a parent) has the status Player, each physics step it rides the bike's body from CarDriveInputs with the
// arcade model (speed along the heading from throttle and brake, full grip), the bars turning it no tighter
// than the tyres hold at that speed leaning at most maxLean. Whoever rides it, the bike leans into its turns:
// toward the lean that balances the turn it makes, atan(speed x turn rate / g), at leanRate, shown by rolling
// `frame` (the bike's frame with its rider) about the bike's length; the body itself stays upright. With
// nobody on it (status empty-off or empty-on) it brakes to a stop and stands up.
class BikeDrive : public Component {
public:
    DriveTuning tuning{22, 5, 9, 14, 3, 90, 4};
    float maxLean = 45;   // degrees
    float leanRate = 90;  // degrees a second
    Handle<GameObject> frame;
    // What the bike does, written every physics step: its lean (degrees, positive to the right) and its speed
    // (metres a second along the heading, negative backing up).
    float lean = 0;
    float speed = 0;

    static constexpr float gravity = 9.81f;

    void fixedUpdate();

    // The lean (degrees) that balances a turn at that speed (m/s) and turn rate (degrees a second, positive
    // to the right), within maxLean either way.
    float balancedLean(float speed, float turnRate) const;
    // The fastest turn (degrees a second) the bike holds at that speed without leaning past maxLean.
    float turnLimit(float speed) const;

private:
    void ride(Rigidbody& body, float dt);
    void showLean(float turnRate, float dt);

    std::optional<float> lastYaw_;
    std::optional<float> shownLean_;  // the lean the frame was last given
};

}  // namespace engine
