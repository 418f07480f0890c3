/*
 * Switches a dancer between its animated pose and a loose ragdoll. start records the limbs' local
 * pose, a fast enough vehicle makes onCollisionEnter release the limbs, and a timer calls
 * reactive, which puts everything back. Both directions go through DisableRagdoll, and reactive
 * must undo each change onCollisionEnter made to the dancer's own body, collider and animator.
 */
#include "ambient/DanceHandle.h"

#include "platform/analytics/Analytics.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Describe.h"

namespace {

constexpr float kKnockOverSpeed = 10;

}  // namespace

void DanceHandle::start() {
    if (engine::Animator* animator = anim.get()) animator->setTrigger(whichAnimToPlay);
    // Local positions and rotations are kept, so the pose still fits if the dancer has moved or
    // turned by the time it is restored.
    if (engine::GameObject* root = playerRoot.get())
        for (engine::Rigidbody* body : root->getComponentsInChildren<engine::Rigidbody>(true))
            pose_.push_back(
                {&body->gameObject(), body->transform().localPosition(), body->transform().localRotation()});
}

void DanceHandle::onCollisionEnter(const engine::Collision& collision) {
    const engine::Collider* shape = collision.collider.get();
    const engine::Rigidbody* body = collision.rigidbody.get();
    if (!shape || !body || !shape->gameObject().compareTag("Vehicle")) return;
    // Strictly faster: a car at exactly 10 does not knock the dancer over, one at 10.5 does.
    // Written as a negation, the test also turns away a speed that is not a number.
    if (!(glm::length(body->velocity) > kKnockOverSpeed)) return;
    hit_ = true;
    engine::Analytics::designEvent("FUN FACTOR: Dancing People Hitted ! ");
    if (auto* own = gameObject().getComponent<engine::Rigidbody>()) own->isKinematic = true;
    if (auto* own = gameObject().getComponent<engine::Collider>()) own->setIsTrigger(true);
    // A running animator would go on posing the limbs against the physics.
    if (auto* own = gameObject().getComponent<engine::Animator>()) own->setEnabled(false);
    DisableRagdoll(true);
    if (!audioClips.empty())
        if (auto* source = gameObject().getComponent<engine::AudioSource>())
            source->playOneShot(audioClips[std::size_t(engine::Random::range(0, int(audioClips.size())))]);
    invoke(
        "reactive", [this] { reactive(); }, 2);
}

void DanceHandle::DisableRagdoll(bool active) {
    engine::GameObject* root = playerRoot.get();
    if (!root) return;
    for (engine::Rigidbody* body : root->getComponentsInChildren<engine::Rigidbody>(true)) body->isKinematic = !active;
    for (engine::Collider* shape : root->getComponentsInChildren<engine::Collider>(true)) shape->setEnabled(active);
    // Loosening ends here; only the way back to the dance needs the saved pose.
    if (active) return;
    // The dance takes the limbs back into its pose, as the animations would.
    for (const LimbPose& limb : pose_)
        if (engine::GameObject* part = limb.limb.get()) {
            part->transform().setLocalPosition(limb.position);
            part->transform().setLocalRotation(limb.rotation);
            // Clears the speed left from the fall, so it cannot carry on if the body is loosened
            // again.
            if (auto* body = part->getComponent<engine::Rigidbody>()) body->velocity = engine::Vec3{0.f};
        }
}

void DanceHandle::reactive() {
    engine::Vec3 at = transform().position();
    // Stands up at height 0 wherever it is: from (12, 0.7, -4) it goes to (12, 0, -4). Dancers
    // therefore need their ground at y = 0.
    transform().setPosition({at.x, 0, at.z});
    DisableRagdoll(false);
    hit_ = false;
    if (auto* own = gameObject().getComponent<engine::Rigidbody>()) own->isKinematic = false;
    if (auto* own = gameObject().getComponent<engine::Collider>()) own->setIsTrigger(false);
    // DisableRagdoll(false) has just turned off the shapes under the root, so the root's capsule
    // is turned on again after it, not before.
    if (engine::GameObject* root = playerRoot.get())
        if (auto* capsule = root->getComponent<engine::CapsuleCollider>()) capsule->setEnabled(true);
    // Last, so the animator takes over limbs that are already back in their pose.
    if (auto* own = gameObject().getComponent<engine::Animator>()) own->setEnabled(true);
}

DESCRIBE_COMPONENT(DanceHandle) {
    engine::describe<DanceHandle>("DanceHandle")
        .FIELD(DanceHandle, playerRoot)
        .FIELD(DanceHandle, anim)
        .FIELD(DanceHandle, audioClips)
        .FIELD(DanceHandle, whichAnimToPlay)
        .OP(DanceHandle, DisableRagdoll)
        .OP(DanceHandle, reactive);
}
