/*
 * Enter and exit both go through showAreaContent and differ only in the flag, so whatever entering
 * shows, leaving hides.
 */
#include "ambient/AreaDetector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"

namespace {

void showAreaContent(engine::Collider& volume, bool shown) {
    engine::GameObject& area = volume.gameObject();
    // A volume without children is passed over, since child(0) needs one to exist.
    if (!area.compareTag("AreaTrigger") || area.transform().childCount() == 0) return;
    area.transform().child(0).gameObject().setActive(shown);
}

}  // namespace

void AreaDetector::onTriggerEnter(engine::Collider& other) { showAreaContent(other, true); }

void AreaDetector::onTriggerExit(engine::Collider& other) { showAreaContent(other, false); }

DESCRIBE_COMPONENT(AreaDetector) { engine::describe<AreaDetector>("AreaDetector"); }
