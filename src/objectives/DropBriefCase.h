#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

// A briefcase hanging under a helicopter in a scripted scene: it falls when it passes through the volume named
// "DropPoint", and once it lands on a surface tagged "Collider" it stays there; 7 seconds later the
// helicopter and the case are hidden.
class DropBriefCase : public engine::Component {
public:
    engine::Handle<engine::GameObject> Heli;

    void start();
    void onTriggerEnter(engine::Collider& other);
    void onCollisionEnter(const engine::Collision& collision);

    static constexpr float vanishDelay = 7;  // seconds after the landing

private:
    engine::Routine vanish();
    engine::Handle<engine::Rigidbody> breifCase;
};
