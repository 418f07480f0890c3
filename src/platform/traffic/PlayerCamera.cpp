/*
 * Places the camera at an offset in the target's frame, then aims it above the target's origin by
 * half the offset's height; without a target it stays put.
 */
#include "platform/traffic/PlayerCamera.h"

#include "platform/core/GameObject.h"

namespace engine {

void PlayerCamera::lateUpdate() {
    GameObject* followed = target.get();
    if (!followed) return;
    const Transform& t = followed->transform();
    transform().setPosition(t.transformPoint(offset));
    transform().lookAt(t.position() + kVecUp * (offset.y * 0.5f));
}

}  // namespace engine
