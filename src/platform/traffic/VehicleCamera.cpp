/*
 * Sets the camera's pose once per late update, either copied from a chosen switch view or computed
 * from the target's yaw.
 */
#include "platform/traffic/VehicleCamera.h"

#include "platform/core/GameObject.h"

namespace engine {

void VehicleCamera::lateUpdate() {
    // The index is 1-based here; one out of range, or a view whose object is gone, falls through
    // to the chase view.
    if (viewIndex >= 1 && viewIndex <= switchViewCount()) {
        if (GameObject* view = cameraSwitchView[std::size_t(viewIndex - 1)].get()) {
            transform().setPositionAndRotation(view->transform().position(), view->transform().rotation());
            return;
        }
    }
    GameObject* followed = target.get();
    if (!followed) return;
    const Transform& t = followed->transform();
    float yaw = t.eulerAngles().y + angle;
    Vec3 behind = eulerToQuat({0, yaw, 0}) * -kVecForward;
    transform().setPosition(t.position() + behind * distance + kVecUp * height);
    transform().lookAt(t.position());
}

}  // namespace engine
