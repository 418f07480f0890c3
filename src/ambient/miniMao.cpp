/*
 * Copies the target's x, z and yaw onto its own transform in the late update but keeps its own y;
 * with no target it stays put.
 */
#include "ambient/miniMao.h"

#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/scene/Describe.h"

void miniMao::lateUpdate() {
    engine::GameObject* followed = target.get();
    if (!followed) return;
    engine::Vec3 at = followed->transform().position();
    transform().setPosition({at.x, transform().position().y, at.z});
    transform().setEulerAngles({90, followed->transform().eulerAngles().y, 0});
}

DESCRIBE_COMPONENT(miniMao) { engine::describe<miniMao>("miniMao").FIELD(miniMao, target); }
