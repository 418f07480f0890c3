#include "platform/traffic/TrafficSpawner.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/traffic/PlayerCamera.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/VehicleCamera.h"

namespace engine {

Handle<TrafficSpawner> TrafficSpawner::instance;

void TrafficSpawner::awake() { instance = this; }

void TrafficSpawner::lateUpdate() { placePlayerPoints(); }

void TrafficSpawner::placePlayerPoints() {
    TrafficDriver* driven = TrafficDriver::playerDriven(world());
    GameObject* onFoot = player.get();
    for (const Handle<GameObject>& handle : {playerPoint, secondPlayerPoint}) {
        GameObject* point = handle.get();
        if (!point) continue;
        Transform& t = point->transform();
        if (driven) {
            if (t.parent() != &driven->transform()) {
                t.setParent(&driven->transform(), false);
                t.setLocalPosition(kVecZero);
                t.setLocalRotation(kQuatIdentity);
            }
            continue;
        }
        if (t.parent() && TrafficDriver::find(t.parent()->gameObject())) t.setParent(nullptr);
        if (onFoot) t.setPositionAndRotation(onFoot->transform().position(), onFoot->transform().rotation());
    }
}

RESET_STATICS(TrafficSpawner) { TrafficSpawner::instance.reset(); }

}  // namespace engine
