/*
 * Takes the case through its drop by switching its rigidbody between kinematic and physical
 * motion. The drop volume hands the body to physics; the landing stops it, frees it from its
 * parent and starts the timed hide. start has to find the rigidbody first; without one both
 * switches are skipped, yet a landing still detaches and hides the case.
 */
#include "objectives/DropBriefCase.h"

#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Describe.h"

void DropBriefCase::start() { breifCase = gameObject().getComponent<engine::Rigidbody>(); }

void DropBriefCase::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "DropPoint") return;
    if (engine::Rigidbody* body = breifCase.get()) body->isKinematic = false;
}

void DropBriefCase::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* surface = collision.gameObject.get();
    if (!surface || !surface->compareTag("Collider")) return;
    if (engine::Rigidbody* body = breifCase.get()) body->isKinematic = true;
    // Without a parent the case stays where it landed instead of being carried along.
    transform().setParent(nullptr, true);
    startRoutine(vanish());
}

engine::Routine DropBriefCase::vanish() {
    co_await engine::WaitForSeconds(vanishDelay);
    engine::setShown(Heli, false);
    gameObject().setActive(false);
}

DESCRIBE_COMPONENT(DropBriefCase) { engine::describe<DropBriefCase>("DropBriefCase").FIELD(DropBriefCase, Heli); }
