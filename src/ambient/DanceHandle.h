#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace engine {
class Animator;
struct Collision;
}  // namespace engine

// A dancer dancing in place: a car faster than 10 m/s knocks it over (its limbs fall loose as a ragdoll) and it
// stands up again 2 seconds later.
class DanceHandle : public engine::Component {
public:
    engine::Handle<engine::GameObject> playerRoot;  // the ragdoll's root; its limbs are below it
    engine::Handle<engine::Animator> anim;
    std::vector<engine::AudioClip> audioClips;
    std::string whichAnimToPlay;

    void start();
    void onCollisionEnter(const engine::Collision& collision);

    // false: every body under playerRoot kinematic and every shape there off; true: bodies loose, shapes on.
    void DisableRagdoll(bool active);
    void reactive();

    bool fallen() const { return hit_; }

private:
    struct LimbPose {
        engine::Handle<engine::GameObject> limb;
        engine::Vec3 position;
        engine::Quat rotation;
    };

    bool hit_ = false;
    std::vector<LimbPose> pose_;  // the limbs' places as the dance holds them, taken back on standing up
};
